// Copyright ZEV. All Rights Reserved.

#include "LevelEditor.h"

#include "Modules/ModuleManager.h"
#include "ToolMenus.h"

void FLevelEditorModule::StartupModule()
{
	RegisterMenus();
}

// Each menu is registered only if absent, so a repeated call keeps existing menus and their
// entries.
void FLevelEditorModule::RegisterMenus()
{
	UToolMenus* ToolMenus = UToolMenus::Get();
	if (!ToolMenus->IsMenuRegistered(TEXT("LevelEditor.MainMenu")))
	{
		// Parented to MainFrame.MainMenu, so it inherits that menu's entries, and shown as a menu
		// bar.
		ToolMenus->RegisterMenu(TEXT("LevelEditor.MainMenu"), TEXT("MainFrame.MainMenu"), EMultiBoxType::MenuBar);
	}
	if (!ToolMenus->IsMenuRegistered(TEXT("LevelEditor.MainMenu.Window")))
	{
		UToolMenu* WindowMenu = ToolMenus->RegisterMenu(TEXT("LevelEditor.MainMenu.Window"));
		// The WindowLayout section is added only when the Window menu is first registered.
		WindowMenu->AddSection(TEXT("WindowLayout"), NSLOCTEXT("MainAppMenu", "WindowLayoutHeading", "Layout"));
	}
	if (!ToolMenus->IsMenuRegistered(TEXT("LevelEditor.LevelEditorToolBar")))
	{
		ToolMenus->RegisterMenu(
			TEXT("LevelEditor.LevelEditorToolBar"), NAME_None, EMultiBoxType::SlimHorizontalToolBar);
	}
}

IMPLEMENT_MODULE(FLevelEditorModule, LevelEditor)
