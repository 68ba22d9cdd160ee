#include "CanvasTypes.h"

namespace
{
// The height of a line of the engine's small font, which the stand-in pretends to draw with.
constexpr int32 LineHeight = 16;
}

void FCanvasTextItem::Draw(FCanvas* InCanvas)
{
	InCanvas->RecordText(FCanvasRecordedText{Position, Text.ToString(), SetColor, !ShadowOffset.IsZero()});
}

int32 FCanvas::DrawShadowedString(
	float StartX, float StartY, const TCHAR* Text, const UFont* Font, const FLinearColor& Color)
{
	(void)Font;
	RecordText(FCanvasRecordedText{FVector2D(StartX, StartY), FString(Text), Color, true});
	return LineHeight;
}
