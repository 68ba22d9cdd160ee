#pragma once

#include "CoreMinimal.h"
#include "TextureDefines.generated.h"

// The stand-in names the settings the plug-in uses and a few neighbours; the engine has more of each.

// The texture groups: a group decides, among other things, how its textures get their mips.
UENUM()
enum TextureGroup : int
{
	TEXTUREGROUP_World,
	TEXTUREGROUP_WorldNormalMap,
	TEXTUREGROUP_WorldSpecular,
	TEXTUREGROUP_Character,
	TEXTUREGROUP_CharacterNormalMap,
	TEXTUREGROUP_UI,
	TEXTUREGROUP_MAX,
};

// How the mips of a texture are made from its source.
UENUM()
enum TextureMipGenSettings : int
{
	// As the texture's group says: a full chain for the groups above.
	TMGS_FromTextureGroup,
	TMGS_SimpleAverage,
	// The top mip only.
	TMGS_NoMipmaps,
	TMGS_MAX,
};

// How a texture is compressed for rendering; it also says whether the texels are colours or data.
UENUM()
enum TextureCompressionSettings : int
{
	TC_Default,
	TC_Normalmap,
	TC_Masks,
	TC_Grayscale,
	TC_Displacementmap,
	TC_VectorDisplacementmap,
	TC_HDR,
	TC_EditorIcon,
	TC_Alpha,
	TC_DistanceFieldFont,
	TC_HDR_Compressed,
	TC_BC7,
	TC_HalfFloat,
	TC_LQ,
	TC_EncodedReflectionCapture,
	TC_SingleFloat,
	TC_HDR_F32,
	TC_MAX,
};

// The pixel layout of a texture's source.
UENUM()
enum ETextureSourceFormat : int
{
	TSF_Invalid,
	TSF_G8,
	TSF_BGRA8,
	TSF_BGRE8,
	TSF_RGBA16,
	TSF_RGBA16F,
	TSF_G16,
	TSF_RGBA32F,
	TSF_R16F,
	TSF_R32F,
	TSF_MAX,
};
