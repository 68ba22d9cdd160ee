// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Whether a widget is shown. Collapsed and hidden widgets take no input.
struct SLATECORE_API EVisibility
{
	static const EVisibility Visible;
	static const EVisibility Collapsed;
	static const EVisibility Hidden;
	static const EVisibility HitTestInvisible;
	static const EVisibility SelfHitTestInvisible;

	EVisibility()
		: Value(0)
	{
	}

	bool IsVisible() const { return Value != Collapsed.Value && Value != Hidden.Value; }
	bool AreChildrenHitTestVisible() const { return IsVisible() && Value != HitTestInvisible.Value; }
	FString ToString() const;

	friend bool operator==(const EVisibility& A, const EVisibility& B) { return A.Value == B.Value; }
	friend bool operator!=(const EVisibility& A, const EVisibility& B) { return A.Value != B.Value; }

private:
	explicit EVisibility(uint8 InValue)
		: Value(InValue)
	{
	}

	uint8 Value;
};
