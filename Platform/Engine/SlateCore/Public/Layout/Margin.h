// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Four side widths, all zero by default.
struct FMargin
{
	float Left = 0.0f;
	float Top = 0.0f;
	float Right = 0.0f;
	float Bottom = 0.0f;

	FMargin() = default;
	// Not explicit, so a plain float converts to a uniform margin wherever an FMargin is expected:
	// 4.0f gives 4 on every side.
	FMargin(float UniformMargin)
		: Left(UniformMargin)
		, Top(UniformMargin)
		, Right(UniformMargin)
		, Bottom(UniformMargin)
	{
	}
	// FMargin(2, 5) sets Left and Right to 2, and Top and Bottom to 5.
	FMargin(float Horizontal, float Vertical)
		: Left(Horizontal)
		, Top(Vertical)
		, Right(Horizontal)
		, Bottom(Vertical)
	{
	}
	FMargin(float InLeft, float InTop, float InRight, float InBottom)
		: Left(InLeft)
		, Top(InTop)
		, Right(InRight)
		, Bottom(InBottom)
	{
	}

	friend bool operator==(const FMargin& A, const FMargin& B)
	{
		// Compares all four sides with exact float equality.
		return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
	}
};
