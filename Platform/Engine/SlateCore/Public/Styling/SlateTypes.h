// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	Undetermined,
};

#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

// How a text block draws its text: its colour and its shadow. Fonts do not exist headless.
struct SLATECORE_API FTextBlockStyle : public FSlateWidgetStyle
{
	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }
	static const FTextBlockStyle& GetDefault();

	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor)
	{
		ColorAndOpacity = InColor;
		return *this;
	}
	FTextBlockStyle& SetShadowOffset(const FVector2D& InOffset)
	{
		ShadowOffset = InOffset;
		return *this;
	}
	FTextBlockStyle& SetShadowColorAndOpacity(const FLinearColor& InColor)
	{
		ShadowColorAndOpacity = InColor;
		return *this;
	}

	FSlateColor ColorAndOpacity = FSlateColor(FLinearColor::White);
	FVector2D ShadowOffset = FVector2D::ZeroVector;
	FLinearColor ShadowColorAndOpacity = FLinearColor::Black;
};
