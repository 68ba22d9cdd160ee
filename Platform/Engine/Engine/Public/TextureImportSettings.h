#pragma once

#include "CoreMinimal.h"
#include "Engine/TextureDefines.h"

// In the engine this lives in the TextureUtilitiesCommon module; the stand-in keeps it with the
// texture classes.
namespace UE::TextureUtilitiesCommon
{
// The colour space a new texture gets: linear (false) when its compression setting stores data
// rather than colours (normal maps, masks, grayscale, HDR and float formats) or when its source
// holds floating-point texels; otherwise bSRGB, the caller's wish.
ENGINE_API bool GetDefaultSRGB(
	TextureCompressionSettings CompressionSettings, ETextureSourceFormat SourceFormat, bool bSRGB);
} // namespace UE::TextureUtilitiesCommon
