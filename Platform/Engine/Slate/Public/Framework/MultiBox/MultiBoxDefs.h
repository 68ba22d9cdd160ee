// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "Framework/SlateDelegates.h"
#include "Misc/Attribute.h"

class FUICommandList;
class FMultiBox;
class SWidget;

enum class EMultiBoxType : uint8
{
	MenuBar,
	ToolBar,
	VerticalToolBar,
	SlimHorizontalToolBar,
	UniformToolBar,
	Menu,
	ButtonRow,
	SlimHorizontalUniformToolBar,
};

enum class EMultiBlockType : uint8
{
	None = 0,
	ButtonRow,
	EditableText,
	Heading,
	MenuEntry,
	Separator,
	ToolBarButton,
	ToolBarComboButton,
	ToolBarSeparator,
	Widget,
};

// One entry of a menu or toolbar as a builder made it: a command (run through its command list)
// or a direct action, with texts and icon, or a heading or separator.
class SLATE_API FMultiBlock
{
public:
	EMultiBlockType Type = EMultiBlockType::None;
	FName ExtensionHook;
	TSharedPtr<const FUICommandInfo> Command;
	TSharedPtr<const FUICommandList> CommandList;
	FUIAction DirectActions;
	TAttribute<FText> LabelOverride;
	TAttribute<FText> ToolTipOverride;
	TAttribute<FSlateIcon> IconOverride;
	EUserInterfaceActionType::Type UserInterfaceActionType = EUserInterfaceActionType::Button;
	// For combo buttons and pull-down menus: what builds the menu when it opens, with the
	// extender that applies to it.
	FMenuExtensionDelegate MenuContentGenerator;
	TSharedPtr<FExtender> MenuExtender;
	// For combo buttons whose menu is a widget made when it opens (instead of built entries).
	FOnGetContent MenuWidgetGenerator;
	// The style the builder was told to use for the entry (BeginStyleOverride); none by default.
	FName StyleOverride;
	// For sub-menus: whether a click opens it (else hovering does) and whether choosing an entry
	// in it closes the menus.
	bool bOpenSubMenuOnClick = false;
	bool bShouldCloseWindowAfterMenuSelection = true;

	// The label, tooltip and icon shown: the override, else the command's.
	FText GetLabel() const;
	FText GetToolTip() const;
	FSlateIcon GetIcon() const;

	// The action that a click runs: the command's mapping in its list, or the direct action.
	const FUIAction* GetAction() const;
	bool IsEnabled() const;
	// Shown unless its action says it is not visible.
	bool IsVisible() const;
	ECheckBoxState GetCheckState() const;
	// A click: runs the action if it can run. False when nothing ran.
	bool Click() const;
	// The menu of a combo button or pull-down menu, built now as when it opens; null for other entries.
	TSharedPtr<FMultiBox> BuildMenu() const;
	// The menu's widgets as when it opens: the widget generator's, else the built menu's; the null
	// widget for other entries.
	TSharedRef<SWidget> BuildMenuWidget() const;
};

// What a builder made: its entries in order.
class SLATE_API FMultiBox
{
public:
	explicit FMultiBox(EMultiBoxType InType)
		: Type(InType)
	{
	}

	EMultiBoxType GetType() const { return Type; }
	const TArray<TSharedRef<const FMultiBlock>>& GetBlocks() const { return Blocks; }
	void AddMultiBlock(TSharedRef<const FMultiBlock> Block) { Blocks.Add(MoveTemp(Block)); }

	// The entries whose shown label is the text; for tests and scripts that look for an entry.
	TArray<TSharedRef<const FMultiBlock>> FindBlocksByLabel(const FString& Label) const;
	// The menu of the combo button or pull-down menu with that label, built now as when it opens.
	TSharedPtr<FMultiBox> OpenMenu(const FString& Label) const;

	// The widgets a person would see: a column of entries for a menu, a row for the others.
	TSharedRef<SWidget> MakeWidget() const;

private:
	EMultiBoxType Type;
	TArray<TSharedRef<const FMultiBlock>> Blocks;
};
