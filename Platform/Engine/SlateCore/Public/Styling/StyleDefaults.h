// Copyright ZEV. All Rights Reserved.

#pragma once

#include "Styling/SlateBrush.h"

class SLATECORE_API FStyleDefaults
{
public:
	// A brush that draws nothing: what a missing icon draws.
	static const FSlateBrush* GetNoBrush();
};
