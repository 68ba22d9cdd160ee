// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

// The Wefta tree's commands: deleting rows, the object filter and the camera focus.
class FZEVWeftaTreeCommands : public TCommands<FZEVWeftaTreeCommands>
{
public:
	FZEVWeftaTreeCommands();

	void RegisterCommands() override;

	TSharedPtr<FUICommandInfo> DeleteSelectedRows;
	TSharedPtr<FUICommandInfo> ShowAllObjects;
	TSharedPtr<FUICommandInfo> ShowGarmentObjects;
	TSharedPtr<FUICommandInfo> ShowAvatarObjects;
	TSharedPtr<FUICommandInfo> FocusCamera;
};
