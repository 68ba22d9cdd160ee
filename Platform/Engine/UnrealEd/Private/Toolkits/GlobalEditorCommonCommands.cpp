// Copyright ZEV. All Rights Reserved.

#include "Toolkits/GlobalEditorCommonCommands.h"

#include "Styling/AppStyle.h"

// Namespace for the localized texts UI_COMMAND makes below; it is undefined at the end of the
// file.
#define LOCTEXT_NAMESPACE "GlobalEditorCommonCommands"

FGlobalEditorCommonCommands::FGlobalEditorCommonCommands()
	: TCommands<FGlobalEditorCommonCommands>(TEXT("SystemWideCommands"),
		  NSLOCTEXT("Contexts", "SystemWideCommands", "System-wide"), NAME_None, FAppStyle::GetAppStyleSetName())
{
}

// F1 opens documentation and Ctrl+Tab summons tab navigation.
void FGlobalEditorCommonCommands::RegisterCommands()
{
	UI_COMMAND(OpenDocumentation, "View Documentation", "View documentation for this editor",
		EUserInterfaceActionType::Button, FInputChord(EKeys::F1));
	UI_COMMAND(SummonControlTabNavigation, "Tab Navigation", "Summons a list of open assets and tabs",
		EUserInterfaceActionType::Button, FInputChord(EModifierKey::Control, EKeys::Tab));
}

// Only tab navigation gets an action here, and running it fails the check; OpenDocumentation gets
// no action.
void FGlobalEditorCommonCommands::MapActions(TSharedRef<FUICommandList>& ToolkitCommands)
{
	ToolkitCommands->MapAction(Get().SummonControlTabNavigation, FExecuteAction::CreateLambda([] {
		checkf(false, TEXT("Tab navigation is not supported headless"));
	}));
}

#undef LOCTEXT_NAMESPACE
