// Copyright ZEV. All Rights Reserved.

#include "Editor/Widgets/WeftaTree/SZEVWeftaTreeRow.h"

#include "Widgets/SBoxPanel.h"
#include "Widgets/Views/SExpanderArrow.h"

namespace UE::ZEVWeftaEditor::WeftaTree
{
const FName NameColumnId(TEXT("Name"));
}

// Stores the arguments before the base Construct, which receives OnDraggingItem as the row's drag
// handler. The checkf stops a row made without an item.
void SZEVWeftaTreeRow::Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
{
	Item = InArgs._Item;
	FilterText = InArgs._FilterText;
	OnDraggingItem = InArgs._OnDraggingItem;
	checkf(Item.IsValid(), TEXT("Item.IsValid()"));
	FSuperRowType::Construct(FSuperRowType::FTableRowArgs().OnDragDetected(OnDraggingItem), InOwnerTableView);
}

// The row's content goes on top and the item's inline editor below it. Item is held weakly, so if
// the item has expired the second slot gets SNullWidget instead.
void SZEVWeftaTreeRow::ConstructChildren(
	ETableViewMode::Type InOwnerTableMode, const TAttribute<FMargin>& InPadding, const TSharedRef<SWidget>& InContent)
{
	(void)InOwnerTableMode;
	Content = InContent;
	const TSharedPtr<IZEVWeftaTreeItem> PinnedItem = Item.Pin();
	const TSharedRef<SWidget> InlineEditWidget = PinnedItem.IsValid()
		? PinnedItem->GenerateInlineEditWidget(
			  FilterText, FIsSelected::CreateSP(this, &SZEVWeftaTreeRow::IsSelectedExclusively))
		: SNullWidget::NullWidget;
	// An unset padding attribute falls back to a zero margin.
	ChildSlot.Padding(InPadding.Get(FMargin(0.0f)))[SNew(SVerticalBox) + SVerticalBox::Slot().AutoHeight()[InContent] +
		SVerticalBox::Slot().AutoHeight()[InlineEditWidget]];
}

// Each cell pins the weak item again, so a row whose item has expired draws empty cells.
TSharedRef<SWidget> SZEVWeftaTreeRow::GenerateWidgetForColumn(const FName& ColumnName)
{
	const TSharedPtr<IZEVWeftaTreeItem> PinnedItem = Item.Pin();
	if (!PinnedItem.IsValid())
	{
		return SNullWidget::NullWidget;
	}
	const FIsSelected IsSelected = FIsSelected::CreateSP(this, &SZEVWeftaTreeRow::IsSelectedExclusively);
	// Only the Name column gets the expander arrow. Every other column id goes to the item's
	// data-column widget.
	if (ColumnName == UE::ZEVWeftaEditor::WeftaTree::NameColumnId)
	{
		TSharedPtr<SHorizontalBox> Box;
		// The expander arrow is given this row so it can indent by the row's depth and toggle its
		// expansion.
		SAssignNew(Box, SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[SNew(SExpanderArrow, SharedThis(this))];
		PinnedItem->GenerateWidgetForNameColumn(Box, FilterText, IsSelected);
		return Box.ToSharedRef();
	}
	return PinnedItem->GenerateWidgetForDataColumn(ColumnName, IsSelected);
}
