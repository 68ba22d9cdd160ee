// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

// The Wefta editor window's commands: focus, the link toggles and Update, the save and export
// entries, and the viewport's Show menu entries. None has a default key chord.
class FZEVWeftaEditorCommands : public TCommands<FZEVWeftaEditorCommands>
{
public:
	FZEVWeftaEditorCommands();

	void RegisterCommands() override;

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
