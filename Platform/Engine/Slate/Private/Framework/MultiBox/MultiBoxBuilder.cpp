// Copyright ZEV. All Rights Reserved.

#include "Framework/MultiBox/MultiBoxBuilder.h"

#include "Framework/Commands/UICommandList.h"

// Every builder starts with its own command list at index 0 of the stack. PopCommandList refuses
// to remove that entry, so GetTopCommandList has something to return whatever the push and pop
// calls do.
FMultiBoxBuilder::FMultiBoxBuilder(
	const EMultiBoxType InType, const TSharedPtr<const FUICommandList>& InCommandList, TSharedPtr<FExtender> InExtender)
	: Extender(MoveTemp(InExtender))
	, MultiBox(MakeShared<FMultiBox>(InType))
{
	CommandListStack.Add(InCommandList);
}

// ApplyExtensions pushes an extension's list around its delegate, so command blocks made during
// the delegate bind to the extension's list instead of the builder's. Each push needs a matching
// PopCommandList.
void FMultiBoxBuilder::PushCommandList(const TSharedPtr<const FUICommandList>& CommandList)
{
	CommandListStack.Add(CommandList);
}

void FMultiBoxBuilder::PopCommandList()
{
	// Popping the constructor's list would leave the stack empty and GetTopCommandList reading
	// past the end of the array.
	checkf(CommandListStack.Num() > 1, TEXT("The builder's own command list cannot be popped"));
	CommandListStack.Pop();
}

TSharedPtr<const FUICommandList> FMultiBoxBuilder::GetTopCommandList() const
{
	return CommandListStack.Last();
}

TSharedRef<SWidget> FMultiBoxBuilder::MakeWidget() const
{
	return MultiBox->MakeWidget();
}

// The Before extensions run first, then the separator, then the After extensions, the same order
// every Add method uses. Menus get a Separator block, while menu bars and toolbars get a
// ToolBarSeparator; MakeBlockContentWidget turns both into a spacer.
void FMultiBoxBuilder::AddSeparator(FName InExtensionHook)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>();
	Block->Type =
		MultiBox->GetType() == EMultiBoxType::Menu ? EMultiBlockType::Separator : EMultiBlockType::ToolBarSeparator;
	Block->ExtensionHook = InExtensionHook;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

// Extensions run only when the hook is named and an extender was given. ApplyExtension is
// overridden by each builder, so FExtender::Apply receives the concrete builder type and runs only
// delegates of the matching kind.
void FMultiBoxBuilder::ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	if (!InExtensionHook.IsNone() && Extender.IsValid())
	{
		ApplyExtension(InExtensionHook, HookPosition);
	}
}

// A menu section's heading is held back until the section's first block arrives, so a section that
// gets no blocks shows no heading. The heading text is read at that moment. An unset or empty text
// skips the heading but still clears the pending flag. Blocks that extensions add at the section's
// First hook also pass through here, so the heading lands above them.
void FMultiBoxBuilder::AddBlock(const TSharedRef<FMultiBlock>& Block)
{
	if (bSectionHeadingPending)
	{
		bSectionHeadingPending = false;
		if (CurrentSectionHeading.IsSet() && !CurrentSectionHeading.Get().IsEmpty())
		{
			TSharedRef<FMultiBlock> Heading = MakeShared<FMultiBlock>();
			Heading->Type = EMultiBlockType::Heading;
			Heading->ExtensionHook = CurrentSectionExtensionHook;
			Heading->LabelOverride = CurrentSectionHeading;
			MultiBox->AddMultiBlock(Heading);
		}
	}
	MultiBox->AddMultiBlock(Block);
}

