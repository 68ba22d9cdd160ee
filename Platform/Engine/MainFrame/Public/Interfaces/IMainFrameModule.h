// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

class FTabManager;
class SWidget;
struct FToolMenuContext;

// The editor's main frame: here only the main menus of tab managers' windows.
class IMainFrameModule : public IModuleInterface
{
public:
	static IMainFrameModule& Get() { return FModuleManager::LoadModuleChecked<IMainFrameModule>(TEXT("MainFrame")); }

	// Generates the tool menu of that name as a menu bar and, when the tab manager allows its
	// window a menu bar, hands it to the tab manager.
	virtual TSharedRef<SWidget> MakeMainMenu(
		const TSharedPtr<FTabManager>& TabManager, const FName MenuName, FToolMenuContext& ToolMenuContext) const = 0;
};
