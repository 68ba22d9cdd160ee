// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"

namespace ESlateBrushDrawType
{
enum Type : uint8
{
	NoDrawType,
	Box,
	Border,
	Image,
	RoundedBox,
};
}

namespace ESlateBrushTileType
{
enum Type : uint8
{
	NoTile,
	Horizontal,
	Vertical,
	Both,
};
}

namespace ESlateBrushImageType
{
enum Type : uint8
{
	NoImage,
	FullColor,
	Linear,
	Vector,
};
}

// What a widget draws: an image file (by its resource name, the file's path) at a size in Slate
// units, with a tint. The renderer reads the file; a brush never touches it.
struct SLATECORE_API FSlateBrush
{
	FSlateBrush();
	virtual ~FSlateBrush() = default;

	FVector2f ImageSize = FVector2f(32.0f, 32.0f);
	FSlateColor TintColor = FSlateColor(FLinearColor::White);
	ESlateBrushDrawType::Type DrawAs = ESlateBrushDrawType::Image;
	ESlateBrushTileType::Type Tiling = ESlateBrushTileType::NoTile;
	ESlateBrushImageType::Type ImageType = ESlateBrushImageType::NoImage;

	const FName GetResourceName() const { return ResourceName; }
	FVector2f GetImageSize() const { return ImageSize; }
	bool HasUObject() const { return false; }

protected:
	FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FVector2f& InImageSize,
		const FLinearColor& InTint, ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType);

	FName ResourceName;
};
