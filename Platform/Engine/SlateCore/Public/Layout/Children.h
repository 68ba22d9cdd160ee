// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

class SWidget;

// The children of a widget, in order.
class SLATECORE_API FChildren
{
public:
	virtual ~FChildren() = default;
	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) const = 0;
};

class SLATECORE_API FNoChildren : public FChildren
{
public:
	int32 Num() const override { return 0; }
	TSharedRef<SWidget> GetChildAt(int32 Index) const override;
};

// A place for one child widget in its owner, with the layout hints the engine's slots carry.
// Giving the slot a widget makes the owner its parent.
class SLATECORE_API FSlotBase
{
public:
	explicit FSlotBase(SWidget& InOwner);
	virtual ~FSlotBase() = default;

	FSlotBase(const FSlotBase&) = delete;
	FSlotBase& operator=(const FSlotBase&) = delete;

	void AttachWidget(const TSharedRef<SWidget>& InWidget);
	const TSharedRef<SWidget>& GetWidget() const { return Widget; }
	SWidget& GetOwnerWidget() const { return Owner; }

	FMargin SlotPadding;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;

private:
	SWidget& Owner;
	TSharedRef<SWidget> Widget;
};

// The one child of a compound widget: ChildSlot[ Content ].
class SLATECORE_API FSimpleSlot : public FSlotBase, public FChildren
{
public:
	explicit FSimpleSlot(SWidget& InOwner)
		: FSlotBase(InOwner)
	{
	}

	FSimpleSlot& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		AttachWidget(InChildWidget);
		return *this;
	}
	FSimpleSlot& Padding(const FMargin& InPadding)
	{
		SlotPadding = InPadding;
		return *this;
	}
	FSimpleSlot& HAlign(EHorizontalAlignment InHAlign)
	{
		HAlignment = InHAlign;
		return *this;
	}
	FSimpleSlot& VAlign(EVerticalAlignment InVAlign)
	{
		VAlignment = InVAlign;
		return *this;
	}

	int32 Num() const override { return 1; }
	TSharedRef<SWidget> GetChildAt(int32 Index) const override;
};

// Slots of a panel (boxes), owned by it.
template <typename SlotType>
class TPanelChildren : public FChildren
{
public:
	explicit TPanelChildren(SWidget& InOwner)
		: Owner(InOwner)
	{
	}

	SlotType& AddSlot()
	{
		Slots.Add(MakeUnique<SlotType>(Owner));
		return *Slots.Last();
	}
	void RemoveAt(int32 Index) { Slots.RemoveAt(Index); }
	void Empty() { Slots.Empty(); }
	SlotType& GetSlot(int32 Index) const { return *Slots[Index]; }

	int32 Num() const override { return Slots.Num(); }
	TSharedRef<SWidget> GetChildAt(int32 Index) const override { return Slots[Index]->GetWidget(); }

private:
	SWidget& Owner;
	TArray<TUniquePtr<SlotType>> Slots;
};
