// Copyright ZEV. All Rights Reserved.

#include "Widgets/Views/STableViewBase.h"

#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SHeaderRow.h"

SHeaderRow::SHeaderRow()
	: Labels(*this)
{
}

void SHeaderRow::Construct(const FArguments& InArgs)
{
	// Columns and label text blocks are added in argument order, one of each per column. A column
	// without an id, or with an id given earlier, stops with an assertion. The duplicate check
	// scans every earlier column.
	for (const FColumnArguments& Column : InArgs._Columns)
	{
		checkf(!Column.Column.ColumnId.IsNone(), TEXT("A header column needs an id"));
		for (const FColumn& Existing : Columns)
		{
			checkf(Existing.ColumnId != Column.Column.ColumnId, TEXT("Header column '%s' given twice"),
				*Column.Column.ColumnId.ToString());
		}
		Columns.Add(Column.Column);
		Labels.AddSlot().AttachWidget(SNew(STextBlock).Text(Column.Column.DefaultLabel));
	}
}

STableViewBase::STableViewBase()
	: PanelChildren(*this)
{
}

void STableViewBase::ConstructBase(
	const TSharedPtr<SHeaderRow>& InHeaderRow, const FOnContextMenuOpening& InOnContextMenuOpening, float InItemHeight)
{
	HeaderRow = InHeaderRow;
	OnContextMenuOpening = InOnContextMenuOpening;
	ItemHeight = InItemHeight;
	// Children are built at once so the header is present before any row exists. The rows
	// themselves are generated only at the next requested tick.
	RebuildChildren();
	RequestListRefresh();
}

// Many calls before the next tick still lead to one regeneration, because Tick clears the flag and
// regenerates once.
void STableViewBase::RequestListRefresh()
{
	bItemsNeedRefresh = true;
	FSlateApplication::Get().RequestWidgetTick(AsShared());
}

void STableViewBase::Tick(const FGeometry&, const double, const float)
{
	if (!bItemsNeedRefresh)
	{
		return;
	}
	// The flag is cleared before ReGenerateItems runs. A refresh requested during regeneration
	// therefore sets it again and schedules another tick instead of being lost.
	bItemsNeedRefresh = false;
	Rows = ReGenerateItems();
	RebuildChildren();
}

void STableViewBase::RebuildChildren()
{
	// The children are rebuilt from scratch in a fixed order: header (if any), then rows in Rows
	// order, then any open context menu last. This must rerun after any change to Rows, HeaderRow
	// or OpenContextMenu.
	PanelChildren.Empty();
	if (HeaderRow.IsValid())
	{
		PanelChildren.AddSlot().AttachWidget(HeaderRow.ToSharedRef());
	}
	for (const TSharedRef<ITableRow>& Row : Rows)
	{
		PanelChildren.AddSlot().AttachWidget(Row->AsWidget());
	}
	if (OpenContextMenu.IsValid())
	{
		PanelChildren.AddSlot().AttachWidget(OpenContextMenu.ToSharedRef());
	}
}

void STableViewBase::SummonContextMenu()
{
	// The previous menu is dropped first, so an unbound delegate or one returning null leaves no
	// menu open. The children are rebuilt either way.
	OpenContextMenu.Reset();
	if (OnContextMenuOpening.IsBound())
	{
		OpenContextMenu = OnContextMenuOpening.Execute();
	}
	RebuildChildren();
}

void STableViewBase::CloseContextMenu()
{
	// Nothing is rebuilt when no menu was open.
	if (OpenContextMenu.IsValid())
	{
		OpenContextMenu.Reset();
		RebuildChildren();
	}
}

FReply STableViewBase::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	// Escape is consumed only when a menu is open. Otherwise it, like any other key, goes to
	// NavigateByKey, and Unhandled lets the key travel on to the parents.
	if (InKeyEvent.GetKey() == EKeys::Escape && OpenContextMenu.IsValid())
	{
		CloseContextMenu();
		return FReply::Handled();
	}
	return NavigateByKey(InKeyEvent) ? FReply::Handled() : FReply::Unhandled();
}