// The command list is taken from the top of the stack when the block is made. A block added inside
// an extension delegate therefore keeps that extension's list after the list is popped. The check,
// toggle or button kind comes from the command itself.
TSharedRef<FMultiBlock> FMultiBoxBuilder::MakeCommandBlock(EMultiBlockType Type,
	const TSharedPtr<const FUICommandInfo>& Command, FName InExtensionHook, const TAttribute<FText>& LabelOverride,
	const TAttribute<FText>& ToolTipOverride, const TAttribute<FSlateIcon>& IconOverride) const
{
	checkf(Command.IsValid(), TEXT("A menu or toolbar entry was given no command"));
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>();
	Block->Type = Type;
	Block->Command = Command;
	Block->CommandList = GetTopCommandList();
	Block->ExtensionHook = InExtensionHook;
	Block->LabelOverride = LabelOverride;
	Block->ToolTipOverride = ToolTipOverride;
	Block->IconOverride = IconOverride;
	Block->UserInterfaceActionType = Command->GetUserInterfaceType();
	return Block;
}

// Action blocks carry their FUIAction directly and get no command list here. Sub-menus, pull-down
// menus and combo buttons set one on the block afterwards.
TSharedRef<FMultiBlock> FMultiBoxBuilder::MakeActionBlock(EMultiBlockType Type, const FUIAction& Action,
	FName InExtensionHook, const TAttribute<FText>& Label, const TAttribute<FText>& ToolTip,
	const TAttribute<FSlateIcon>& Icon, EUserInterfaceActionType::Type UserInterfaceActionType) const
{
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>();
	Block->Type = Type;
	Block->DirectActions = Action;
	Block->ExtensionHook = InExtensionHook;
	Block->LabelOverride = Label;
	Block->ToolTipOverride = ToolTip;
	Block->IconOverride = Icon;
	Block->UserInterfaceActionType = UserInterfaceActionType;
	return Block;
}

FMenuBuilder::FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection,
	TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender, const bool bInCloseSelfOnly,
	const ISlateStyle* InStyleSet)
	: FMultiBoxBuilder(EMultiBoxType::Menu, InCommandList, MoveTemp(InExtender))
	, bShouldCloseWindowAfterMenuSelection(bInShouldCloseWindowAfterMenuSelection)
	, StyleSet(InStyleSet)
{
	// The constructor accepts only false for bInCloseSelfOnly; passing true fails this check.
	checkf(!bInCloseSelfOnly, TEXT("FMenuBuilder: closing only this menu is not supported"));
}

// The Before extensions run while no section is open and no heading is pending, so blocks they add
// go above the new heading. The First extensions run afterwards, inside the section. Sections
// cannot nest.
void FMenuBuilder::BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText)
{
	checkf(!bSectionOpen, TEXT("Menu section '%s' begins inside another section"), *InExtensionHook.ToString());
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	bSectionOpen = true;
	bSectionHeadingPending = true;
	CurrentSectionExtensionHook = InExtensionHook;
	CurrentSectionHeading = InHeadingText;
	ApplyHook(InExtensionHook, EExtensionHook::First);
}

void FMenuBuilder::EndSection()
{
	checkf(bSectionOpen, TEXT("A menu section ends that never began"));
	// The hook is copied before the section state is reset so the After extensions can still be
	// found by name. Because the state is already cleared, an After extension may begin a section
	// of its own without tripping the nesting check.
	const FName SectionHook = CurrentSectionExtensionHook;
	bSectionOpen = false;
	bSectionHeadingPending = false;
	CurrentSectionExtensionHook = NAME_None;
	CurrentSectionHeading = TAttribute<FText>();
	ApplyHook(SectionHook, EExtensionHook::After);
}

