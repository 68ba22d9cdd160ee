// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Views/ITypedTableView.h"
#include "InputCoreTypes.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

// A tree of items (shared pointers): the roots come from the items source and the children of an
// item from OnGetChildren. Each shown item gets a row from OnGenerateRow; the children of an item
// are shown while it is expanded. Selection, expansion and the rows follow the engine's tree view:
// a click selects one item, Ctrl-click toggles one, Shift-click selects a range of shown items, a
// right click selects the item when it was not selected and opens the context menu, Up and Down
// move the selection and Left and Right collapse and expand. When the rows are made again, items
// that are no longer in the tree leave the selection and the expansion (a selection change
// signalled as Direct).
template <typename ItemType>
class STreeView : public STableViewBase, public ITypedTableView<ItemType>
{
public:
	typedef typename TSlateDelegates<ItemType>::FOnGenerateRow FOnGenerateRow;
	typedef typename TSlateDelegates<ItemType>::FOnGetChildren FOnGetChildren;
	typedef typename TSlateDelegates<ItemType>::FOnSelectionChanged FOnSelectionChanged;
	typedef typename TSlateDelegates<ItemType>::FOnMouseButtonDoubleClick FOnMouseButtonDoubleClick;
	typedef typename TSlateDelegates<ItemType>::FOnExpansionChanged FOnExpansionChanged;
	typedef typename TSlateDelegates<ItemType>::FOnSetExpansionRecursive FOnSetExpansionRecursive;

