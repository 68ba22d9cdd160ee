// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateTypes.h"
#include "Widgets/SCompoundWidget.h"

// A line of text; the text attribute is read each time it is asked for.
class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock)
		: _ColorAndOpacity(FLinearColor::White)
		, _AutoWrapText(false)
		, _TextStyle(&FTextBlockStyle::GetDefault())
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(bool, AutoWrapText)
	SLATE_ATTRIBUTE(FText, HighlightText)
	// The style the text is drawn with; it must outlive the widget (style sets keep theirs).
	SLATE_ARGUMENT(const FTextBlockStyle*, TextStyle)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	const FText& GetText() const;
	void SetText(const TAttribute<FText>& InText) { BoundText = InText; }
	FString GetReadableText() const override { return GetText().ToString(); }
	FSlateColor GetColorAndOpacity() const { return ColorAndOpacity.Get(FSlateColor()); }
	// The part of the text drawn highlighted (a search text); empty for none.
	FText GetHighlightText() const { return HighlightText.Get(FText::GetEmpty()); }
	const FTextBlockStyle& GetTextStyle() const { return *TextStyle; }

private:
	TAttribute<FText> BoundText;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<FText> HighlightText;
	const FTextBlockStyle* TextStyle = &FTextBlockStyle::GetDefault();
};
