// Copyright ZEV. All Rights Reserved.

#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/STextBlock.h"

void SBox::Construct(const FArguments& InArgs)
{
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	// An unset Padding falls back to a default-constructed FMargin. Alignment and content go
	// straight into the single child slot.
	ChildSlot.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		.Padding(InArgs._Padding.Get(FMargin()))[InArgs._Content.Widget];
}

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImage = InArgs._BorderImage;
	// The child slot is set up the same way as in SBox; only the brush differs.
	ChildSlot.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		.Padding(InArgs._Padding.Get(FMargin()))[InArgs._Content.Widget];
}

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

// The readable text of an image is its brush's resource name. An image with no brush gives an
// empty string.
FString SImage::GetReadableText() const
{
	const FSlateBrush* Brush = GetImage();
	return Brush ? Brush->GetResourceName().ToString() : FString();
}

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	HighlightText = InArgs._HighlightText;
	// A null TextStyle stops with an assertion.
	checkf(InArgs._TextStyle, TEXT("STextBlock without a text style"));
	TextStyle = InArgs._TextStyle;
}

const FText& STextBlock::GetText() const
{
	// An unbound text attribute yields the shared empty text, so the returned reference never
	// points at a temporary.
	return BoundText.Get(FText::GetEmpty());
}
