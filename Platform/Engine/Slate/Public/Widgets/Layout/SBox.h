// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

// One child with padding, alignment and size overrides (0 means no override).
class SLATE_API SBox : public SCompoundWidget
{
public:
	// Every override and minimum size defaults to 0, which this class treats as no override.
	SLATE_BEGIN_ARGS(SBox)
		: _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Fill)
		, _Padding(FMargin(0.0f))
		, _WidthOverride(0.0f)
		, _HeightOverride(0.0f)
		, _MinDesiredWidth(0.0f)
		, _MinDesiredHeight(0.0f)
	{
	}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(float, WidthOverride)
	SLATE_ATTRIBUTE(float, HeightOverride)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_ATTRIBUTE(float, MinDesiredHeight)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	// Replaces the single child held in ChildSlot.
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	// Unset and an explicit 0 both return 0 here. For example, WidthOverride(0.0f) and no
	// WidthOverride at all both mean no override, and callers cannot tell them apart.
	float GetWidthOverride() const { return WidthOverride.Get(0.0f); }
	float GetHeightOverride() const { return HeightOverride.Get(0.0f); }

private:
	// A bound attribute is evaluated on every Get, so the override can change between layouts
	// without calling a setter.
	TAttribute<float> WidthOverride;
	TAttribute<float> HeightOverride;
};
