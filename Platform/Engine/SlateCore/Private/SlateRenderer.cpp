// Copyright ZEV. All Rights Reserved.

#include "Rendering/SlateRenderer.h"

#include "IImageWrapperModule.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SlateGlobals.h"
#include "Styling/SlateStyleRegistry.h"

// Rebuilds the size table from scratch each time.
void FSlateRenderer::ReloadTextureResources()
{
	checkf(IsInGameThread(), TEXT("Texture resources are reloaded on the game thread only"));
	// Emptying first means a file that has since vanished or stopped decoding leaves no stale
	// entry behind.
	LoadedTextures.Empty();
	TArray<const FSlateBrush*> Brushes;
	// Collects brushes from every registered style set. A resource name used in two sets is loaded
	// twice, and the second load overwrites the same key.
	FSlateStyleRegistry::GetAllResources(Brushes);
	for (const FSlateBrush* Brush : Brushes)
	{
		if (Brush->DrawAs != ESlateBrushDrawType::NoDrawType && !Brush->GetResourceName().IsNone())
		{
			LoadTexture(*Brush);
		}
	}
}

// OutSize is left untouched when false is returned, so callers must check the result.
bool FSlateRenderer::GetLoadedTextureSize(const FName ResourceName, FIntPoint& OutSize) const
{
	if (const FIntPoint* Size = LoadedTextures.Find(ResourceName))
	{
		OutSize = *Size;
		return true;
	}
	return false;
}

void FSlateRenderer::LoadTexture(const FSlateBrush& Brush)
{
	// The resource name is used as the file path as it stands; no content-directory prefix is
	// added here.
	const FString Path = Brush.GetResourceName().ToString();
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Path))
	{
		UE_LOG(LogSlate, Warning, TEXT("Could not find file for Slate resource: %s"), *Path);
		return;
	}
	// The assertion comes after the read, so a missing SVG only warns, while an existing one stops
	// the program.
	checkf(Brush.ImageType != ESlateBrushImageType::Vector, TEXT("Vector images are not drawn headless: %s"), *Path);
	IImageWrapperModule& ImageWrapperModule =
		FModuleManager::LoadModuleChecked<IImageWrapperModule>(TEXT("ImageWrapper"));
	// Only PNG is accepted; any other detected format, or an unrecognised one, is skipped with a
	// warning.
	if (ImageWrapperModule.DetectImageFormat(Bytes.GetData(), Bytes.Num()) != EImageFormat::PNG)
	{
		UE_LOG(LogSlate, Warning, TEXT("Slate resource is not a PNG image: %s"), *Path);
		return;
	}
	TSharedPtr<IImageWrapper> Wrapper = ImageWrapperModule.CreateImageWrapper(EImageFormat::PNG);
	if (!Wrapper->SetCompressed(Bytes.GetData(), Bytes.Num()))
	{
		UE_LOG(LogSlate, Warning, TEXT("Slate resource could not be read: %s"), *Path);
		return;
	}
	// Only the pixel dimensions are kept, not the decoded pixels. Add replaces any earlier entry
	// for the same name.
	LoadedTextures.Add(Brush.GetResourceName(),
		FIntPoint(static_cast<int32>(Wrapper->GetWidth()), static_cast<int32>(Wrapper->GetHeight())));
}
