// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

struct FToolMenuSection;

// The Wefta editor window's commands. The window binds the update, option, focus and save
// commands to its own actions; the viewport binds the display toggles.
class ZEVWEFTAEDITOR_API FZEVWeftaEditorCommands : public TCommands<FZEVWeftaEditorCommands>
{
public:
	FZEVWeftaEditorCommands();

	void RegisterCommands() override;

	// Adds the button that toggles the link's connection state to a tool-menu section.
	static void BuildToolbar(FToolMenuSection& Section, bool bUnused);

	TSharedPtr<FUICommandInfo> FocusCamera;
	TSharedPtr<FUICommandInfo> Wefta;
	TSharedPtr<FUICommandInfo> Update;
	TSharedPtr<FUICommandInfo> ToggleWeftaConnectionState;
	TSharedPtr<FUICommandInfo> SetUnifiedMaterial;
	TSharedPtr<FUICommandInfo> SetWeld;
	TSharedPtr<FUICommandInfo> SaveAsStaticMesh;
	TSharedPtr<FUICommandInfo> SaveAsSkeletalMesh;
	TSharedPtr<FUICommandInfo> SaveAsGeometryCache;
	TSharedPtr<FUICommandInfo> SaveAsAnimSequence;
	TSharedPtr<FUICommandInfo> SetShowGrid;
	TSharedPtr<FUICommandInfo> SetShowNormals;
	TSharedPtr<FUICommandInfo> SetShowTangents;
	TSharedPtr<FUICommandInfo> SetShowBinormals;
	TSharedPtr<FUICommandInfo> MetahumanExportAsWefta;
	TSharedPtr<FUICommandInfo> StaticMeshExportAsWefta;
};
