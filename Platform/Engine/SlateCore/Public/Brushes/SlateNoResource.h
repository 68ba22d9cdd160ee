// Copyright ZEV. All Rights Reserved.

#pragma once

#include "Styling/SlateBrush.h"

// A brush that draws nothing.
struct SLATECORE_API FSlateNoResource : public FSlateBrush
{
	FSlateNoResource();
};
