// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Views/ITypedTableView.h"
#include "InputCoreTypes.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/STableViewBase.h"

DECLARE_DELEGATE_RetVal_TwoParams(FReply, FOnDragDetected, const FGeometry&, const FPointerEvent&);

namespace ETableViewMode
{
// The kind of view a row is laid out for. Both rows built here pass Tree to ConstructChildren,
// whatever view owns them.
enum Type
{
	List,
	Tile,
	Tree,
};
}

// A row of a list or tree view, made by the view's OnGenerateRow for one item. Clicks on it select
// as the engine's rows do (see STreeView); a right click opens the view's context menu. Nothing is
// dragged headless, so OnDragDetected is kept but never runs.
template <typename ItemType>
class STableRow : public SCompoundWidget, public ITableRow
{
public:
	SLATE_BEGIN_ARGS(STableRow)
		: _Padding(FMargin(0.0f))
	{
	}
	SLATE_EVENT(FOnDragDetected, OnDragDetected)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		// ConstructInternal must run first. It ties the row to its view, and every later query on
		// the row goes through that view.
		ConstructInternal(InArgs, InOwnerTableView);
		ConstructChildren(ETableViewMode::Tree, InArgs._Padding, InArgs._Content.Widget);
	}

	void ConstructInternal(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		// The row stores only the base view, and GetView casts it back to
		// ITypedTableView<ItemType> on each call. This check stops a row of the wrong item type at
		// construction, instead of leaving a view that is always null.
		checkf(dynamic_cast<ITypedTableView<ItemType>*>(&InOwnerTableView.Get()) != nullptr,
			TEXT("A table row belongs to a view of its own item type"));
		// Held weakly, so the row does not keep its view alive. Once the view is gone, GetView
		// returns null and every query on the row answers false or 0.
		OwnerTablePtr = InOwnerTableView;
		OnDragDetected = InArgs._OnDragDetected;
	}

	// Places the row's content; rows that add around it override this.
	virtual void ConstructChildren(ETableViewMode::Type InOwnerTableMode, const TAttribute<FMargin>& InPadding,
		const TSharedRef<SWidget>& InContent)
	{
		(void)InOwnerTableMode;
		Content = InContent;
		// Padding is read once here; a bound padding attribute is not followed afterwards.
		this->ChildSlot.Padding(InPadding.Get(FMargin(0.0f)))[InContent];
	}

	// The row holds no item of its own. It asks its view which item it stands for, so a row the
	// view no longer lists answers false.
	bool IsSelected() const
	{
		const ItemType* Item = GetItem();
		return Item != nullptr && GetView()->Private_IsItemSelected(*Item);
	}
	// Selected itself, not only highlighted as a parent of a selected row: what rows hand their cells.
	bool IsSelectedExclusively() const { return IsSelected(); }
	// True only when the view highlights the item. STreeView does this for ancestors of selected
	// items when parent highlighting is on.
	bool IsHighlighted() const
	{
		const ItemType* Item = GetItem();
		return Item != nullptr && GetView()->Private_IsItemHighlighted(*Item);
	}

	// ITableRow
	TSharedRef<SWidget> AsWidget() override { return this->AsShared(); }
	bool IsItemExpanded() const override
	{
		const ItemType* Item = GetItem();
		return Item != nullptr && GetView()->Private_IsItemExpanded(*Item);
	}
	void ToggleExpansion() override
	{
		if (const ItemType* Item = GetItem())
		{
			// Reads the item's current expansion from the view and asks for the opposite. In
			// STreeView an actual change also schedules the rows to be made again at the next
			// tick.
			GetView()->Private_SetItemExpansion(*Item, !GetView()->Private_IsItemExpanded(*Item));
		}
	}
	int32 GetIndentLevel() const override
	{
		const ItemType* Item = GetItem();
		// Roots get 0, and so does a row whose item is gone. The children of an expanded root get
		// 1.
		return Item != nullptr ? GetView()->Private_GetNestingDepth(*Item) : 0;
	}
	bool DoesItemHaveChildren() const override
	{
		const ItemType* Item = GetItem();
		return Item != nullptr && GetView()->Private_DoesItemHaveChildren(*Item);
	}
	void Private_OnExpanderArrowShiftClicked() override
	{
		if (const ItemType* Item = GetItem())
		{
			// Asks for the opposite of this item's own expansion. The view applies it to the item
			// and everything below it; in STreeView the item alone changes when no recursive
			// handler is bound.
			GetView()->Private_OnExpanderArrowShiftClicked(*Item, !GetView()->Private_IsItemExpanded(*Item));
		}
	}

	// The states always come in the same order. For example, a selected, expanded item at depth 2
	// gives "selected", "expanded", "level 2".
	TArray<FString> GetReadableStates() const override
	{
		TArray<FString> States;
		if (IsSelected())
		{
			States.Add(TEXT("selected"));
		}
		if (IsHighlighted())
		{
			States.Add(TEXT("highlighted"));
		}
		if (DoesItemHaveChildren())
		{
			States.Add(IsItemExpanded() ? TEXT("expanded") : TEXT("collapsed"));
		}
		if (GetIndentLevel() > 0)
		{
			States.Add(FString::Printf(TEXT("level %d"), GetIndentLevel()));
		}
		return States;
	}

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		(void)MyGeometry;
		const ItemType* FoundItem = GetItem();
		// A row that its view no longer lists lets the click pass on.
		if (FoundItem == nullptr)
		{
			return FReply::Unhandled();
		}
		const ItemType Item = *FoundItem;
		ITypedTableView<ItemType>* View = GetView();
		// Any click that reaches a listed row closes an open context menu first, even when the
		// view has selection turned off.
		OwnerTablePtr.Pin()->CloseContextMenu();
		const ESelectionMode::Type Mode = View->Private_GetSelectionMode();
		if (Mode == ESelectionMode::None)
		{
			// With selection off, the click is still consumed.
			return FReply::Handled();
		}
		const bool bWasSelected = View->Private_IsItemSelected(Item);
		if (MouseEvent.GetEffectingButton() == EKeys::RightMouseButton)
		{
			// A right click on an item that is already selected leaves a multi-selection as it is.
			// Otherwise the right click selects only this item. The menu itself opens on button
			// up.
			if (!bWasSelected)
			{
				View->Private_ClearSelection();
				View->Private_SetItemSelection(Item, true, true);
				View->Private_SignalSelectionChanged(ESelectInfo::OnMouseClick);
			}
			return FReply::Handled();
		}
		// Ctrl toggles this one item and leaves the rest as they are. Shift replaces the selection
		// with the range from the range start to this item. In SingleToggle mode, a click on a
		// selected item deselects it. Any other click selects only this item. Example in Multi
		// mode with A selected: Ctrl-click on B gives A and B, a plain click on B gives B.
		if (Mode == ESelectionMode::Multi && MouseEvent.IsControlDown())
		{
			View->Private_SetItemSelection(Item, !bWasSelected, true);
		}
		else if (Mode == ESelectionMode::Multi && MouseEvent.IsShiftDown())
		{
			View->Private_ClearSelection();
			View->Private_SelectRangeFromCurrentTo(Item);
		}
		else if (Mode == ESelectionMode::SingleToggle && bWasSelected)
		{
			View->Private_ClearSelection();
		}
		else
		{
			View->Private_ClearSelection();
			View->Private_SetItemSelection(Item, true, true);
		}
		// Signalled on every left click in a selecting mode, even when the selection did not
		// actually change.
		View->Private_SignalSelectionChanged(ESelectInfo::OnMouseClick);
		return FReply::Handled();
	}

	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		(void)MyGeometry;
		const ItemType* FoundItem = GetItem();
		if (FoundItem == nullptr)
		{
			return FReply::Unhandled();
		}
		if (MouseEvent.GetEffectingButton() == EKeys::RightMouseButton)
		{
			// The context menu opens on release, after button down has already settled the
			// selection.
			GetView()->Private_OnItemRightClicked(*FoundItem, MouseEvent);
		}
		return FReply::Handled();
	}