	// Defaults are multi-selection, a row height of 16 and no parent highlighting. There is no
	// default items source, and Construct stops without one.
	SLATE_BEGIN_ARGS(STreeView)
		: _TreeItemsSource(nullptr)
		, _SelectionMode(ESelectionMode::Multi)
		, _ItemHeight(16.0f)
		, _HighlightParentNodesForSelection(false)
	{
	}
	// Read through the pointer at each regeneration. The array must therefore outlive the view,
	// and changes to it show only after a refresh.
	SLATE_ARGUMENT(const TArray<ItemType>*, TreeItemsSource)
	SLATE_EVENT(FOnGenerateRow, OnGenerateRow)
	SLATE_EVENT(FOnGetChildren, OnGetChildren)
	SLATE_EVENT(FOnContextMenuOpening, OnContextMenuOpening)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnMouseButtonDoubleClick, OnMouseButtonDoubleClick)
	SLATE_EVENT(FOnExpansionChanged, OnExpansionChanged)
	SLATE_EVENT(FOnSetExpansionRecursive, OnSetExpansionRecursive)
	SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
	SLATE_ARGUMENT(TSharedPtr<SHeaderRow>, HeaderRow)
	SLATE_ATTRIBUTE(float, ItemHeight)
	SLATE_ARGUMENT(bool, HighlightParentNodesForSelection)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		checkf(InArgs._TreeItemsSource != nullptr, TEXT("A tree view needs an items source"));
		checkf(InArgs._OnGenerateRow.IsBound(), TEXT("A tree view needs OnGenerateRow"));
		checkf(InArgs._OnGetChildren.IsBound(), TEXT("A tree view needs OnGetChildren"));
		TreeItemsSource = InArgs._TreeItemsSource;
		OnGenerateRow = InArgs._OnGenerateRow;
		OnGetChildren = InArgs._OnGetChildren;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnDoubleClick = InArgs._OnMouseButtonDoubleClick;
		OnExpansionChanged = InArgs._OnExpansionChanged;
		OnSetExpansionRecursive = InArgs._OnSetExpansionRecursive;
		SelectionMode = InArgs._SelectionMode;
		bHighlightParentNodesForSelection = InArgs._HighlightParentNodesForSelection;
		// ItemHeight is read once here; a bound attribute is not followed afterwards.
		// SelectionMode, by contrast, stays an attribute and is read on each use.
		ConstructBase(InArgs._HeaderRow, InArgs._OnContextMenuOpening, InArgs._ItemHeight.Get(16.0f));
	}

	void RequestTreeRefresh() { RequestListRefresh(); }

	// Selection ----------------------------------------------------------------------------------

	void SetItemSelection(const ItemType& InItem, bool bSelected, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (Private_GetSelectionMode() == ESelectionMode::None)
		{
			return;
		}
		// Only non-Direct changes move the keyboard selector and the range start. A Direct
		// selection from code therefore leaves arrow keys and Shift-click anchored where the user
		// last selected.
		Private_SetItemSelection(InItem, bSelected, SelectInfo != ESelectInfo::Direct);
		Private_SignalSelectionChanged(SelectInfo);
	}
	void SetSelection(const ItemType& InItem, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (Private_GetSelectionMode() == ESelectionMode::None)
		{
			return;
		}
		Private_ClearSelection();
		Private_SetItemSelection(InItem, true, SelectInfo != ESelectInfo::Direct);
		// Signals even when InItem was already the only item selected.
		Private_SignalSelectionChanged(SelectInfo);
	}
	// Signals a Direct change when something was selected.
	void ClearSelection()
	{
		if (Private_GetSelectionMode() == ESelectionMode::None || SelectedItems.Num() == 0)
		{
			return;
		}
		Private_ClearSelection();
		Private_SignalSelectionChanged(ESelectInfo::Direct);
	}
	// The selected items, in the order they were selected.
	TArray<ItemType> GetSelectedItems() const { return SelectedItems; }
	int32 GetNumItemsSelected() const { return SelectedItems.Num(); }
	// A linear search that compares items with ItemType's ==. For shared pointers, this compares
	// the pointers.
	bool IsItemSelected(const ItemType& InItem) const { return SelectedItems.Contains(InItem); }

	// Expansion ----------------------------------------------------------------------------------

	void SetItemExpansion(const ItemType& InItem, bool bShouldExpandItem)
	{
		Private_SetItemExpansion(InItem, bShouldExpandItem);
	}
	bool IsItemExpanded(const ItemType& InItem) const { return Private_IsItemExpanded(InItem); }

	// Headless, nothing scrolls; the request is kept until the rows are made again.
	void RequestScrollIntoView(const ItemType& InItem)
	{
		// Overwrites any earlier request. ReGenerateItems clears the request when the rows are
		// made.
		ItemToScrollIntoView = InItem;
		RequestListRefresh();
	}

	// What rows ask ------------------------------------------------------------------------------

	const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const override
	{
		// Matches by row object, not by item. Every regeneration asks OnGenerateRow again, so a
		// row kept from an earlier regeneration is found only if OnGenerateRow returned that same
		// row again.
		for (const FRowInfo& Info : RowInfos)
		{
			if (Info.Row.Get() == TheWidget)
			{
				return &Info.Item;
			}
		}
		return nullptr;
	}
	bool Private_IsItemSelected(const ItemType& TheItem) const override { return SelectedItems.Contains(TheItem); }
	bool Private_IsItemHighlighted(const ItemType& TheItem) const override
	{
		if (!bHighlightParentNodesForSelection)
		{
			return false;
		}
		// Walks up from each selected item through the parent links of the last regeneration.
		// Example: with A > B > C and only C selected, A and B are highlighted and C is not.
		for (const ItemType& Selected : SelectedItems)
		{
			for (const ItemType* Parent = FindParent(Selected); Parent != nullptr; Parent = FindParent(*Parent))
			{
				if (*Parent == TheItem)
				{
					return true;
				}
			}
		}
		return false;
	}
	bool Private_IsItemExpanded(const ItemType& TheItem) const override { return ExpandedItems.Contains(TheItem); }
	void Private_SetItemExpansion(ItemType TheItem, bool bShouldBeExpanded) override
	{
		const bool bWasExpanded = ExpandedItems.Contains(TheItem);
		// Returns without doing anything when the item is already in the asked state, so
		// OnExpansionChanged fires only on real changes.
		if (bWasExpanded == bShouldBeExpanded)
		{
			return;
		}
		if (bShouldBeExpanded)
		{
			ExpandedItems.Add(TheItem);
		}
		else
		{
			ExpandedItems.Remove(TheItem);
		}
		OnExpansionChanged.ExecuteIfBound(TheItem, bShouldBeExpanded);
		// IsItemExpanded reflects the change at once, but the shown rows and their depths stay as
		// they were until the next tick.
		RequestListRefresh();
	}
	void Private_OnExpanderArrowShiftClicked(ItemType TheItem, bool bShouldBeExpanded) override
	{
		// A bound recursive handler replaces the view's own change entirely. Expansion changes
		// only through the handler's calls, and that includes this item.
		if (OnSetExpansionRecursive.IsBound())
		{
			OnSetExpansionRecursive.Execute(TheItem, bShouldBeExpanded);
		}
		else
		{
			Private_SetItemExpansion(TheItem, bShouldBeExpanded);
		}
	}
	bool Private_DoesItemHaveChildren(const ItemType& TheItem) const override
	{
		TArray<ItemType> Children;
		// Runs OnGetChildren on every query, for example each time a row reports its readable
		// states.
		OnGetChildren.Execute(TheItem, Children);
		return Children.Num() > 0;
	}
	int32 Private_GetNestingDepth(const ItemType& TheItem) const override
	{
		// Returns the depth of the first shown row with this item. An item that is not shown, such
		// as a child of a collapsed parent, gets 0.
		for (const FRowInfo& Info : RowInfos)
		{
			if (Info.Item == TheItem)
			{
				return Info.Depth;
			}
		}
		return 0;
	}
	ESelectionMode::Type Private_GetSelectionMode() const override { return SelectionMode.Get(ESelectionMode::Multi); }
	void Private_SetItemSelection(ItemType TheItem, bool bShouldBeSelected, bool bWasUserDirected = false) override
	{
		const ESelectionMode::Type Mode = Private_GetSelectionMode();
		if (Mode == ESelectionMode::None)
		{
			return;
		}
		if (bShouldBeSelected)
		{
			// Single and SingleToggle keep at most one item, so selecting replaces whatever was
			// selected before.
			if (Mode != ESelectionMode::Multi)
			{
				SelectedItems.Reset();
			}
			// AddUnique keeps the order of first selection and adds no duplicates.
			SelectedItems.AddUnique(TheItem);
		}
		else
		{
			SelectedItems.Remove(TheItem);
		}
		// Only user-directed calls move the anchors. A Ctrl-click that deselects an item also
		// moves them to that item.
		if (bWasUserDirected)
		{
			SelectorItem = TheItem;
			RangeSelectionStart = TheItem;
		}
	}
	void Private_ClearSelection() override { SelectedItems.Reset(); }
	// Selects the shown items from where the last user-directed selection started to the given one.
	void Private_SelectRangeFromCurrentTo(ItemType InRangeSelectionEnd) override
	{
		if (Private_GetSelectionMode() == ESelectionMode::None)
		{
			return;
		}
		const int32 EndIndex = IndexOfShown(InRangeSelectionEnd);
		// An end item that is not shown changes nothing.
		if (EndIndex == INDEX_NONE)
		{
			return;
		}
		// In the single modes, only the end item is selected, and both anchors move to it.
		if (Private_GetSelectionMode() != ESelectionMode::Multi)
		{
			Private_SetItemSelection(InRangeSelectionEnd, true, true);
			return;
		}
		// Falls back to the first shown row when there is no anchor or the anchor is no longer
		// shown. Example: an anchor at shown index 4 and an end at index 1 add indices 1 to 4 to
		// whatever is already selected.
		int32 StartIndex = RangeSelectionStart.IsValid() ? IndexOfShown(RangeSelectionStart) : 0;
		StartIndex = StartIndex == INDEX_NONE ? 0 : StartIndex;
		const int32 First = FMath::Min(StartIndex, EndIndex);
		const int32 Last = FMath::Max(StartIndex, EndIndex);
		for (int32 Index = First; Index <= Last; ++Index)
		{
			SelectedItems.AddUnique(RowInfos[Index].Item);
		}
		// Only the selector moves and the range start stays, so a second Shift-click ranges from
		// the same anchor.
		SelectorItem = InRangeSelectionEnd;
	}
	void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) override
	{
		if (Private_GetSelectionMode() == ESelectionMode::None)
		{
			return;
		}
		// The handler gets the first item in the selection, which is the oldest one. When nothing
		// is selected it gets a default-constructed item, null for shared pointers.
		const ItemType Selected = SelectedItems.Num() > 0 ? SelectedItems[0] : ItemType();
		OnSelectionChanged.ExecuteIfBound(Selected, SelectInfo);
	}
	void Private_OnItemRightClicked(ItemType TheItem, const FPointerEvent&) override
	{
		(void)TheItem;
		// The clicked item is not used here. The menu comes from the view's owner, and the row's
		// button-down handler has already settled the selection.
		SummonContextMenu();
	}

