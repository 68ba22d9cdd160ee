// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

// Layers drawn over each other, first slot at the back: SNew(SOverlay) + SOverlay::Slot()[ ... ].
class SLATE_API SOverlay : public SWidget
{
public:
	// The slot the overlay keeps for each layer once it is built. Every setter returns the slot,
	// so calls can be chained as AddSlot().Padding(...)[Widget].
	class SLATE_API FOverlaySlot : public FSlotBase
	{
	public:
		explicit FOverlaySlot(SWidget& InOwner)
			: FSlotBase(InOwner)
		{
		}
		// Attaches the widget to this slot and returns the slot, so the brackets can close a chain
		// that began with Padding or the alignments.
		FOverlaySlot& operator[](const TSharedRef<SWidget>& InWidget)
		{
			AttachWidget(InWidget);
			return *this;
		}
		FOverlaySlot& Padding(const FMargin& InPadding)
		{
			SlotPadding = InPadding;
			return *this;
		}
		FOverlaySlot& HAlign(EHorizontalAlignment InHAlign)
		{
			HAlignment = InHAlign;
			return *this;
		}
		FOverlaySlot& VAlign(EVerticalAlignment InVAlign)
		{
			VAlignment = InVAlign;
			return *this;
		}
	};

	// Collects one slot's settings in declarative form, before the overlay exists. A slot with
	// nothing set holds SNullWidget::NullWidget and fills in both directions.
	struct FSlotArguments
	{
		TSharedRef<SWidget> _Widget = SNullWidget::NullWidget;
		FMargin _Padding;
		EHorizontalAlignment _HAlign = HAlign_Fill;
		EVerticalAlignment _VAlign = VAlign_Fill;

		FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget)
		{
			_Widget = InWidget;
			return *this;
		}
		FSlotArguments& Padding(const FMargin& InPadding)
		{
			_Padding = InPadding;
			return *this;
		}
		FSlotArguments& HAlign(EHorizontalAlignment InHAlign)
		{
			_HAlign = InHAlign;
			return *this;
		}
		FSlotArguments& VAlign(EVerticalAlignment InVAlign)
		{
			_VAlign = InVAlign;
			return *this;
		}
	};

	static FSlotArguments Slot() { return FSlotArguments(); }

	SLATE_BEGIN_ARGS(SOverlay) {}
	TArray<FSlotArguments> _Slots;
	// Each + appends one slot description, so _Slots keeps the slots in the order they are
	// written.
	FArguments& operator+(const FSlotArguments& InSlot)
	{
		_Slots.Add(InSlot);
		return *this;
	}
	SLATE_END_ARGS()

	SOverlay();
	void Construct(const FArguments& InArgs);

	// A new slot on top; fill it with AddSlot()[ Widget ].
	FOverlaySlot& AddSlot();
	int32 GetNumWidgets() const { return Children.Num(); }
	// Drops every layer; GetNumWidgets then returns 0.
	void ClearChildren() { Children.Empty(); }
	FChildren* GetChildren() override { return &Children; }

private:
	// The layers as they are stored. GetNumWidgets and GetChildren both read this one container.
	TPanelChildren<FOverlaySlot> Children;
};
