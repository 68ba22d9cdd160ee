// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

// An icon named by its style set and brush; the brush is looked up when the icon is drawn.
class SLATECORE_API FSlateIcon
{
public:
	FSlateIcon() = default;
	FSlateIcon(const FName InStyleSetName, const FName InStyleName)
		: StyleSetName(InStyleSetName)
		, StyleName(InStyleName)
		, bIsSet(true)
	{
	}

	const FName& GetStyleSetName() const { return StyleSetName; }
	const FName& GetStyleName() const { return StyleName; }
	bool IsSet() const { return bIsSet; }

	// The brush of the registered style set; the no-brush when the icon is not set or its set is
	// not registered.
	const FSlateBrush* GetIcon() const;

	friend bool operator==(const FSlateIcon& A, const FSlateIcon& B)
	{
		return A.bIsSet == B.bIsSet && A.StyleSetName == B.StyleSetName && A.StyleName == B.StyleName;
	}

private:
	FName StyleSetName;
	FName StyleName;
	bool bIsSet = false;
};