// A null command fails the check in MakeCommandBlock.
void FMenuBuilder::AddMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand, FName InExtensionHook,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const FSlateIcon& InIconOverride)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	AddBlock(MakeCommandBlock(
		EMultiBlockType::MenuEntry, InCommand, InExtensionHook, InLabelOverride, InToolTipOverride, InIconOverride));
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBuilder::AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
	const FSlateIcon& InIcon, const FUIAction& UIAction, FName InExtensionHook,
	const EUserInterfaceActionType::Type UserInterfaceActionType)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	AddBlock(MakeActionBlock(
		EMultiBlockType::MenuEntry, UIAction, InExtensionHook, InLabel, InToolTip, InIcon, UserInterfaceActionType));
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBuilder::AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip,
	const FMenuExtensionDelegate& InSubMenu, FName InExtensionHook)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// A sub-menu is a MenuEntry with an empty action and a bound MenuContentGenerator, which
	// MakeBlockContentWidget renders as a combo button. The builder's extender is passed on so the
	// sub-menu can run the same extensions when it is built.
	TSharedRef<FMultiBlock> Block = MakeActionBlock(EMultiBlockType::MenuEntry, FUIAction(), InExtensionHook,
		InMenuLabel, InToolTip, FSlateIcon(), EUserInterfaceActionType::Button);
	Block->CommandList = GetTopCommandList();
	Block->MenuContentGenerator = InSubMenu;
	Block->MenuExtender = Extender;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBuilder::AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip,
	const FNewMenuDelegate& InSubMenu, const bool bInOpenSubMenuOnClick, const FSlateIcon& InIcon,
	const bool bInShouldCloseWindowAfterMenuSelection, FName InExtensionHook, FName InTutorialHighlightName)
{
	(void)InTutorialHighlightName;
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	TSharedRef<FMultiBlock> Block = MakeActionBlock(EMultiBlockType::MenuEntry, FUIAction(), InExtensionHook,
		InMenuLabel, InToolTip, InIcon, EUserInterfaceActionType::Button);
	Block->CommandList = GetTopCommandList();
	Block->MenuContentGenerator = InSubMenu;
	Block->MenuExtender = Extender;
	// This overload also records whether a click opens the sub-menu and whether a selection in it
	// closes the window.
	Block->bOpenSubMenuOnClick = bInOpenSubMenuOnClick;
	Block->bShouldCloseWindowAfterMenuSelection = bInShouldCloseWindowAfterMenuSelection;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBuilder::ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	// Passing *this as an FMenuBuilder selects the Apply overload that runs only
	// FMenuExtensionDelegate extensions.
	Extender->Apply(InExtensionHook, HookPosition, *this);
}

FMenuBarBuilder::FMenuBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender)
	: FMultiBoxBuilder(EMultiBoxType::MenuBar, InCommandList, MoveTemp(InExtender))
{
}

void FMenuBarBuilder::AddPullDownMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip,
	const FMenuExtensionDelegate& InPullDownMenu, FName InExtensionHook)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	TSharedRef<FMultiBlock> Block = MakeActionBlock(EMultiBlockType::MenuEntry, FUIAction(), InExtensionHook,
		InMenuLabel, InToolTip, FSlateIcon(), EUserInterfaceActionType::Button);
	// The block is made as a MenuEntry and then retyped to ToolBarComboButton. The widget code
	// then builds a combo button whose menu comes from BuildMenuWidget.
	Block->Type = EMultiBlockType::ToolBarComboButton;
	Block->CommandList = GetTopCommandList();
	Block->MenuContentGenerator = InPullDownMenu;
	Block->MenuExtender = Extender;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBarBuilder::ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	// Selects the Apply overload that runs only FMenuBarExtensionDelegate extensions.
	Extender->Apply(InExtensionHook, HookPosition, *this);
}

FToolBarBuilder::FToolBarBuilder(
	TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender, const EMultiBoxType InType)
	: FMultiBoxBuilder(InType, InCommandList, MoveTemp(InExtender))
{
}

// Unlike menu sections, toolbar sections set no pending heading, so AddBlock inserts no Heading
// block for them.
void FToolBarBuilder::BeginSection(FName InExtensionHook)
{
	checkf(!bSectionOpen, TEXT("Toolbar section '%s' begins inside another section"), *InExtensionHook.ToString());
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	bSectionOpen = true;
	CurrentSectionExtensionHook = InExtensionHook;
	ApplyHook(InExtensionHook, EExtensionHook::First);
}

