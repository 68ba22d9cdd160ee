// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorSubsystem.h"
#include "StatusBarSubsystem.generated.h"

class SDockTab;
class SWidget;

// The status bars at the bottom of major tabs, one per status-bar name. Headless a status bar is
// an empty box tagged with its name; drawers are not supported.
UCLASS()
class STATUSBAR_API UStatusBarSubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	// A new status bar under that name replaces the one made before.
	TSharedRef<SWidget> MakeStatusBarWidget(FName StatusBarName, const TSharedRef<SDockTab>& InParentTab);
	TSharedPtr<SWidget> FindStatusBar(FName StatusBarName) const;

private:
	TMap<FName, TWeakPtr<SWidget>> StatusBars;
};
