// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// The base of the named widget styles a style set holds beside its brushes; each kind names its
// type so that a lookup for another kind is noticed.
struct SLATECORE_API FSlateWidgetStyle
{
	virtual ~FSlateWidgetStyle() = default;
	virtual const FName GetTypeName() const = 0;
};
