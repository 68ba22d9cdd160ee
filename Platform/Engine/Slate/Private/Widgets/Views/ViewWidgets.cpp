// Copyright ZEV. All Rights Reserved.

#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SScrollBorder.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SExpanderArrow.h"

void SExpanderArrow::Construct(const FArguments& InArgs, const TSharedPtr<ITableRow>& TableRow)
{
	(void)InArgs;
	// A null row stops with an assertion. After this, only a weak pointer to the row is kept.
	checkf(TableRow.IsValid(), TEXT("An expander arrow belongs to a row"));
	OwnerRowPtr = TableRow;
	const TWeakPtr<ITableRow> WeakRow = TableRow;
	// Hidden rather than Collapsed, so the arrow still takes its space when the item has no
	// children or the row is gone.
	SetVisibility(TAttribute<EVisibility>::Create([WeakRow]() {
		const TSharedPtr<ITableRow> Row = WeakRow.Pin();
		return Row.IsValid() && Row->DoesItemHaveChildren() ? EVisibility::Visible : EVisibility::Hidden;
	}));
}

FReply SExpanderArrow::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	const TSharedPtr<ITableRow> Row = OwnerRowPtr.Pin();
	// Only a left-button press on a live row is handled; anything else stays unhandled for the
	// parents.
	if (!Row.IsValid() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	// A Shift-click goes to the row's Private_OnExpanderArrowShiftClicked. A plain click toggles
	// only this row's expansion.
	if (MouseEvent.IsShiftDown())
	{
		Row->Private_OnExpanderArrowShiftClicked();
	}
	else
	{
		Row->ToggleExpansion();
	}
	return FReply::Handled();
}

TArray<FString> SExpanderArrow::GetReadableStates() const
{
	const TSharedPtr<ITableRow> Row = OwnerRowPtr.Pin();
	TArray<FString> States;
	// The result has exactly one entry, "expanded" or "collapsed", for an item with children. It
	// is empty for a childless item or a dead row.
	if (Row.IsValid() && Row->DoesItemHaveChildren())
	{
		States.Add(Row->IsItemExpanded() ? TEXT("expanded") : TEXT("collapsed"));
	}
	return States;
}

void SScrollBorder::Construct(const FArguments& InArgs, const TSharedRef<IScrollableWidget>& InScrollableWidget)
{
	(void)InScrollableWidget;
	ChildSlot[InArgs._Content.Widget];
}

void SSearchBox::Construct(const FArguments& InArgs)
{
	// Only the initial text, hint and the two text delegates are passed on to the editable text
	// box base.
	SEditableTextBox::Construct(SEditableTextBox::FArguments()
									.Text(InArgs._InitialText)
									.HintText(InArgs._HintText)
									.OnTextChanged(InArgs._OnTextChanged)
									.OnTextCommitted(InArgs._OnTextCommitted));
}

SOverlay::SOverlay()
	: Children(*this)
{
}

void SOverlay::Construct(const FArguments& InArgs)
{
	// Each slot argument becomes one child, appended in argument order, with its padding and
	// alignment copied.
	for (const FSlotArguments& SlotArgs : InArgs._Slots)
	{
		FOverlaySlot& NewSlot = AddSlot();
		NewSlot.SlotPadding = SlotArgs._Padding;
		NewSlot.HAlignment = SlotArgs._HAlign;
		NewSlot.VAlignment = SlotArgs._VAlign;
		NewSlot.AttachWidget(SlotArgs._Widget);
	}
}

SOverlay::FOverlaySlot& SOverlay::AddSlot()
{
	// The new slot is appended after all existing children, so later slots come after earlier ones
	// in child order.
	return Children.AddSlot();
}
