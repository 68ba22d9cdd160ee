// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "ToolMenuMisc.h"

// A direct action of an entry.
struct TOOLMENUS_API FToolUIActionChoice
{
	FToolUIActionChoice() = default;
	// Not explicit, so an FUIAction passed where an FToolUIActionChoice is expected converts to
	// one implicitly.
	FToolUIActionChoice(const FUIAction& InAction)
		: Action(InAction)
	{
	}
	// Also implicit: a bare execute delegate is wrapped into an FUIAction that has only its
	// execute delegate bound.
	FToolUIActionChoice(const FExecuteAction& InExecuteAction)
		: Action(InExecuteAction)
	{
	}

	FUIAction Action;
};

// What builds a sub-menu or combo menu: a tool-menu delegate or a builder delegate.
struct TOOLMENUS_API FNewToolMenuChoice
{
	FNewToolMenuChoice() = default;
	// Each constructor binds just one of the two delegates and leaves the other unbound; the
	// default constructor binds neither.
	FNewToolMenuChoice(const FNewToolMenuDelegate& InDelegate)
		: NewToolMenuDelegate(InDelegate)
	{
	}
	FNewToolMenuChoice(const FMenuExtensionDelegate& InDelegate)
		: NewMenuDelegate(InDelegate)
	{
	}

	FNewToolMenuDelegate NewToolMenuDelegate;
	FMenuExtensionDelegate NewMenuDelegate;
};

// One entry of a tool menu: a command or a direct action, a combo button, a sub-menu or a separator.
struct TOOLMENUS_API FToolMenuEntry
{
	// Builds a menu entry around a command; every override argument defaults to an unset attribute
	// or NAME_None.
	static FToolMenuEntry InitMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const FSlateIcon& InIconOverride = FSlateIcon(), const FName InTutorialHighlightName = NAME_None,
		const FName InNameOverride = NAME_None);
	// Builds an entry from a name and a direct action rather than a command; label, tooltip and
	// icon have no defaults here.
	static FToolMenuEntry InitMenuEntry(const FName InName, const TAttribute<FText>& InLabel,
		const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
		const EUserInterfaceActionType::Type InUserInterfaceActionType = EUserInterfaceActionType::Button,
		const FName InTutorialHighlightName = NAME_None);
	static FToolMenuEntry InitToolBarButton(const TSharedPtr<const FUICommandInfo>& InCommand,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		const FName InTutorialHighlightName = NAME_None, const FName InNameOverride = NAME_None);
	static FToolMenuEntry InitToolBarButton(const FName InName, const FToolUIActionChoice& InAction,
		const TAttribute<FText>& InLabel = TAttribute<FText>(),
		const TAttribute<FText>& InToolTip = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(),
		const EUserInterfaceActionType::Type InUserInterfaceActionType = EUserInterfaceActionType::Button,
		const FName InTutorialHighlightName = NAME_None);
	// A combo button carries both a direct action and a generator for its drop-down content.
	static FToolMenuEntry InitComboButton(const FName InName, const FToolUIActionChoice& InAction,
		const FNewToolMenuChoice& InMenuContentGenerator, const TAttribute<FText>& InLabel = TAttribute<FText>(),
		const TAttribute<FText>& InToolTip = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(), bool bInSimpleComboBox = false,
		const FName InTutorialHighlightName = NAME_None);
	// The sub-menu's content comes from InMakeMenu; bInOpenSubMenuOnClick defaults to false.
	static FToolMenuEntry InitSubMenu(const FName InName, const TAttribute<FText>& InLabel,
		const TAttribute<FText>& InToolTip, const FNewToolMenuChoice& InMakeMenu, bool bInOpenSubMenuOnClick = false,
		const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(),
		const bool bShouldCloseWindowAfterMenuSelection = true);
	// Takes only a name: no label, tooltip, icon or action is passed in.
	static FToolMenuEntry InitSeparator(const FName InName);

	// Stored as a pointer to a const list, so the entry shares the list with its other holders.
	void SetCommandList(const TSharedPtr<const FUICommandList>& InCommandList) { CommandList = InCommandList; }
	bool IsSubMenu() const { return bIsSubMenu; }
	// True only when a command pointer is set, whatever Action holds.
	bool IsCommand() const { return Command.IsValid(); }

	// The name an entry is looked up by, as in FToolMenuSection::FindEntry.
	FName Name;
	// Compared with operator== when a section removes entries by owner.
	FToolMenuOwner Owner;
	// Stays None unless set.
	EMultiBlockType Type = EMultiBlockType::None;
	EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button;
	TAttribute<FText> Label;
	TAttribute<FText> ToolTip;
	TAttribute<FSlateIcon> Icon;
	TSharedPtr<const FUICommandInfo> Command;
	TSharedPtr<const FUICommandList> CommandList;
	FToolUIActionChoice Action;
	FNewToolMenuChoice SubMenuData;
	// Starts at the default position.
	FToolMenuInsert InsertPosition;
	// Kept separately from Type and returned as it is by IsSubMenu.
	bool bIsSubMenu = false;
	// A dynamic entry: built by this delegate each time the menu is generated.
	FNewToolMenuSectionDelegate DynamicConstruct;
};
