// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/GenericCommands.h"

#include "Styling/AppStyle.h"

#define LOCTEXT_NAMESPACE "GenericCommands"

// Registers the context "GenericCommands" with no parent context, so chord lookups that reach it
// stop here; command icons resolve in the application's style set.
FGenericCommands::FGenericCommands()
	: TCommands<FGenericCommands>(TEXT("GenericCommands"),
		  NSLOCTEXT("GenericCommands", "Generic Commands", "Common Commands"), NAME_None,
		  FAppStyle::GetAppStyleSetName())
{
}

// Each entry creates one command in this context with a single default chord and no alternate.
// Duplicate is Ctrl+W, and Delete and Rename need no modifier. Running this twice halts, because
// the binding manager rejects a command name that is already defined in the context.
void FGenericCommands::RegisterCommands()
{
	UI_COMMAND(
		Cut, "Cut", "Cut selection", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Control, EKeys::X));
	UI_COMMAND(
		Copy, "Copy", "Copy selection", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Control, EKeys::C));
	UI_COMMAND(Paste, "Paste", "Paste clipboard contents", EUserInterfaceActionType::Button,
		FInputChord(EModifierKey::Control, EKeys::V));
	UI_COMMAND(Duplicate, "Duplicate", "Duplicate selection", EUserInterfaceActionType::Button,
		FInputChord(EModifierKey::Control, EKeys::W));
	UI_COMMAND(Undo, "Undo", "Undo last action", EUserInterfaceActionType::Button,
		FInputChord(EModifierKey::Control, EKeys::Z));
	UI_COMMAND(Redo, "Redo", "Redo last action", EUserInterfaceActionType::Button,
		FInputChord(EModifierKey::Control, EKeys::Y));
	UI_COMMAND(
		Delete, "Delete", "Delete current selection", EUserInterfaceActionType::Button, FInputChord(EKeys::Delete));
	UI_COMMAND(Rename, "Rename", "Rename current selection", EUserInterfaceActionType::Button, FInputChord(EKeys::F2));
	UI_COMMAND(SelectAll, "Select All", "Select everything in the current scope", EUserInterfaceActionType::Button,
		FInputChord(EModifierKey::Control, EKeys::A));
}

#undef LOCTEXT_NAMESPACE
