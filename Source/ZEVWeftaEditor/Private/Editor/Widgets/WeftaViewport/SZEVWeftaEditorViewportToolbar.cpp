// Copyright ZEV. All Rights Reserved.

#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewportToolbar.h"

#include "Editor/ZEVWeftaEditorCommands.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "SEditorViewport.h"
#include "Styling/AppStyle.h"

// The viewport passes itself as the info provider, and the base builds the toolbar from it.
void SZEVWeftaEditorViewportToolbar::Construct(
	const FArguments& InArgs, TSharedPtr<ICommonEditorViewportToolbarInfoProvider> InInfoProvider)
{
	(void)InArgs;
	SCommonEditorViewportToolbarBase::Construct(SCommonEditorViewportToolbarBase::FArguments(), InInfoProvider);
}

TSharedRef<SWidget> SZEVWeftaEditorViewportToolbar::GenerateShowMenu() const
{
	// Notifies the provider of the click; this viewport's handler does nothing.
	GetInfoProvider().OnFloatingButtonClicked();
	const TSharedRef<SEditorViewport> ViewportWidget = GetInfoProvider().GetViewportWidget();
	// The menu is built on the viewport's command list, so each entry runs the action that
	// BindCommands mapped and shows its check state. The first argument closes the menu after a
	// choice. Get requires the set to be registered, which BindCommands does.
	FMenuBuilder ShowMenuBuilder(true, ViewportWidget->GetCommandList(), nullptr, false, &FAppStyle::Get());
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	ShowMenuBuilder.AddMenuEntry(Commands.SetShowGrid);
	ShowMenuBuilder.AddSeparator();
	ShowMenuBuilder.AddMenuEntry(Commands.SetShowNormals);
	ShowMenuBuilder.AddMenuEntry(Commands.SetShowTangents);
	ShowMenuBuilder.AddMenuEntry(Commands.SetShowBinormals);
	return ShowMenuBuilder.MakeWidget();
}
