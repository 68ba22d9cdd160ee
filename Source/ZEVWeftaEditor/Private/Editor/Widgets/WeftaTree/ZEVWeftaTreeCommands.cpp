// Copyright ZEV. All Rights Reserved.

#include "Editor/Widgets/WeftaTree/ZEVWeftaTreeCommands.h"

#include "Styling/AppStyle.h"

// Keys of the LOCTEXT entries that UI_COMMAND creates in this file fall under the namespace
// "ZEVWeftaTreeCommands".
#define LOCTEXT_NAMESPACE "ZEVWeftaTreeCommands"

// Registers the set under the context name "ZEVWeftaTree", with no parent context, and takes its
// icons from the application style set.
FZEVWeftaTreeCommands::FZEVWeftaTreeCommands()
	: TCommands<FZEVWeftaTreeCommands>(TEXT("ZEVWeftaTree"), NSLOCTEXT("Contexts", "WeftaTree", "Wefta Tree"),
		  NAME_None, FAppStyle::GetAppStyleSetName())
{
}

void FZEVWeftaTreeCommands::RegisterCommands()
{
	// Delete and Focus Camera are buttons bound to the Delete and F keys. The three Show commands
	// are radio buttons with no key chord, so their check state comes from whatever is bound to
	// them.
	UI_COMMAND(DeleteSelectedRows, "Delete", "Delete all selected items in the tree", EUserInterfaceActionType::Button,
		FInputChord(EKeys::Delete));
	UI_COMMAND(ShowAllObjects, "Show All Objects", "Show every object in the editor",
		EUserInterfaceActionType::RadioButton, FInputChord());
	UI_COMMAND(ShowGarmentObjects, "Show Garment Only", "Show garment only", EUserInterfaceActionType::RadioButton,
		FInputChord());
	UI_COMMAND(ShowAvatarObjects, "Show Avatar Only", "Show avatar only", EUserInterfaceActionType::RadioButton,
		FInputChord());
	UI_COMMAND(FocusCamera, "Focus Camera", "Focus the camera on the current selection",
		EUserInterfaceActionType::Button, FInputChord(EKeys::F));
}

#undef LOCTEXT_NAMESPACE
