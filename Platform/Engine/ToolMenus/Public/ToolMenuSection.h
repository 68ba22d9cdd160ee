// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ToolMenuEntry.h"

// A named section of a tool menu with its entries in order.
struct TOOLMENUS_API FToolMenuSection
{
	FToolMenuEntry& AddEntry(const FToolMenuEntry& Args);
	FToolMenuEntry& AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel,
		const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
		const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button,
		const FName InTutorialHighlightName = NAME_None);
	FToolMenuEntry& AddMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		const FName InTutorialHighlightName = NAME_None, const FName InNameOverride = NAME_None);
	FToolMenuEntry& AddSeparator(const FName InName);
	// An entry built each time the menu is generated.
	void AddDynamicEntry(const FName InName, const FNewToolMenuSectionDelegate& InConstruct);

	FToolMenuEntry* FindEntry(const FName InName);
	int32 RemoveEntriesByOwner(const FToolMenuOwner& InOwner);

	FName Name;
	TAttribute<FText> Label;
	FToolMenuInsert InsertPosition;
	FToolMenuOwner Owner;
	TArray<FToolMenuEntry> Blocks;
	// A dynamic section: built by this delegate each time the menu is generated.
	FNewToolMenuDelegate ToolMenuDynamicConstruct;
};
