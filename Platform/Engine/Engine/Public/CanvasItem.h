/*
 * FCanvasItem gives items a canvas draws a position, a colour and an abstract Draw.
 * FCanvasTextItem adds the text, the font, an outline flag and a shadow offset.
 */
#pragma once

#include "CoreMinimal.h"

class FCanvas;
class UFont;

// Something drawn on a canvas.
class FCanvasItem
{
public:
	explicit FCanvasItem(const FVector2D& InPosition)
		: Position(InPosition)
	{
	}
	virtual ~FCanvasItem() = default;
	virtual void Draw(FCanvas* InCanvas) = 0;

	FVector2D Position;
	FLinearColor SetColor = FLinearColor::White;
};

// A line of text drawn on a canvas.
class ENGINE_API FCanvasTextItem : public FCanvasItem
{
public:
	FCanvasTextItem(const FVector2D& InPosition, const FText& InText, const UFont* InFont, const FLinearColor& InColor)
		: FCanvasItem(InPosition)
		, Text(InText)
		, Font(InFont)
	{
		// The colour goes into the base's SetColor field, which starts as white.
		SetColor = InColor;
	}

	void Draw(FCanvas* InCanvas) override;

	FText Text;
	const UFont* Font;
	bool bOutlined = false;
	FVector2D ShadowOffset = FVector2D::ZeroVector;
};
