// Copyright ZEV. All Rights Reserved.

#include "StatusBarSubsystem.h"

#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBox.h"

TSharedRef<SWidget> UStatusBarSubsystem::MakeStatusBarWidget(
	FName StatusBarName, const TSharedRef<SDockTab>& InParentTab)
{
	(void)InParentTab;
	TSharedRef<SWidget> StatusBar = SNew(SBox).Tag(StatusBarName);
	StatusBars.Add(StatusBarName, StatusBar);
	return StatusBar;
}

TSharedPtr<SWidget> UStatusBarSubsystem::FindStatusBar(FName StatusBarName) const
{
	const TWeakPtr<SWidget>* Found = StatusBars.Find(StatusBarName);
	return Found ? Found->Pin() : nullptr;
}
