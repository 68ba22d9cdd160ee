// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// A widget whose content scrolls; a scroll border draws its shadows from it. Headless, nothing
// scrolls: every row is there.
class SLATE_API IScrollableWidget
{
public:
	virtual ~IScrollableWidget() = default;
};
