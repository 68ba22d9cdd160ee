// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// A colour given directly; the engine's foreground-relative colours are not part of this stand-in.
struct SLATECORE_API FSlateColor
{
	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor)
		: SpecifiedColor(InColor)
		, bIsSpecified(true)
	{
	}

	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool IsColorSpecified() const { return bIsSpecified; }

	friend bool operator==(const FSlateColor& A, const FSlateColor& B)
	{
		return A.bIsSpecified == B.bIsSpecified && A.SpecifiedColor == B.SpecifiedColor;
	}

private:
	FLinearColor SpecifiedColor = FLinearColor::White;
	bool bIsSpecified = false;
};
