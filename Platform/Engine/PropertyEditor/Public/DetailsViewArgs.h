// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FNotifyHook;

// How a details view is made.
struct FDetailsViewArgs
{
	enum ENameAreaSettings
	{
		HideNameArea,
		ObjectsUseNameArea,
		ActorsUseNameArea,
		ComponentsAndActorsUseNameArea,
	};

	// Told before and after the view changes a property; not owned.
	FNotifyHook* NotifyHook = nullptr;
	ENameAreaSettings NameAreaSettings = ActorsUseNameArea;
	bool bUpdatesFromSelection = false;
	bool bLockable = true;
	bool bAllowSearch = true;
	bool bHideSelectionTip = false;
	bool bShowOptions = true;
};
