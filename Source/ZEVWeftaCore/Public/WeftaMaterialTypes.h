// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "WeftaEnums.h"
#include "WeftaMathTypes.h"

namespace ZevWeftaCore
{
/** Pixels of a texture. A Format of -1 or a zero Width or Height stands for no image. */
struct Image
{
	ImagePixelFormat Format = ImagePixelFormat::Rgba8;
	/** Whole numbers, carried as float. */
	float Width = 0.0f;
	float Height = 0.0f;
	/** Rows of four-channel pixels, 8 bits per channel for Rgba8, 16 for Rgba16. */
	std::vector<uint8_t> Pixels;

	bool operator==(const Image&) const = default;
};

/** One texture channel of a material. */
struct MaterialChannelData
{
	/** Key into SurfaceMesh::Images; a key that is not there means no texture. */
	int32_t ImageKey = 0;
	/** Key 1: base value of the channel; key 0: intensity, or for Opacity the alpha mode (1.0 = on). */
	std::map<int32_t, float> Values;
	/** Key 0: the colour of the BaseColor channel. */
	std::map<int32_t, Vec4> Colors;
	Transform UVTransform;

	bool operator==(const MaterialChannelData&) const = default;
};

/** A map that drives a fur parameter. */
struct FurMapSlot
{
	/** Key into SurfaceMesh::Images; -1 for no map. */
	int32_t ImageKey = -1;
	Transform UVTransform;

	bool operator==(const FurMapSlot&) const = default;
};

/** Fur parameters of one material: hair material values (Melanin to Interpolation) and strand generation. */
struct FurSettings
{
	FurMapSlot ColorMap;
	/** Multiplied with the ColorMap sample. */
	Vec4 Color;
	float Melanin = 0.0f;
	float Pheomelanin = 0.0f;
	float Glossiness = 0.0f;
	float GlossinessBoost = 0.0f;
	float Softness = 0.0f;
	bool CompensateEnergy = false;
	bool GradationColor = false;
	Vec4 MidColor;
	Vec4 TipColor;
	float MidPosition = 0.0f;
	float TipPosition = 0.0f;
	bool Interpolation = false;
	float Length = 0.0f;
	float Width = 0.0f;
	float Param1 = 0.0f;
	/** Thinning towards the tip. */
	float Taper = 0.0f;
	/** Strands per unit of area, times 100. */
	float Density = 0.0f;
	float Segments = 0.0f;
	FurMapSlot LengthMap;
	FurMapSlot WidthMap;
	FurMapSlot DensityMap;
	FurMapSlot CurlMap;
	FurMapSlot Map5;
	FurMapSlot Map6;
	FurMapSlot Map7;
	FurMapSlot Map8;
	float Param2 = 0.0f;
	Vec3 Direction;
	float CurlRadius = 0.0f;
	float CurlTurns = 0.0f;
	float LengthVariation = 0.0f;
	float WidthVariation = 0.0f;
	float Param3 = 0.0f;
	float Param4 = 0.0f;
	float CurlVariation = 0.0f;

	bool operator==(const FurSettings&) const = default;
};

/**
 * One material of a surface mesh. Every material carries the blocks of every material type
 * (fur and the type-specific tail); only the block of its own Type means anything.
 */
struct Material
{
	std::map<MaterialChannel, MaterialChannelData> Channels;
	/** Equal to the material's key in SurfaceMesh::Materials. */
	int32_t Id = 0;
	std::string Name;
	MaterialType Type = MaterialType::Matte;
	bool bOverrideBlendMode = false;
	bool bSubstance = false;
	std::string SubstanceFilePath;
	/** Preset as XML text; empty for none. */
	std::string SubstancePreset;
	Transform SubstanceUVTransform;
	FurSettings Fur;

	// Gem
	float GemRefractionIntensity = 0.0f;
	float GemAbsorption = 0.0f;
	float GemAbbe = 0.0f;
	// Glass
	float GlassRefractionIntensity = 0.0f;
	float GlassAbsorption = 0.0f;
	// Glitter
	Vec3 FlakesColor;
	float FlakesNum = 0.0f;
	float FlakesSaturationVar = 0.0f;
	// Iridescence
	Vec3 IridescenceColor1;
	Vec3 IridescenceColor2;
	Vec3 IridescenceColor3;
	Vec3 IridescenceColor4;
	Vec3 IridescenceColor5;
	float IridescenceRoughness = 0.0f;
	float IridescenceHueshift = 0.0f;
	float IridescenceWeight = 0.0f;
	// Skin
	float SSSMix = 0.0f;
	float SSSDensityScale = 0.0f;
	Vec3 SSSColor1;
	Vec3 SSSColor2;
	Vec3 SSSColor3;
	float SSSWeight1 = 0.0f;
	float SSSWeight2 = 0.0f;
	float SSSWeight3 = 0.0f;
	float SSSRadius1 = 0.0f;
	float SSSRadius2 = 0.0f;
	float SSSRadius3 = 0.0f;
	// Light
	float ColorMult = 0.0f;

	bool operator==(const Material&) const = default;
};
} // namespace ZevWeftaCore
