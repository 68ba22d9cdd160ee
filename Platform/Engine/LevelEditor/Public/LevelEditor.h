// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// The level editor, headless: of the engine's level editor only the tool menus that plug-ins
// extend exist, registered when the module starts: the Window menu of the main menu (with its
// "WindowLayout" section) and the level editor's toolbar.
class LEVELEDITOR_API FLevelEditorModule : public IModuleInterface
{
public:
	void StartupModule() override;

	// Registers the level editor's menus; menus already registered stay as they are (tests that
	// forget every tool menu call it again).
	static void RegisterMenus();
};
