// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreTypes.h"

class FProperty;
struct FPropertyChangedEvent;

// Told by a details view before and after it changes a property of the objects it shows.
class FNotifyHook
{
public:
	virtual ~FNotifyHook() = default;

	virtual void NotifyPreChange(FProperty* PropertyAboutToChange) { (void)PropertyAboutToChange; }
	virtual void NotifyPostChange(const FPropertyChangedEvent& PropertyChangedEvent, FProperty* PropertyThatChanged)
	{
		(void)PropertyChangedEvent;
		(void)PropertyThatChanged;
	}
};
