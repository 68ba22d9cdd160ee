// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class SWidget;

// The engine's "is this row selected" test that rows hand to their cells.
DECLARE_DELEGATE_RetVal(bool, FIsSelected);

// A row of a list or tree, as the view sees it.
class SLATE_API ITableRow
{
public:
	virtual ~ITableRow() = default;

	virtual TSharedRef<SWidget> AsWidget() = 0;
	virtual bool IsItemExpanded() const = 0;
	virtual void ToggleExpansion() = 0;
	virtual int32 GetIndentLevel() const = 0;
	virtual bool DoesItemHaveChildren() const = 0;
	// Shift-click on the expander: expands or collapses the item and everything below it.
	virtual void Private_OnExpanderArrowShiftClicked() = 0;
};
