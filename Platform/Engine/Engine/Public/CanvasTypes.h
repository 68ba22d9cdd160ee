#pragma once

#include "CanvasItem.h"
#include "CoreMinimal.h"

class FViewport;

// One text drawn on a canvas, as the canvas recorded it.
struct FCanvasRecordedText
{
	FVector2D Position;
	FString Text;
	FLinearColor Color;
	bool bShadowed = false;
};

// What a viewport client draws over the rendered scene in one frame. The stand-in has no fonts:
// texts are recorded (GetRecordedTexts) and not rasterised into the viewport's pixels.
class ENGINE_API FCanvas
{
public:
	explicit FCanvas(FViewport* InViewport)
		: Viewport(InViewport)
	{
	}

	void DrawItem(FCanvasItem& Item) { Item.Draw(this); }
	void DrawItem(FCanvasItem& Item, const FVector2D& InPosition)
	{
		Item.Position = InPosition;
		Item.Draw(this);
	}
	// Draws a text with a shadow; returns the height of a line.
	int32 DrawShadowedString(
		float StartX, float StartY, const TCHAR* Text, const UFont* Font, const FLinearColor& Color);

	void RecordText(const FCanvasRecordedText& Text) { Texts.Add(Text); }
	const TArray<FCanvasRecordedText>& GetRecordedTexts() const { return Texts; }
	void Clear() { Texts.Reset(); }

	FViewport* GetRenderTarget() const { return Viewport; }

private:
	FViewport* Viewport;
	TArray<FCanvasRecordedText> Texts;
};
