// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Types/SlateEnums.h"

class ITableRow;

namespace ESelectionMode
{
enum Type
{
	// Nothing can be selected.
	None,
	// One item at a time.
	Single,
	// One item at a time; clicking it again deselects it.
	SingleToggle,
	// Several items: Ctrl-click toggles one, Shift-click extends a range.
	Multi,
};
}

// What rows ask of the list or tree that made them.
template <typename ItemType>
class ITypedTableView
{
public:
	virtual ~ITypedTableView() = default;

	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const = 0;
	virtual bool Private_IsItemSelected(const ItemType& TheItem) const = 0;
	virtual bool Private_IsItemHighlighted(const ItemType& TheItem) const = 0;
	virtual bool Private_IsItemExpanded(const ItemType& TheItem) const = 0;
	virtual void Private_SetItemExpansion(ItemType TheItem, bool bShouldBeExpanded) = 0;
	virtual void Private_OnExpanderArrowShiftClicked(ItemType TheItem, bool bShouldBeExpanded) = 0;
	virtual bool Private_DoesItemHaveChildren(const ItemType& TheItem) const = 0;
	virtual int32 Private_GetNestingDepth(const ItemType& TheItem) const = 0;
	virtual ESelectionMode::Type Private_GetSelectionMode() const = 0;
	virtual void Private_SetItemSelection(ItemType TheItem, bool bShouldBeSelected, bool bWasUserDirected = false) = 0;
	virtual void Private_ClearSelection() = 0;
	virtual void Private_SelectRangeFromCurrentTo(ItemType InRangeSelectionEnd) = 0;
	virtual void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) = 0;
	virtual void Private_OnItemRightClicked(ItemType TheItem, const FPointerEvent& MouseEvent) = 0;
};
