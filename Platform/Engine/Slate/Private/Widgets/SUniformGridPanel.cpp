// Copyright ZEV. All Rights Reserved.

#include "Widgets/Layout/SUniformGridPanel.h"

// Children is bound to this panel as its owner.
SUniformGridPanel::SUniformGridPanel()
	: Children(*this)
{
}

void SUniformGridPanel::Construct(const FArguments& InArgs)
{
	SlotPadding = InArgs._SlotPadding;
	MinDesiredSlotWidth = InArgs._MinDesiredSlotWidth;
	MinDesiredSlotHeight = InArgs._MinDesiredSlotHeight;
	// Each slot argument becomes one child, in argument order. Column and Row are copied as given,
	// with no check for two slots in the same cell.
	for (const FSlotArguments& Args : InArgs._Slots)
	{
		FSlot& NewSlot = Children.AddSlot();
		NewSlot.Column = Args.Column;
		NewSlot.Row = Args.Row;
		NewSlot.HAlignment = Args.HAlignment;
		NewSlot.VAlignment = Args.VAlignment;
		NewSlot.AttachWidget(Args.Widget);
	}
}
