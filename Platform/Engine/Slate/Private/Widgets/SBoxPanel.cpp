// Copyright ZEV. All Rights Reserved.

#include "Widgets/SBoxPanel.h"

SBoxPanel::SBoxPanel()
	: Children(*this)
{
}

int32 SBoxPanel::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	// Only the first slot holding that widget is removed. The method returns that slot's old
	// index, or INDEX_NONE when no slot matches.
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children.GetChildAt(Index) == SlotWidget)
		{
			Children.RemoveAt(Index);
			return Index;
		}
	}
	return INDEX_NONE;
}

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	for (const FSlotArguments& Slot : InArgs._Slots)
	{
		// Slots are added in the order they were declared.
		AddSlotFromArguments(Slot);
	}
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	for (const FSlotArguments& Slot : InArgs._Slots)
	{
		AddSlotFromArguments(Slot);
	}
}
