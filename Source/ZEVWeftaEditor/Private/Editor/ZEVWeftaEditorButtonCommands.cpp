// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditorButtonCommands.h"

#include "Editor/ZEVWeftaEditorStyle.h"

#define LOCTEXT_NAMESPACE "FZEVWeftaEditorModule"

// Commands are registered under the plug-in's own style set, so the window icon is looked up
// there. No parent context is set.
FZEVWeftaEditorButtonCommands::FZEVWeftaEditorButtonCommands()
	: TCommands<FZEVWeftaEditorButtonCommands>(TEXT("ZEVWeftaEditorButton"),
		  NSLOCTEXT("Contexts", "ZEVWeftaEditorButton", "ZEVWeftaEditor Plugin"), NAME_None,
		  FZEVWeftaEditorStyle::GetStyleSetName())
{
}

// The command is a plain button with no default key chord.
void FZEVWeftaEditorButtonCommands::RegisterCommands()
{
	UI_COMMAND(OpenPluginWindow, "ZEV/DW Wefta Editor", "Open ZEV/DW Wefta Editor", EUserInterfaceActionType::Button,
		FInputChord());
}

#undef LOCTEXT_NAMESPACE