protected:
	// The item this row stands for, while its view still lists the row.
	const ItemType* GetItem() const
	{
		ITypedTableView<ItemType>* View = GetView();
		// In STreeView this is a linear search of the rows made at the last regeneration. It
		// returns null when the view is gone or no longer lists this row.
		return View != nullptr ? View->Private_ItemFromWidget(this) : nullptr;
	}
	ITypedTableView<ItemType>* GetView() const
	{
		const TSharedPtr<STableViewBase> Owner = OwnerTablePtr.Pin();
		return Owner.IsValid() ? dynamic_cast<ITypedTableView<ItemType>*>(Owner.Get()) : nullptr;
	}

	TWeakPtr<STableViewBase> OwnerTablePtr;
	FOnDragDetected OnDragDetected;
	TSharedPtr<SWidget> Content;
};

// A row with one cell per column of its view's header row, made by GenerateWidgetForColumn.
template <typename ItemType>
class SMultiColumnTableRow : public STableRow<ItemType>
{
public:
	typedef typename STableRow<ItemType>::FArguments FTableRowArgs;

	void Construct(const FTableRowArgs& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		// Bypasses STableRow::Construct, so the Content slot of the arguments is ignored and the
		// cells built below take its place.
		STableRow<ItemType>::ConstructInternal(InArgs, InOwnerTableView);
		const TSharedPtr<SHeaderRow> HeaderRow = InOwnerTableView->GetHeaderRow();
		checkf(HeaderRow.IsValid(), TEXT("A multi-column row needs a view with a header row"));
		TSharedRef<SHorizontalBox> Cells = SNew(SHorizontalBox);
		// One cell per header column, in header order, each with the column's fill width. For
		// example, columns of width 2 and 1 give cells that share the row 2:1.
		for (const SHeaderRow::FColumn& Column : HeaderRow->GetColumns())
		{
			Cells->AddSlot().FillWidth(Column.FillWidth)[GenerateWidgetForColumn(Column.ColumnId)];
		}
		this->ConstructChildren(ETableViewMode::Tree, InArgs._Padding, Cells);
	}

	// Called once per column during Construct, with the column's id. In STreeView, GetItem still
	// returns null at this point, because the view records the row only after OnGenerateRow
	// returns.
	virtual TSharedRef<SWidget> GenerateWidgetForColumn(const FName& ColumnName) = 0;
};