void FToolBarBuilder::EndSection()
{
	checkf(bSectionOpen, TEXT("A toolbar section ends that never began"));
	// As in the menu builder, the hook is kept for the After extensions and the state is cleared
	// first, so those extensions may open a new section.
	const FName SectionHook = CurrentSectionExtensionHook;
	bSectionOpen = false;
	CurrentSectionExtensionHook = NAME_None;
	ApplyHook(SectionHook, EExtensionHook::After);
}

void FToolBarBuilder::AddToolBarButton(const TSharedPtr<const FUICommandInfo>& InCommand, FName InExtensionHook,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	TSharedRef<FMultiBlock> Block = MakeCommandBlock(
		EMultiBlockType::ToolBarButton, InCommand, InExtensionHook, InLabelOverride, InToolTipOverride, InIconOverride);
	// Toolbar buttons go through AddStyledBlock so they pick up the style override in force when
	// they are added.
	AddStyledBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FToolBarBuilder::AddToolBarButton(const FUIAction& InAction, FName InExtensionHook,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, const EUserInterfaceActionType::Type UserInterfaceActionType)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	TSharedRef<FMultiBlock> Block = MakeActionBlock(EMultiBlockType::ToolBarButton, InAction, InExtensionHook,
		InLabelOverride, InToolTipOverride, InIconOverride, UserInterfaceActionType);
	AddStyledBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FToolBarBuilder::AddComboButton(const FUIAction& InAction, const FMenuExtensionDelegate& InMenuContentGenerator,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, bool bInSimpleComboBox, FName InTutorialHighlightName)
{
	(void)bInSimpleComboBox;
	(void)InTutorialHighlightName;
	// MakeComboBlock gives the block NAME_None as its hook, and no hooks are applied here. This
	// overload fills MenuContentGenerator, which the widget code turns into a menu through
	// BuildMenuWidget.
	TSharedRef<FMultiBlock> Block = MakeComboBlock(InAction, InLabelOverride, InToolTipOverride, InIconOverride);
	Block->MenuContentGenerator = InMenuContentGenerator;
	AddStyledBlock(Block);
}

void FToolBarBuilder::AddComboButton(const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, bool bInSimpleComboBox, FName InTutorialHighlightName)
{
	(void)bInSimpleComboBox;
	(void)InTutorialHighlightName;
	TSharedRef<FMultiBlock> Block = MakeComboBlock(InAction, InLabelOverride, InToolTipOverride, InIconOverride);
	// This overload stores a widget-returning delegate in MenuWidgetGenerator instead of a
	// menu-building delegate.
	Block->MenuWidgetGenerator = InMenuContentGenerator;
	AddStyledBlock(Block);
}

TSharedRef<FMultiBlock> FToolBarBuilder::MakeComboBlock(const FUIAction& InAction,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride)
{
	TSharedRef<FMultiBlock> Block = MakeActionBlock(EMultiBlockType::ToolBarComboButton, InAction, NAME_None,
		InLabelOverride, InToolTipOverride, InIconOverride, EUserInterfaceActionType::Button);
	// As in MakeCommandBlock, the list comes from the stack top, so a combo added by an extension
	// uses that extension's list.
	Block->CommandList = GetTopCommandList();
	return Block;
}

void FToolBarBuilder::AddStyledBlock(const TSharedRef<FMultiBlock>& Block)
{
	// The override is copied when the block is added, so a later change to CurrentStyleOverride
	// does not restyle blocks already added.
	Block->StyleOverride = CurrentStyleOverride;
	AddBlock(Block);
}

void FToolBarBuilder::ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	// Selects the Apply overload that runs only FToolBarExtensionDelegate extensions.
	Extender->Apply(InExtensionHook, HookPosition, *this);
}
