// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "Widgets/SCompoundWidget.h"

// One child drawn on a brush.
class SLATE_API SBorder : public SCompoundWidget
{
public:
	// Padding defaults to 2 on every side, whereas SBox defaults to 0.
	SLATE_BEGIN_ARGS(SBorder)
		: _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Fill)
		, _Padding(FMargin(2.0f))
		, _BorderImage(nullptr)
		, _BorderBackgroundColor(FLinearColor::White)
	{
	}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(const FSlateBrush*, BorderImage)
	SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	// Indexing ChildSlot replaces its single child, so earlier content is detached rather than
	// kept beside the new one.
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	// Returns a reference into the slot. After ClearContent it is the null widget, never an empty
	// reference.
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	// Puts the null widget in the slot instead of leaving it empty, so GetContent always has a
	// widget to return.
	void ClearContent() { ChildSlot[SNullWidget::NullWidget]; }
	// Null when the attribute is unset.
	const FSlateBrush* GetBorderImage() const { return BorderImage.Get(nullptr); }

private:
	TAttribute<const FSlateBrush*> BorderImage;
};
