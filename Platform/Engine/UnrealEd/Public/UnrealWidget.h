// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UnrealWidgetFwd.h"

// The transform widget of a viewport. Headless nothing drags it unless a test says so.
class FWidget
{
public:
	bool IsDragging() const { return bDragging; }
	void SetDragging(bool bInDragging) { bDragging = bInDragging; }

private:
	bool bDragging = false;
};
