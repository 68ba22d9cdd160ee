// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

// The command that opens the Wefta editor window, shown in the level editor's Window menu and
// toolbar with the plug-in's window icon.
class FZEVWeftaEditorButtonCommands : public TCommands<FZEVWeftaEditorButtonCommands>
{
public:
	FZEVWeftaEditorButtonCommands();

	void RegisterCommands() override;

	TSharedPtr<FUICommandInfo> OpenPluginWindow;
};