protected:
	TArray<TSharedRef<ITableRow>> ReGenerateItems() override
	{
		TArray<ItemType> Reachable;
		// First pass: walks the whole tree, collapsed parts included, to learn every item and its
		// parent. ParentLinks is rebuilt from scratch on every regeneration.
		ParentLinks.Reset();
		for (const ItemType& Root : *TreeItemsSource)
		{
			CollectReachable(Root, ItemType(), Reachable);
		}
		// Drops the expansion and selection of items that are no longer reachable. Example: with
		// {A, B} selected and B removed from its parent's children, the selection becomes {A} and
		// a Direct change is signalled.
		ExpandedItems.RemoveAll([&Reachable](const ItemType& Item) {
			return !Reachable.Contains(Item);
		});
		const int32 NumSelectedBefore = SelectedItems.Num();
		SelectedItems.RemoveAll([&Reachable](const ItemType& Item) {
			return !Reachable.Contains(Item);
		});
		if (SelectorItem.IsValid() && !Reachable.Contains(SelectorItem))
		{
			SelectorItem.Reset();
		}
		if (RangeSelectionStart.IsValid() && !Reachable.Contains(RangeSelectionStart))
		{
			RangeSelectionStart.Reset();
		}
		ItemToScrollIntoView.Reset();

		// Second pass: only roots and the children of expanded items get rows, depth first. This
		// makes RowInfos order the shown order that indices, navigation and range selection rely
		// on.
		RowInfos.Reset();
		for (const ItemType& Root : *TreeItemsSource)
		{
			GenerateRows(Root, 0);
		}
		TArray<TSharedRef<ITableRow>> Rows;
		for (const FRowInfo& Info : RowInfos)
		{
			Rows.Add(Info.Row.ToSharedRef());
		}
		// Only removal can have changed the selection here, so comparing the counts is enough. The
		// signal is sent after the new rows are recorded.
		if (SelectedItems.Num() != NumSelectedBefore)
		{
			Private_SignalSelectionChanged(ESelectInfo::Direct);
		}
		return Rows;
	}

	bool NavigateByKey(const FKeyEvent& InKeyEvent) override
	{
		const FKey Key = InKeyEvent.GetKey();
		// Navigation starts from the selector. When there is none, or it is not shown, Up and Down
		// both go to the first row.
		const int32 Current = SelectorItem.IsValid() ? IndexOfShown(SelectorItem) : INDEX_NONE;
		if (Key == EKeys::Up || Key == EKeys::Down)
		{
			if (RowInfos.Num() == 0)
			{
				return false;
			}
			const int32 Step = Key == EKeys::Up ? -1 : 1;
			// Clamped at the ends, and the selection is signalled anyway. Example: with 3 rows and
			// the selector at index 2, Down reselects index 2.
			const int32 Next = Current == INDEX_NONE ? 0 : FMath::Clamp(Current + Step, 0, RowInfos.Num() - 1);
			Private_ClearSelection();
			Private_SetItemSelection(RowInfos[Next].Item, true, true);
			Private_SignalSelectionChanged(ESelectInfo::OnNavigation);
			return true;
		}
		// Left and Right act only on the selector's row. Right on an expanded item, or Left on a
		// collapsed one, changes nothing but still reports the key as used.
		if ((Key == EKeys::Left || Key == EKeys::Right) && Current != INDEX_NONE)
		{
			Private_SetItemExpansion(RowInfos[Current].Item, Key == EKeys::Right);
			return true;
		}
		return false;
	}

