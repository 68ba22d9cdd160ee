// Copyright ZEV. All Rights Reserved.

#include "StatusBarSubsystem.h"

#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBox.h"

// The parent tab is not used. The bar is a box tagged with its name, and only a weak pointer to it
// is stored, so the entry goes stale once every strong reference to the returned widget is
// dropped.
TSharedRef<SWidget> UStatusBarSubsystem::MakeStatusBarWidget(
	FName StatusBarName, const TSharedRef<SDockTab>& InParentTab)
{
	(void)InParentTab;
	TSharedRef<SWidget> StatusBar = SNew(SBox).Tag(StatusBarName);
	// TMap::Add replaces an entry that already has this name, so a remade status bar starts again
	// with no drawers.
	StatusBars.Add(StatusBarName, FStatusBarData{StatusBar, {}});
	return StatusBar;
}

const UStatusBarSubsystem::FStatusBarData* UStatusBarSubsystem::FindLive(FName StatusBarName) const
{
	const FStatusBarData* Found = StatusBars.Find(StatusBarName);
	// An entry whose widget has been destroyed counts as absent, so drawers are neither added to
	// it nor listed from it.
	return Found && Found->StatusBar.IsValid() ? Found : nullptr;
}

TSharedPtr<SWidget> UStatusBarSubsystem::FindStatusBar(FName StatusBarName) const
{
	const FStatusBarData* Found = FindLive(StatusBarName);
	return Found ? Found->StatusBar.Pin() : nullptr;
}

void UStatusBarSubsystem::RegisterDrawer(FName StatusBarName, FWidgetDrawerConfig&& Drawer, int32 SlotIndex)
{
	if (!FindLive(StatusBarName))
	{
		return;
	}
	TArray<FWidgetDrawerConfig>& Drawers = StatusBars.FindChecked(StatusBarName).Drawers;
	// INDEX_NONE is tested before clamping because clamping it would put the drawer first. With 2
	// drawers, slot 5 clamps to 2, which appends, and slot -3 clamps to 0.
	const int32 Index = SlotIndex == INDEX_NONE ? Drawers.Num() : FMath::Clamp(SlotIndex, 0, Drawers.Num());
	Drawers.Insert(MoveTemp(Drawer), Index);
}

TArray<FName> UStatusBarSubsystem::GetDrawerIds(FName StatusBarName) const
{
	TArray<FName> Ids;
	if (const FStatusBarData* Found = FindLive(StatusBarName))
	{
		for (const FWidgetDrawerConfig& Drawer : Found->Drawers)
		{
			Ids.Add(Drawer.UniqueId);
		}
	}
	return Ids;
}
