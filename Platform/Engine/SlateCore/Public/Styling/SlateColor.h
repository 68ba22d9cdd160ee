// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// A colour given directly, or the foreground colour the widget inherits (UseForeground); the
// engine's other style-relative colours are not part of this stand-in.
struct SLATECORE_API FSlateColor
{
	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor)
		: SpecifiedColor(InColor)
		, bIsSpecified(true)
	{
	}

	static FSlateColor UseForeground()
	{
		FSlateColor Color;
		Color.bIsForeground = true;
		return Color;
	}

	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool IsColorSpecified() const { return bIsSpecified; }
	bool IsForeground() const { return bIsForeground; }

	friend bool operator==(const FSlateColor& A, const FSlateColor& B)
	{
		return A.bIsSpecified == B.bIsSpecified && A.bIsForeground == B.bIsForeground &&
			A.SpecifiedColor == B.SpecifiedColor;
	}

private:
	FLinearColor SpecifiedColor = FLinearColor::White;
	bool bIsSpecified = false;
	bool bIsForeground = false;
};
