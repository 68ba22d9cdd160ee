// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Framework/MultiBox/MultiBoxExtender.h"

class ISlateStyle;

// Builds a menu or toolbar entry by entry, applying its extender's extensions at the hooks of
// sections and entries. Entries of a command run through the command list on top of the stack
// when they are added.
class SLATE_API FMultiBoxBuilder
{
public:
	FMultiBoxBuilder(const EMultiBoxType InType, const TSharedPtr<const FUICommandList>& InCommandList,
		TSharedPtr<FExtender> InExtender = nullptr);
	virtual ~FMultiBoxBuilder() = default;

	void PushCommandList(const TSharedPtr<const FUICommandList>& CommandList);
	void PopCommandList();
	TSharedPtr<const FUICommandList> GetTopCommandList() const;

	void AddSeparator(FName InExtensionHook = NAME_None);

	// What was built so far.
	const TSharedRef<FMultiBox>& GetMultiBox() const { return MultiBox; }
	// The widgets of what was built (FMultiBox::MakeWidget).
	TSharedRef<SWidget> MakeWidget() const;

protected:
	void ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition);
	virtual void ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition) = 0;
	// Adds the block, first the heading of a section that has none yet.
	void AddBlock(const TSharedRef<FMultiBlock>& Block);
	TSharedRef<FMultiBlock> MakeCommandBlock(EMultiBlockType Type, const TSharedPtr<const FUICommandInfo>& Command,
		FName InExtensionHook, const TAttribute<FText>& LabelOverride, const TAttribute<FText>& ToolTipOverride,
		const TAttribute<FSlateIcon>& IconOverride) const;
	TSharedRef<FMultiBlock> MakeActionBlock(EMultiBlockType Type, const FUIAction& Action, FName InExtensionHook,
		const TAttribute<FText>& Label, const TAttribute<FText>& ToolTip, const TAttribute<FSlateIcon>& Icon,
		EUserInterfaceActionType::Type UserInterfaceActionType) const;

	TSharedPtr<FExtender> Extender;
	TSharedRef<FMultiBox> MultiBox;
	TArray<TSharedPtr<const FUICommandList>> CommandListStack;

	FName CurrentSectionExtensionHook;
	TAttribute<FText> CurrentSectionHeading;
	bool bSectionOpen = false;
	bool bSectionHeadingPending = false;
};

class SLATE_API FMenuBuilder : public FMultiBoxBuilder
{
public:
	// The style set is kept for the widgets the menu makes (null: the application's); closing only
	// this menu and not its parents is not supported.
	FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList,
		TSharedPtr<FExtender> InExtender = nullptr, const bool bInCloseSelfOnly = false,
		const ISlateStyle* InStyleSet = nullptr);

	const ISlateStyle* GetStyleSet() const { return StyleSet; }

	// A section shows its heading only once something is added to it.
	void BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText = TAttribute<FText>());
	void EndSection();

	void AddMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand, FName InExtensionHook = NAME_None,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const FSlateIcon& InIconOverride = FSlateIcon());
	void AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon,
		const FUIAction& UIAction, FName InExtensionHook = NAME_None,
		const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button);

	// An entry that opens a menu built by the delegate.
	void AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip,
		const FMenuExtensionDelegate& InSubMenu, FName InExtensionHook = NAME_None);
	// The same with the sub-menu's opening (on click, else on hover), icon and whether choosing an
	// entry in it closes the menus; the tutorial highlight name is not kept.
	void AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip,
		const FNewMenuDelegate& InSubMenu, const bool bInOpenSubMenuOnClick, const FSlateIcon& InIcon,
		const bool bInShouldCloseWindowAfterMenuSelection = true, FName InExtensionHook = NAME_None,
		FName InTutorialHighlightName = NAME_None);

	bool ShouldCloseWindowAfterMenuSelection() const { return bShouldCloseWindowAfterMenuSelection; }

private:
	void ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition) override;

	bool bShouldCloseWindowAfterMenuSelection;
	const ISlateStyle* StyleSet;
};

class SLATE_API FMenuBarBuilder : public FMultiBoxBuilder
{
public:
	FMenuBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender = nullptr);

	// A pull-down menu of the bar: its entries are built by the delegate when the menu opens.
	void AddPullDownMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip,
		const FMenuExtensionDelegate& InPullDownMenu, FName InExtensionHook = NAME_None);

private:
	void ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition) override;
};

class SLATE_API FToolBarBuilder : public FMultiBoxBuilder
{
public:
	FToolBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender = nullptr,
		const EMultiBoxType InType = EMultiBoxType::ToolBar);

	void BeginSection(FName InExtensionHook);
	void EndSection();

	void AddToolBarButton(const TSharedPtr<const FUICommandInfo>& InCommand, FName InExtensionHook = NAME_None,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>());
	void AddToolBarButton(const FUIAction& InAction, FName InExtensionHook = NAME_None,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		const EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button);
	// A button that opens a menu built by the delegate.
	void AddComboButton(const FUIAction& InAction, const FMenuExtensionDelegate& InMenuContentGenerator,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(), bool bInSimpleComboBox = false,
		FName InTutorialHighlightName = NAME_None);
	// A combo button whose menu is the widget the generator makes each time it opens.
	void AddComboButton(const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(), bool bInSimpleComboBox = false,
		FName InTutorialHighlightName = NAME_None);
	// Entries added until EndStyleOverride record the style (FMultiBlock::StyleOverride).
	void BeginStyleOverride(FName StyleOverrideName) { CurrentStyleOverride = StyleOverrideName; }
	void EndStyleOverride() { CurrentStyleOverride = NAME_None; }

private:
	void ApplyExtension(FName InExtensionHook, EExtensionHook::Position HookPosition) override;
	// A combo button's block, waiting for the generator of its menu.
	TSharedRef<FMultiBlock> MakeComboBlock(const FUIAction& InAction, const TAttribute<FText>& InLabelOverride,
		const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride);
	// Adds the block in the style override in force.
	void AddStyledBlock(const TSharedRef<FMultiBlock>& Block);

	FName CurrentStyleOverride;
};
