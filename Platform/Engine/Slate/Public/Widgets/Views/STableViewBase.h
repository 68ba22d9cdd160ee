// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/IScrollableWidget.h"
#include "Widgets/SWidget.h"

class ITableRow;
class SHeaderRow;

DECLARE_DELEGATE_RetVal(TSharedPtr<SWidget>, FOnContextMenuOpening);

// What lists and trees share: the header row, the generated rows and an open context menu as
// children, in that order. Rows are generated when the view ticks after a refresh was requested,
// as the engine does before it paints; until then the view shows the rows it had.
class SLATE_API STableViewBase : public SWidget, public IScrollableWidget
{
public:
	FChildren* GetChildren() override { return &PanelChildren; }
	bool SupportsKeyboardFocus() const override { return true; }
	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

	// The rows follow the items at the next tick of the application.
	void RequestListRefresh();
	bool IsPendingRefresh() const { return bItemsNeedRefresh; }

	const TSharedPtr<SHeaderRow>& GetHeaderRow() const { return HeaderRow; }
	float GetItemHeight() const { return ItemHeight; }
	int32 GetNumGeneratedChildren() const { return Rows.Num(); }
	// The context menu the last right click opened, while it is open.
	TSharedPtr<SWidget> GetOpenContextMenu() const { return OpenContextMenu; }
	void CloseContextMenu();

protected:
	STableViewBase();

	void ConstructBase(const TSharedPtr<SHeaderRow>& InHeaderRow, const FOnContextMenuOpening& InOnContextMenuOpening,
		float InItemHeight);

	// Makes the rows for the current items; the view makes them its children.
	virtual TArray<TSharedRef<ITableRow>> ReGenerateItems() = 0;
	// Keyboard navigation within the view's items; true when the key moved something.
	virtual bool NavigateByKey(const FKeyEvent& InKeyEvent) = 0;
	// Asks the view's owner for a context menu and keeps it open as a child.
	void SummonContextMenu();

private:
	void RebuildChildren();

	TSharedPtr<SHeaderRow> HeaderRow;
	FOnContextMenuOpening OnContextMenuOpening;
	float ItemHeight = 16.0f;
	bool bItemsNeedRefresh = false;
	TArray<TSharedRef<ITableRow>> Rows;
	TSharedPtr<SWidget> OpenContextMenu;
	TPanelChildren<FSlotBase> PanelChildren;
};