private:
	// One shown row: its item, its depth (0 for roots) and the row that OnGenerateRow made for it.
	struct FRowInfo
	{
		ItemType Item;
		int32 Depth = 0;
		TSharedPtr<ITableRow> Row;
	};

	void CollectReachable(const ItemType& Item, const ItemType& Parent, TArray<ItemType>& OutReachable)
	{
		checkf(Item.IsValid(), TEXT("A tree view holds a null item"));
		// A null item, or one reached twice through two parents or a cycle, stops here.
		// OutReachable spans all roots, so the rule holds across the whole tree.
		checkf(!OutReachable.Contains(Item), TEXT("A tree view reached the same item twice"));
		OutReachable.Add(Item);
		// Roots are linked to a null parent, which FindParent turns into nullptr.
		ParentLinks.Add(TPair<ItemType, ItemType>(Item, Parent));
		TArray<ItemType> Children;
		OnGetChildren.Execute(Item, Children);
		for (const ItemType& Child : Children)
		{
			CollectReachable(Child, Item, OutReachable);
		}
	}

	void GenerateRows(const ItemType& Item, int32 Depth)
	{
		// Recorded before OnGenerateRow runs. While a row is being built, Private_GetNestingDepth
		// already finds its item's depth, but Private_ItemFromWidget does not yet find the row.
		FRowInfo& Info = RowInfos.AddDefaulted_GetRef();
		Info.Item = Item;
		Info.Depth = Depth;
		const TSharedRef<ITableRow> Row = OnGenerateRow.Execute(Item, SharedThis(this));
		RowInfos[RowInfos.Num() - 1].Row = Row;
		if (ExpandedItems.Contains(Item))
		{
			TArray<ItemType> Children;
			OnGetChildren.Execute(Item, Children);
			for (const ItemType& Child : Children)
			{
				GenerateRows(Child, Depth + 1);
			}
		}
	}

	// Returns the index of the first match in shown order, or INDEX_NONE when the item has no row,
	// for example under a collapsed parent.
	int32 IndexOfShown(const ItemType& Item) const
	{
		for (int32 Index = 0; Index < RowInfos.Num(); ++Index)
		{
			if (RowInfos[Index].Item == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// Uses the links from the last regeneration, so an item added since then has no parent until
	// the rows are made again.
	const ItemType* FindParent(const ItemType& Item) const
	{
		for (const TPair<ItemType, ItemType>& Link : ParentLinks)
		{
			if (Link.Key == Item)
			{
				return Link.Value.IsValid() ? &Link.Value : nullptr;
			}
		}
		return nullptr;
	}

	const TArray<ItemType>* TreeItemsSource = nullptr;
	FOnGenerateRow OnGenerateRow;
	FOnGetChildren OnGetChildren;
	FOnSelectionChanged OnSelectionChanged;
	FOnMouseButtonDoubleClick OnDoubleClick;
	FOnExpansionChanged OnExpansionChanged;
	FOnSetExpansionRecursive OnSetExpansionRecursive;
	TAttribute<ESelectionMode::Type> SelectionMode;
	bool bHighlightParentNodesForSelection = false;

	// Items in the order they were selected. The list may hold items that are not shown, but after
	// each regeneration it holds only items reachable from the roots.
	TArray<ItemType> SelectedItems;
	TArray<ItemType> ExpandedItems;
	// The keyboard anchor: the last user-directed selected item or range end. It is null when
	// there is none, or after that item leaves the tree.
	ItemType SelectorItem;
	// Where Shift-click ranges start. Only user-directed single selection moves it.
	ItemType RangeSelectionStart;
	ItemType ItemToScrollIntoView;
	// Rebuilt at each regeneration in shown order; an index into it is a shown-row position.
	TArray<FRowInfo> RowInfos;
	TArray<TPair<ItemType, ItemType>> ParentLinks;
};
