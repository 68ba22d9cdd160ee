// Copyright ZEV. All Rights Reserved.

#include "ToolMenuEntry.h"

#include "ToolMenuSection.h"
#include "ToolMenus.h"

namespace
{
// Every entry built here is stamped with the owner on top of the UToolMenus owner stack at build
// time, which can differ from the owner at the time the entry is added.
FToolMenuEntry MakeEntry(FName InName, EMultiBlockType InType)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Type = InType;
	Entry.Owner = UToolMenus::Get()->CurrentOwner();
	return Entry;
}

FToolMenuEntry MakeCommandEntry(EMultiBlockType InType, const TSharedPtr<const FUICommandInfo>& InCommand,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, FName InNameOverride)
{
	// A command entry takes its name and UI action type from the command, so a null command fails
	// this check.
	checkf(InCommand.IsValid(), TEXT("A tool-menu entry was given no command"));
	// The command's name is used unless an override is given; with an override of None, an entry
	// for a command called Save is named Save.
	FToolMenuEntry Entry = MakeEntry(InNameOverride.IsNone() ? InCommand->GetCommandName() : InNameOverride, InType);
	Entry.Command = InCommand;
	// The toggle or button kind of a command entry always comes from the command and cannot be
	// chosen by the caller.
	Entry.UserInterfaceActionType = InCommand->GetUserInterfaceType();
	Entry.Label = InLabelOverride;
	Entry.ToolTip = InToolTipOverride;
	Entry.Icon = InIconOverride;
	return Entry;
}

FToolMenuEntry MakeActionEntry(EMultiBlockType InType, FName InName, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
	EUserInterfaceActionType::Type InUserInterfaceActionType)
{
	FToolMenuEntry Entry = MakeEntry(InName, InType);
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	Entry.Action = InAction;
	Entry.UserInterfaceActionType = InUserInterfaceActionType;
	return Entry;
}
}

// The unnamed FName parameter is accepted and ignored; the FSlateIcon is converted to the
// attribute type MakeCommandEntry takes.
FToolMenuEntry FToolMenuEntry::InitMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const FSlateIcon& InIconOverride, const FName, const FName InNameOverride)
{
	return MakeCommandEntry(
		EMultiBlockType::MenuEntry, InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InNameOverride);
}

// Action entries carry no command; the caller supplies both the action and the UI action type.
FToolMenuEntry FToolMenuEntry::InitMenuEntry(const FName InName, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
	const EUserInterfaceActionType::Type InUserInterfaceActionType, const FName)
{
	return MakeActionEntry(
		EMultiBlockType::MenuEntry, InName, InLabel, InToolTip, InIcon, InAction, InUserInterfaceActionType);
}

FToolMenuEntry FToolMenuEntry::InitToolBarButton(const TSharedPtr<const FUICommandInfo>& InCommand,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, const FName, const FName InNameOverride)
{
	return MakeCommandEntry(
		EMultiBlockType::ToolBarButton, InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InNameOverride);
}

FToolMenuEntry FToolMenuEntry::InitToolBarButton(const FName InName, const FToolUIActionChoice& InAction,
	const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon,
	const EUserInterfaceActionType::Type InUserInterfaceActionType, const FName)
{
	return MakeActionEntry(
		EMultiBlockType::ToolBarButton, InName, InLabel, InToolTip, InIcon, InAction, InUserInterfaceActionType);
}

// A combo button always has the Button action type, and its unnamed bool and FName are ignored.
// SubMenuData holds the generator that AddEntryToBuilder turns into the drop-down content.
FToolMenuEntry FToolMenuEntry::InitComboButton(const FName InName, const FToolUIActionChoice& InAction,
	const FNewToolMenuChoice& InMenuContentGenerator, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, bool, const FName)
{
	FToolMenuEntry Entry = MakeActionEntry(EMultiBlockType::ToolBarComboButton, InName, InLabel, InToolTip, InIcon,
		InAction, EUserInterfaceActionType::Button);
	Entry.SubMenuData = InMenuContentGenerator;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitSubMenu(const FName InName, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const FNewToolMenuChoice& InMakeMenu, bool,
	const TAttribute<FSlateIcon>& InIcon, const bool)
{
	// A sub-menu has an empty action, and bIsSubMenu makes AddEntryToBuilder build it as a
	// sub-menu or pull-down rather than a plain entry. Both bool parameters are ignored.
	FToolMenuEntry Entry = MakeActionEntry(EMultiBlockType::MenuEntry, InName, InLabel, InToolTip, InIcon,
		FToolUIActionChoice(), EUserInterfaceActionType::Button);
	Entry.SubMenuData = InMakeMenu;
	Entry.bIsSubMenu = true;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitSeparator(const FName InName)
{
	return MakeEntry(InName, EMultiBlockType::Separator);
}

FToolMenuEntry& FToolMenuSection::AddEntry(const FToolMenuEntry& Args)
{
	// The entry is copied into Blocks. An owner that is already set, for example by MakeEntry, is
	// kept; the current owner is used only when the entry has none, as when it was built with no
	// owner pushed. The returned reference lives only until Blocks grows or shrinks.
	FToolMenuEntry& Entry = Blocks.Add_GetRef(Args);
	if (!Entry.Owner.IsSet())
	{
		Entry.Owner = UToolMenus::Get()->CurrentOwner();
	}
	return Entry;
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction,
	const EUserInterfaceActionType::Type UserInterfaceActionType, const FName InTutorialHighlightName)
{
	return AddEntry(FToolMenuEntry::InitMenuEntry(
		InName, InLabel, InToolTip, InIcon, InAction, UserInterfaceActionType, InTutorialHighlightName));
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, const FName, const FName InNameOverride)
{
	FToolMenuEntry Entry = MakeCommandEntry(
		EMultiBlockType::MenuEntry, InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InNameOverride);
	return AddEntry(Entry);
}

FToolMenuEntry& FToolMenuSection::AddSeparator(const FName InName)
{
	return AddEntry(FToolMenuEntry::InitSeparator(InName));
}

void FToolMenuSection::AddDynamicEntry(const FName InName, const FNewToolMenuSectionDelegate& InConstruct)
{
	// A placeholder of type None; GenerateMenu runs DynamicConstruct and puts the entries it
	// builds at this entry's index.
	FToolMenuEntry Entry = MakeEntry(InName, EMultiBlockType::None);
	Entry.DynamicConstruct = InConstruct;
	AddEntry(Entry);
}

FToolMenuEntry* FToolMenuSection::FindEntry(const FName InName)
{
	// The first entry with the name is returned; AddEntry never checks names, so later duplicates
	// cannot be reached this way.
	for (FToolMenuEntry& Entry : Blocks)
	{
		if (Entry.Name == InName)
		{
			return &Entry;
		}
	}
	return nullptr;
}

int32 FToolMenuSection::RemoveEntriesByOwner(const FToolMenuOwner& InOwner)
{
	// Returns how many entries were removed.
	return Blocks.RemoveAll([&InOwner](const FToolMenuEntry& Entry) {
		return Entry.Owner == InOwner;
	});
}
