// Copyright ZEV. All Rights Reserved.

#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
// Icon and label side by side, as entries and buttons show them.
TSharedRef<SWidget> MakeEntryContent(const TSharedRef<const FMultiBlock>& Block)
{
	TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
	const FSlateIcon Icon = Block->GetIcon();
	// The icon slot is added only when the block has an icon. The label is read through a lambda,
	// so later label changes show without rebuilding the widget.
	if (Icon.IsSet())
	{
		Row->AddSlot().AutoWidth()[SNew(SImage).Image(Icon.GetIcon())];
	}
	Row->AddSlot().AutoWidth()[SNew(STextBlock).Text_Lambda([Block]() {
		return Block->GetLabel();
	})];
	return Row;
}

TSharedRef<SWidget> MakeBlockContentWidget(const TSharedRef<const FMultiBlock>& Block)
{
	// The tag is the block's extension hook, or the command name when there is no hook. For
	// example, an entry added with NAME_None for a command named Save is tagged Save. Action
	// blocks with no hook get NAME_None.
	const FName Tag = Block->ExtensionHook.IsNone() && Block->Command.IsValid() ? Block->Command->GetCommandName()
																				: Block->ExtensionHook;
	// The tooltip and enabled state are evaluated on every query, so they follow the block's
	// current state.
	const TAttribute<FText> ToolTip = TAttribute<FText>::Create([Block]() {
		return Block->GetToolTip();
	});
	const TAttribute<bool> Enabled = TAttribute<bool>::Create([Block]() {
		return Block->IsEnabled();
	});
	switch (Block->Type)
	{
		case EMultiBlockType::Heading:
			// The heading label is read once here, so a later change to its attribute does not
			// show in this widget.
			return SNew(STextBlock).Tag(Tag).Text(Block->GetLabel());
		case EMultiBlockType::Separator:
		case EMultiBlockType::ToolBarSeparator:
			return SNew(SSpacer).Tag(Tag);
		case EMultiBlockType::ToolBarComboButton:
			return SNew(SComboButton)
				.Tag(Tag)
				.ToolTipText(ToolTip)
				.OnGetMenuContent_Lambda([Block]() {
					return Block->BuildMenuWidget();
				})
				.ButtonContent()[MakeEntryContent(Block)];
		// A MenuEntry without a bound generator falls through to the check box or button below.
		case EMultiBlockType::MenuEntry:
			// A sub-menu entry opens its menu as a combo button does.
			if (Block->MenuContentGenerator.IsBound())
			{
				return SNew(SComboButton)
					.Tag(Tag)
					.ToolTipText(ToolTip)
					.OnGetMenuContent_Lambda([Block]() {
						// The menu is built afresh each time the combo opens. A null result shows
						// the null widget.
						TSharedPtr<FMultiBox> Menu = Block->BuildMenu();
						return Menu.IsValid() ? Menu->MakeWidget() : SNullWidget::NullWidget;
					})
					.ButtonContent()[MakeEntryContent(Block)];
			}
			break;
		default:
			break;
	}
	// Check, toggle and radio actions render as a check box, and every other action as a plain
	// button.
	const bool bShowsCheck = Block->UserInterfaceActionType == EUserInterfaceActionType::Check ||
		Block->UserInterfaceActionType == EUserInterfaceActionType::ToggleButton ||
		Block->UserInterfaceActionType == EUserInterfaceActionType::RadioButton;
	if (bShowsCheck)
	{
		return SNew(SCheckBox)
			.Tag(Tag)
			.ToolTipText(ToolTip)
			.IsEnabled(Enabled)
			.IsChecked_Lambda([Block]() {
				return Block->GetCheckState();
			})
			.OnCheckStateChanged_Lambda([Block](ECheckBoxState) {
				Block->Click();
			})[MakeEntryContent(Block)];
	}
	return SNew(SButton).Tag(Tag).ToolTipText(ToolTip).IsEnabled(Enabled).OnClicked_Lambda([Block]() {
		Block->Click();
		return FReply::Handled();
	})[MakeEntryContent(Block)];
}

// Entries whose action is not visible are collapsed.
TSharedRef<SWidget> MakeBlockWidget(const TSharedRef<const FMultiBlock>& Block)
{
	TSharedRef<SWidget> Widget = MakeBlockContentWidget(Block);
	// Visibility is re-evaluated on each query, so a block whose action becomes hidden collapses
	// and takes no space.
	Widget->SetVisibility(TAttribute<EVisibility>::Create([Block]() {
		return Block->IsVisible() ? EVisibility::Visible : EVisibility::Collapsed;
	}));
	return Widget;
}
}

TSharedRef<SWidget> FMultiBox::MakeWidget() const
{
	// Menus stack their blocks vertically. Menu bars and toolbars lay them out in a row, each slot
	// sized to its content.
	if (Type == EMultiBoxType::Menu)
	{
		TSharedRef<SVerticalBox> Column = SNew(SVerticalBox);
		for (const TSharedRef<const FMultiBlock>& Block : Blocks)
		{
			Column->AddSlot().AutoHeight()[MakeBlockWidget(Block)];
		}
		return Column;
	}
	TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox);
	for (const TSharedRef<const FMultiBlock>& Block : Blocks)
	{
		Row->AddSlot().AutoWidth()[MakeBlockWidget(Block)];
	}
	return Row;
}
