// Copyright ZEV. All Rights Reserved.

#include "SampleMaterials.h"

#include <cmath>
#include <string>

#include "SampleImages.h"
#include "SampleMath.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaSample
{
namespace
{
using ZevWeftaCore::FurMapSlot;
using ZevWeftaCore::FurSettings;
using ZevWeftaCore::MaterialChannel;
using ZevWeftaCore::MaterialChannelData;
using ZevWeftaCore::MaterialType;

// Keys of MaterialChannelData::Values.
constexpr int32_t IntensityKey = 0;
constexpr int32_t BaseValueKey = 1;
// Key of MaterialChannelData::Colors.
constexpr int32_t BaseColorKey = 0;

/** A material of the given type whose every type-specific block holds the design application's neutral values. */
Material MakeMaterial(int32_t Id, const std::string& Name, MaterialType Type)
{
	// Besides the neutral values, gives identity UV transforms to the substance and to all nine
	// fur map slots, so any slot a caller does not set still holds an identity transform.
	Material Result;
	Result.Id = Id;
	Result.Name = Name;
	Result.Type = Type;
	Result.SubstanceUVTransform = MakeIdentityTransform();
	Result.Fur.ColorMap.UVTransform = MakeIdentityTransform();
	// The eight fur map slots other than ColorMap, visited through pointers so each is set in
	// place.
	for (FurMapSlot* Slot : {&Result.Fur.LengthMap, &Result.Fur.WidthMap, &Result.Fur.DensityMap, &Result.Fur.CurlMap,
			 &Result.Fur.Map5, &Result.Fur.Map6, &Result.Fur.Map7, &Result.Fur.Map8})
	{
		Slot->UVTransform = MakeIdentityTransform();
	}
	Result.GemRefractionIntensity = 1.0f;
	Result.GemAbbe = 55.0f;
	Result.GlassRefractionIntensity = 1.0f;
	Result.IridescenceWeight = 1.0f;
	Result.ColorMult = 1.0f;
	return Result;
}

// ImageKey -1 is used throughout for a channel with no texture. Values and Colors default to empty
// maps, and the UV transform starts as identity for callers to override.
MaterialChannelData MakeChannel(
	int32_t ImageKey, const std::map<int32_t, float>& Values = {}, const std::map<int32_t, Vec4>& Colors = {})
{
	MaterialChannelData Result;
	Result.ImageKey = ImageKey;
	Result.Values = Values;
	Result.Colors = Colors;
	Result.UVTransform = MakeIdentityTransform();
	return Result;
}

/** A texture repeated Repeat times, shifted and turned a little, to make UV transforms visible. */
ZevWeftaCore::Transform MakeUVTransform(float Repeat, float Shift, float Degrees)
{
	const float Radians = Degrees * Pi / 180.0f;
	// The rotation is a quaternion about Z built from the half angle; for example, 90 degrees
	// gives (0, 0, 0.707, 0.707), with translation (Shift, Shift, 0) and scale (Repeat, Repeat,
	// 1).
	return MakeTransform(
		{Shift, Shift, 0.0f}, {Repeat, Repeat, 1.0f}, {0.0f, 0.0f, std::sin(Radians * 0.5f), std::cos(Radians * 0.5f)});
}

Material MakeFurMaterial()
{
	Material Result = MakeMaterial(GarmentIds::Fur, "Fox_Collar", MaterialType::Fur);
	// The base colour channel and Fur.ColorMap both sample FurColorImage.
	Result.Channels[MaterialChannel::BaseColor] =
		MakeChannel(GarmentIds::FurColorImage, {}, {{BaseColorKey, {0.55f, 0.33f, 0.18f, 1.0f}}});

	FurSettings& Fur = Result.Fur;
	Fur.ColorMap = {GarmentIds::FurColorImage, MakeUVTransform(1.0f, 0.0f, 0.0f)};
	Fur.Color = {0.9f, 0.75f, 0.6f, 1.0f};
	Fur.Melanin = 0.45f;
	Fur.Pheomelanin = 0.6f;
	Fur.Glossiness = 0.7f;
	Fur.GlossinessBoost = 0.2f;
	Fur.Softness = 0.5f;
	Fur.CompensateEnergy = true;
	Fur.GradationColor = true;
	Fur.MidColor = {0.7f, 0.5f, 0.35f, 1.0f};
	Fur.TipColor = {0.95f, 0.92f, 0.88f, 1.0f};
	Fur.MidPosition = 0.5f;
	Fur.TipPosition = 0.9f;
	Fur.Interpolation = true;
	Fur.Length = 3.0f;
	Fur.Width = 0.02f;
	Fur.Param1 = 0.5f;
	Fur.Taper = 0.8f;
	Fur.Density = 40.0f;
	Fur.Segments = 6.0f;
	// The length, width, density and curl maps all read FurDensityImage, told apart only by their
	// UV transforms.
	Fur.LengthMap = {GarmentIds::FurDensityImage, MakeUVTransform(1.0f, 0.0f, 0.0f)};
	Fur.WidthMap = {GarmentIds::FurDensityImage, MakeUVTransform(2.0f, 0.25f, 0.0f)};
	Fur.DensityMap = {GarmentIds::FurDensityImage, MakeUVTransform(1.0f, 0.0f, 45.0f)};
	Fur.CurlMap = {GarmentIds::FurDensityImage, MakeUVTransform(0.5f, 0.0f, 0.0f)};
	// Map5, Map7 and Map8 carry key -1 with identity transforms; Map6 reuses the colour image,
	// shifted by 0.5 and turned 90 degrees.
	Fur.Map5 = {-1, MakeIdentityTransform()};
	Fur.Map6 = {GarmentIds::FurColorImage, MakeUVTransform(1.0f, 0.5f, 90.0f)};
	Fur.Map7 = {-1, MakeIdentityTransform()};
	Fur.Map8 = {-1, MakeIdentityTransform()};
	Fur.Param2 = 0.25f;
	Fur.Direction = {0.0f, 0.0f, -1.0f};
	Fur.CurlRadius = 0.3f;
	Fur.CurlTurns = 2.0f;
	Fur.LengthVariation = 0.3f;
	Fur.WidthVariation = 0.2f;
	Fur.Param3 = 0.1f;
	Fur.Param4 = 0.9f;
	Fur.CurlVariation = 0.4f;
	return Result;
}
} // namespace

// Keyed by material id; each image key used here is one that BuildGarmentImages creates, apart
// from the satin specular channel.
std::map<int32_t, Material> BuildGarmentMaterials()
{
	std::map<int32_t, Material> Materials;

	Material Cotton = MakeMaterial(GarmentIds::Cotton, "Cotton_Matte", MaterialType::Matte);
	Cotton.Channels[MaterialChannel::BaseColor] =
		MakeChannel(GarmentIds::CottonImage, {}, {{BaseColorKey, {1.0f, 1.0f, 1.0f, 1.0f}}});
	// Set after MakeChannel to replace its identity transform: the base colour repeats 4 times and
	// the normal map 8 times, so the two tile differently.
	Cotton.Channels[MaterialChannel::BaseColor].UVTransform = MakeUVTransform(4.0f, 0.0f, 0.0f);
	Cotton.Channels[MaterialChannel::Normal] = MakeChannel(GarmentIds::CottonNormalImage, {{IntensityKey, 0.8f}});
	Cotton.Channels[MaterialChannel::Normal].UVTransform = MakeUVTransform(8.0f, 0.0f, 0.0f);
	// Key -1 with a base value: roughness is a constant 0.85.
	Cotton.Channels[MaterialChannel::Roughness] = MakeChannel(-1, {{IntensityKey, 1.0f}, {BaseValueKey, 0.85f}});
	// emplace leaves an existing entry in place, so this relies on each GarmentIds material id
	// being distinct.
	Materials.emplace(Cotton.Id, Cotton);

	Material Leather = MakeMaterial(GarmentIds::Leather, "Leather_Yoke", MaterialType::Leather);
	Leather.Channels[MaterialChannel::BaseColor] = MakeChannel(-1, {}, {{BaseColorKey, {0.30f, 0.16f, 0.08f, 1.0f}}});
	Leather.Channels[MaterialChannel::Roughness] =
		MakeChannel(GarmentIds::LeatherRoughnessImage, {{IntensityKey, 1.0f}, {BaseValueKey, 0.55f}});
	Leather.Channels[MaterialChannel::Specular] = MakeChannel(-1, {{IntensityKey, 1.0f}, {BaseValueKey, 0.4f}});
	Materials.emplace(Leather.Id, Leather);

	Material Satin = MakeMaterial(GarmentIds::Satin, "Satin_Sleeves", MaterialType::Shiny);
	Satin.Channels[MaterialChannel::BaseColor] = MakeChannel(-1, {}, {{BaseColorKey, {0.62f, 0.10f, 0.16f, 1.0f}}});
	// Refers to an image the mesh does not carry, which means no texture.
	Satin.Channels[MaterialChannel::Specular] =
		MakeChannel(MissingImageKey, {{IntensityKey, 1.0f}, {BaseValueKey, 0.7f}});
	Satin.Channels[MaterialChannel::Roughness] = MakeChannel(-1, {{IntensityKey, 1.0f}, {BaseValueKey, 0.25f}});
	Materials.emplace(Satin.Id, Satin);

	Material Brass = MakeMaterial(GarmentIds::Brass, "Brass_Buttons", MaterialType::Metal);
	Brass.Channels[MaterialChannel::BaseColor] = MakeChannel(-1, {}, {{BaseColorKey, {0.78f, 0.60f, 0.25f, 1.0f}}});
	Brass.Channels[MaterialChannel::Metallic] = MakeChannel(-1, {{IntensityKey, 1.0f}, {BaseValueKey, 1.0f}});
	Brass.Channels[MaterialChannel::Roughness] = MakeChannel(-1, {{IntensityKey, 1.0f}, {BaseValueKey, 0.3f}});
	Materials.emplace(Brass.Id, Brass);

	Material Organza = MakeMaterial(GarmentIds::Organza, "Organza_Veil", MaterialType::Glass);
	Organza.bOverrideBlendMode = true;
	Organza.GlassRefractionIntensity = 1.05f;
	Organza.GlassAbsorption = 0.1f;
	Organza.Channels[MaterialChannel::BaseColor] = MakeChannel(-1, {}, {{BaseColorKey, {0.95f, 0.95f, 1.0f, 0.5f}}});
	// Alpha mode on (intensity key 1.0), base opacity 0.4, masked by the stripes.
	Organza.Channels[MaterialChannel::Opacity] =
		MakeChannel(GarmentIds::OrganzaOpacityImage, {{IntensityKey, 1.0f}, {BaseValueKey, 0.4f}});
	Materials.emplace(Organza.Id, Organza);

	// MakeFurMaterial sets its own Id to GarmentIds::Fur, matching this key.
	Materials.emplace(GarmentIds::Fur, MakeFurMaterial());
	return Materials;
}

std::map<int32_t, Image> BuildGarmentImages()
{
	std::map<int32_t, Image> Images;
	// An 8-pixel checker (64 pixels, 8 cells), tiled 4 times by the cotton base colour transform.
	Images.emplace(GarmentIds::CottonImage, MakeCheckerImage(64, 64, 8));
	// The only 16-bit image, read by the leather roughness channel.
	Images.emplace(GarmentIds::LeatherRoughnessImage, MakeGradientImage16(32, 32));
	Images.emplace(GarmentIds::CottonNormalImage, MakeBumpNormalMap(64, 64, 4));
	Images.emplace(GarmentIds::OrganzaOpacityImage, MakeStripeMask(32, 32, 8));
	Images.emplace(GarmentIds::FurDensityImage, MakeRadialMap(32, 32));
	// A 16-pixel image with 2 cells, giving 8-pixel squares.
	Images.emplace(GarmentIds::FurColorImage, MakeCheckerImage(16, 16, 2));
	return Images;
}

// Keyed by AvatarIds, whose values (10 and 11) differ from every garment id.
std::map<int32_t, Material> BuildAvatarMaterials()
{
	std::map<int32_t, Material> Materials;

	Material Skin = MakeMaterial(AvatarIds::Skin, "Avatar_Skin", MaterialType::Skin);
	Skin.Channels[MaterialChannel::BaseColor] =
		MakeChannel(AvatarIds::SkinImage, {}, {{BaseColorKey, {0.87f, 0.67f, 0.55f, 1.0f}}});
	Skin.Channels[MaterialChannel::Roughness] = MakeChannel(-1, {{IntensityKey, 1.0f}, {BaseValueKey, 0.6f}});
	Skin.SSSMix = 0.6f;
	Skin.SSSDensityScale = 1.0f;
	Skin.SSSColor1 = {0.9f, 0.3f, 0.2f};
	Skin.SSSColor2 = {0.8f, 0.5f, 0.3f};
	Skin.SSSColor3 = {0.7f, 0.6f, 0.5f};
	Skin.SSSWeight1 = 0.5f;
	Skin.SSSWeight2 = 0.3f;
	Skin.SSSWeight3 = 0.2f;
	Skin.SSSRadius1 = 0.2f;
	Skin.SSSRadius2 = 0.5f;
	Skin.SSSRadius3 = 1.0f;
	Materials.emplace(Skin.Id, Skin);

	Material Shorts = MakeMaterial(AvatarIds::Shorts, "Avatar_Shorts", MaterialType::Matte);
	Shorts.Channels[MaterialChannel::BaseColor] = MakeChannel(-1, {}, {{BaseColorKey, {0.15f, 0.15f, 0.18f, 1.0f}}});
	Materials.emplace(Shorts.Id, Shorts);
	return Materials;
}

std::map<int32_t, Image> BuildAvatarImages()
{
	std::map<int32_t, Image> Images;
	// The same radial generator as the fur density map, used here as the skin's base colour
	// texture.
	Images.emplace(AvatarIds::SkinImage, MakeRadialMap(32, 32));
	return Images;
}
} // namespace ZevWeftaSample
