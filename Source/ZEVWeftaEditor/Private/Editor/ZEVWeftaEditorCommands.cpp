// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditorCommands.h"

#include "Styling/AppStyle.h"
#include "ToolMenuEntry.h"
#include "ToolMenuSection.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaEditorCommands"

// The context's parent is EditorViewport. Icons are looked up in the application style set under
// this context's name.
FZEVWeftaEditorCommands::FZEVWeftaEditorCommands()
	: TCommands<FZEVWeftaEditorCommands>(TEXT("ZEVWeftaEditor"),
		  NSLOCTEXT("Contexts", "ZEVWeftaEditor", "ZEV/DW Wefta Editor"), TEXT("EditorViewport"),
		  FAppStyle::GetAppStyleSetName())
{
}

// Each UI_COMMAND takes the member's name as its command name. Toggle buttons show a checked state
// only through whatever action is bound to them.
void FZEVWeftaEditorCommands::RegisterCommands()
{
	UI_COMMAND(FocusCamera, "Focus Camera", "Focus the camera on the current selection",
		EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(Wefta, "Wefta", "Enables or disables Wefta.", EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(Update, "Update", "Update.", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(SetUnifiedMaterial, "Unified Material", "Toggles to receive the garment material as a unified material.",
		EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(SetWeld, "Weld", "Weld.", EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(
		SaveAsStaticMesh, "as StaticMesh", "Save as StaticMesh.", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(SaveAsSkeletalMesh, "as SkeletalMesh", "Save as SkeletalMesh.", EUserInterfaceActionType::Button,
		FInputChord());
	UI_COMMAND(SaveAsGeometryCache, "as GeometryCache", "Save Animation as GeometryCache.",
		EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(SaveAsAnimSequence, "as AnimSequence", "Save as AnimationSequence", EUserInterfaceActionType::Button,
		FInputChord());
	UI_COMMAND(ToggleWeftaConnectionState, "Toggle Wefta Connection State", "Toggle Wefta Connection State",
		EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(
		SetShowGrid, "Grid", "Displays the viewport grid.", EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(SetShowNormals, "Normals", "Toggles display of vertex normals in the Preview Pane.",
		EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(SetShowTangents, "Tangents", "Toggles display of vertex tangents in the Preview Pane.",
		EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(SetShowBinormals, "Binormals",
		"Toggles display of vertex binormals (orthogonal vector to normal and tangent) in the Preview Pane.",
		EUserInterfaceActionType::ToggleButton, FInputChord());
	UI_COMMAND(MetahumanExportAsWefta, "As Wefta", "Export mesh as Wefta and request.",
		EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(StaticMeshExportAsWefta, "StaticMesh as Wefta", "Export StaticMesh as Wefta",
		EUserInterfaceActionType::Button, FInputChord());
}

// Adds only the connection toggle. The unset label and tooltip attributes fall back to the
// command's own text. NAME_None leaves no tutorial highlight, and the entry itself is named
// "ConnectToWefta".
void FZEVWeftaEditorCommands::BuildToolbar(FToolMenuSection& Section, bool bUnused)
{
	(void)bUnused;
	const TSharedPtr<FUICommandInfo>& Command = Get().ToggleWeftaConnectionState;
	Section.AddEntry(FToolMenuEntry::InitToolBarButton(
		Command, TAttribute<FText>(), TAttribute<FText>(), Command->GetIcon(), NAME_None, TEXT("ConnectToWefta")));
}

#undef LOCTEXT_NAMESPACE
