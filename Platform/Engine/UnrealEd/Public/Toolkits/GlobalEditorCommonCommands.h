// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/UICommandList.h"

// Commands every editor offers: its documentation and the tab navigation.
class UNREALED_API FGlobalEditorCommonCommands : public TCommands<FGlobalEditorCommonCommands>
{
public:
	FGlobalEditorCommonCommands();

	void RegisterCommands() override;
	// Maps the commands that need no editor of their own (not the documentation, which each
	// editor opens for itself).
	static void MapActions(TSharedRef<FUICommandList>& ToolkitCommands);

	TSharedPtr<FUICommandInfo> OpenDocumentation;
	TSharedPtr<FUICommandInfo> SummonControlTabNavigation;
};
