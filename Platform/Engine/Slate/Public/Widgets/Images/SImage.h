// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "Widgets/SCompoundWidget.h"

// Draws a brush.
class SLATE_API SImage : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SImage)
		: _Image(nullptr)
		, _ColorAndOpacity(FLinearColor::White)
	{
	}
	// Image defaults to null, so an SImage built without it draws no brush.
	SLATE_ATTRIBUTE(const FSlateBrush*, Image)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	// Falls back to null when the attribute is unset. A bound attribute is evaluated again on
	// every call.
	const FSlateBrush* GetImage() const { return Image.Get(nullptr); }
	// Replacing the attribute drops any earlier binding or value.
	void SetImage(const TAttribute<const FSlateBrush*>& InImage) { Image = InImage; }
	FString GetReadableText() const override;
	// An attribute that was never set yields a default-constructed FSlateColor here.
	FSlateColor GetColorAndOpacity() const { return ColorAndOpacity.Get(FSlateColor()); }

private:
	TAttribute<const FSlateBrush*> Image;
	TAttribute<FSlateColor> ColorAndOpacity;
};
