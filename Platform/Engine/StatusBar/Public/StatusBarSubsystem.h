// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorSubsystem.h"
#include "WidgetDrawerConfig.h"
#include "StatusBarSubsystem.generated.h"

class SDockTab;
class SWidget;

// The status bars at the bottom of major tabs, one per status-bar name. Headless a status bar is
// an empty box tagged with its name; its drawers are kept as registered and nothing opens them.
UCLASS()
class STATUSBAR_API UStatusBarSubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	// A new status bar under that name replaces the one made before.
	TSharedRef<SWidget> MakeStatusBarWidget(FName StatusBarName, const TSharedRef<SDockTab>& InParentTab);
	TSharedPtr<SWidget> FindStatusBar(FName StatusBarName) const;

	// Adds the drawer to the live status bar of that name at the slot index (INDEX_NONE or past
	// the end: last); without such a status bar nothing happens.
	void RegisterDrawer(FName StatusBarName, FWidgetDrawerConfig&& Drawer, int32 SlotIndex = INDEX_NONE);
	// The drawers of the live status bar of that name, in slot order (for tests).
	TArray<FName> GetDrawerIds(FName StatusBarName) const;

private:
	struct FStatusBarData
	{
		TWeakPtr<SWidget> StatusBar;
		TArray<FWidgetDrawerConfig> Drawers;
	};
	const FStatusBarData* FindLive(FName StatusBarName) const;

	TMap<FName, FStatusBarData> StatusBars;
};
