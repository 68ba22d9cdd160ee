// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

// A grid of equally sized cells: SNew(SUniformGridPanel) + SUniformGridPanel::Slot(Column, Row)[ ... ].
// Headless, the slots keep their cell and the panel its spacing and minimum cell size; children
// are listed in the order they were added.
class SLATE_API SUniformGridPanel : public SWidget
{
public:
	// The cell a child occupies; a new slot starts at column 0, row 0.
	class SLATE_API FSlot : public FSlotBase
	{
	public:
		explicit FSlot(SWidget& InOwner)
			: FSlotBase(InOwner)
		{
		}

		int32 Column = 0;
		int32 Row = 0;
	};

	struct FSlotArguments
	{
		// Column and row are fixed up front. Alignment defaults to fill, and the widget stays the
		// null widget until operator[] sets it.
		FSlotArguments(int32 InColumn, int32 InRow)
			: Column(InColumn)
			, Row(InRow)
		{
		}
		// Returns *this so the calls chain, as in Slot(1, 0)[W].HAlign(HAlign_Center).
		FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget)
		{
			Widget = InWidget;
			return *this;
		}
		FSlotArguments& HAlign(EHorizontalAlignment InHAlign)
		{
			HAlignment = InHAlign;
			return *this;
		}
		FSlotArguments& VAlign(EVerticalAlignment InVAlign)
		{
			VAlignment = InVAlign;
			return *this;
		}

		int32 Column;
		int32 Row;
		EHorizontalAlignment HAlignment = HAlign_Fill;
		EVerticalAlignment VAlignment = VAlign_Fill;
		// The null widget as the default means a slot never given content still holds a valid
		// widget.
		TSharedRef<SWidget> Widget = SNullWidget::NullWidget;
	};

	// Returns by value; operator+ then stores a copy, so later changes to the returned object do
	// not reach the panel.
	static FSlotArguments Slot(int32 Column, int32 Row) { return FSlotArguments(Column, Row); }

	SLATE_BEGIN_ARGS(SUniformGridPanel)
		: _MinDesiredSlotWidth(0.0f)
		, _MinDesiredSlotHeight(0.0f)
	{
	}
	SLATE_ATTRIBUTE(FMargin, SlotPadding)
	SLATE_ATTRIBUTE(float, MinDesiredSlotWidth)
	SLATE_ATTRIBUTE(float, MinDesiredSlotHeight)
	TArray<FSlotArguments> _Slots;
	// Each + appends a copy in call order. For example, + Slot(1, 0) + Slot(0, 0) lists the
	// column-1 child first, whatever the cells say.
	FArguments& operator+(const FSlotArguments& InSlot)
	{
		_Slots.Add(InSlot);
		return *this;
	}
	SLATE_END_ARGS()

	SUniformGridPanel();
	void Construct(const FArguments& InArgs);

	FChildren* GetChildren() override { return &Children; }
	// Index must lie within the children's range (0 to count minus 1); the returned slot belongs
	// to Children.
	const FSlot& GetSlot(int32 Index) const { return Children.GetSlot(Index); }
	// Each of these getters reads its attribute on every call, so a bound value can differ between
	// calls.
	FMargin GetSlotPadding() const { return SlotPadding.Get(); }
	float GetMinDesiredSlotWidth() const { return MinDesiredSlotWidth.Get(); }
	float GetMinDesiredSlotHeight() const { return MinDesiredSlotHeight.Get(); }

private:
	// Owns the slots in the order they were added; a child's index is its position in that order.
	TPanelChildren<FSlot> Children;
	TAttribute<FMargin> SlotPadding;
	TAttribute<float> MinDesiredSlotWidth;
	TAttribute<float> MinDesiredSlotHeight;
};
