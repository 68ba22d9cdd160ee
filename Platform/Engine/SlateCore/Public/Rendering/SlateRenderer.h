// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

struct FSlateBrush;

// The headless renderer draws nothing; it keeps the textures of the registered style sets'
// brushes so that what would reach the screen can be checked.
class SLATECORE_API FSlateRenderer
{
public:
	virtual ~FSlateRenderer() = default;

	// Reads the image file of every brush of every registered style set again. A file that is
	// missing or not a PNG logs a warning on LogSlate and leaves no texture; the brush keeps its path.
	virtual void ReloadTextureResources();

	// Headless inspection: the pixel size of the texture loaded for that resource (an image path).
	bool GetLoadedTextureSize(const FName ResourceName, FIntPoint& OutSize) const;
	int32 GetNumLoadedTextures() const { return LoadedTextures.Num(); }

private:
	void LoadTexture(const FSlateBrush& Brush);

	TMap<FName, FIntPoint> LoadedTextures;
};
