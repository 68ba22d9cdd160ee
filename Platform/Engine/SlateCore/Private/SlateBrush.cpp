// Copyright ZEV. All Rights Reserved.

#include "Brushes/SlateImageBrush.h"
#include "Brushes/SlateNoResource.h"

// The defaulted constructor takes each field's default from the class declaration.
FSlateBrush::FSlateBrush() = default;

// Stores the arguments as given; the renderer later reads the resource name as the path of the
// image file to load, and skips the brush when the draw type is NoDrawType or the name is None.
FSlateBrush::FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FVector2f& InImageSize,
	const FLinearColor& InTint, ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType)
	: ImageSize(InImageSize)
	, TintColor(InTint)
	, DrawAs(InDrawType)
	, Tiling(InTiling)
	, ImageType(InImageType)
	, ResourceName(InResourceName)
{
}

// Fixes the draw type to Image. The image type defaults to FullColor, so a Vector type must be
// passed explicitly to mark an SVG.
FSlateImageBrush::FSlateImageBrush(const FName& InImageName, const FVector2f& InImageSize, const FLinearColor& InTint,
	ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType)
	: FSlateBrush(ESlateBrushDrawType::Image, InImageName, InImageSize, InTint, InTiling, InImageType)
{
}

// Converts the string to an FName and delegates to the FName overload, so all three overloads
// build identical brushes for the same text.
FSlateImageBrush::FSlateImageBrush(const FString& InImageName, const FVector2f& InImageSize, const FLinearColor& InTint,
	ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType)
	: FSlateImageBrush(FName(*InImageName), InImageSize, InTint, InTiling, InImageType)
{
}

FSlateImageBrush::FSlateImageBrush(const TCHAR* InImageName, const FVector2f& InImageSize, const FLinearColor& InTint,
	ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType)
	: FSlateImageBrush(FName(InImageName), InImageSize, InTint, InTiling, InImageType)
{
}

// Always tagged Vector; the renderer asserts on this type if the file exists when textures are
// reloaded.
FSlateVectorImageBrush::FSlateVectorImageBrush(const FString& InImageName, const FVector2f& InImageSize,
	const FLinearColor& InTint, ESlateBrushTileType::Type InTiling)
	: FSlateBrush(
		  ESlateBrushDrawType::Image, FName(*InImageName), InImageSize, InTint, InTiling, ESlateBrushImageType::Vector)
{
}

// NoDrawType and a None name make the renderer skip this brush, so its zero size and white tint
// are never used for drawing.
FSlateNoResource::FSlateNoResource()
	: FSlateBrush(ESlateBrushDrawType::NoDrawType, NAME_None, FVector2f(0.0f, 0.0f), FLinearColor::White,
		  ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage)
{
}
