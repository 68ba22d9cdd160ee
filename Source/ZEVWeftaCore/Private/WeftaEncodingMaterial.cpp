// Copyright ZEV. All Rights Reserved.

// Materials with their channels and fur settings, and the images they refer to.

#include "WeftaEncodingDetail.h"

namespace ZevWeftaCore
{
using namespace EncodingDetail;

namespace
{
// Taking Value as auto& lets one function serve both directions. For a const Image the tie holds
// references to const, which Write reads from; for a mutable Image it holds references that Read
// fills.
auto ImageFields(auto& Value)
{
	return std::tie(Value.Format, Value.Width, Value.Height, Value.Pixels);
}

// Write and Read both draw on this same tie, so they share its field order. Reordering, adding or
// removing a field changes what both sides expect, and data encoded under the old order no longer
// lines up.
auto MaterialChannelDataFields(auto& Value)
{
	return std::tie(Value.ImageKey, Value.Values, Value.Colors, Value.UVTransform);
}

auto FurMapSlotFields(auto& Value)
{
	return std::tie(Value.ImageKey, Value.UVTransform);
}

auto FurSettingsFields(auto& Value)
{
	// All thirty-seven settings form one list. A field added to FurSettings but not here is
	// neither written nor read, and on the reading side it keeps whatever value it had before
	// Read.
	return std::tie(Value.ColorMap, Value.Color, Value.Melanin, Value.Pheomelanin, Value.Glossiness,
		Value.GlossinessBoost, Value.Softness, Value.CompensateEnergy, Value.GradationColor, Value.MidColor,
		Value.TipColor, Value.MidPosition, Value.TipPosition, Value.Interpolation, Value.Length, Value.Width,
		Value.Param1, Value.Taper, Value.Density, Value.Segments, Value.LengthMap, Value.WidthMap, Value.DensityMap,
		Value.CurlMap, Value.Map5, Value.Map6, Value.Map7, Value.Map8, Value.Param2, Value.Direction, Value.CurlRadius,
		Value.CurlTurns, Value.LengthVariation, Value.WidthVariation, Value.Param3, Value.Param4, Value.CurlVariation);
}

auto MaterialCommonFields(auto& Value)
{
	// These are the fields shared by all materials, kept apart from the per-type parameters. Write
	// and Read each handle this group before the type group.
	return std::tie(Value.Channels, Value.Id, Value.Name, Value.Type, Value.bOverrideBlendMode, Value.bSubstance,
		Value.SubstanceFilePath, Value.SubstancePreset, Value.SubstanceUVTransform, Value.Fur);
}

// The parameters of the individual material types, carried by every material.
auto MaterialTypeFields(auto& Value)
{
	// Every material carries the gem, glass, flakes, iridescence and subsurface parameters,
	// whatever its Type, so each of these fields is written and read for every material.
	return std::tie(Value.GemRefractionIntensity, Value.GemAbsorption, Value.GemAbbe, Value.GlassRefractionIntensity,
		Value.GlassAbsorption, Value.FlakesColor, Value.FlakesNum, Value.FlakesSaturationVar, Value.IridescenceColor1,
		Value.IridescenceColor2, Value.IridescenceColor3, Value.IridescenceColor4, Value.IridescenceColor5,
		Value.IridescenceRoughness, Value.IridescenceHueshift, Value.IridescenceWeight, Value.SSSMix,
		Value.SSSDensityScale, Value.SSSColor1, Value.SSSColor2, Value.SSSColor3, Value.SSSWeight1, Value.SSSWeight2,
		Value.SSSWeight3, Value.SSSRadius1, Value.SSSRadius2, Value.SSSRadius3, Value.ColorMult);
}
} // namespace

void Write(cereal::BinaryOutputArchive& Archive, const Image& Value)
{
	WriteFields(Archive, ImageFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Image& Value)
{
	ReadFields(Archive, ImageFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const MaterialChannelData& Value)
{
	WriteFields(Archive, MaterialChannelDataFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, MaterialChannelData& Value)
{
	ReadFields(Archive, MaterialChannelDataFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const FurMapSlot& Value)
{
	WriteFields(Archive, FurMapSlotFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, FurMapSlot& Value)
{
	ReadFields(Archive, FurMapSlotFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const FurSettings& Value)
{
	WriteFields(Archive, FurSettingsFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, FurSettings& Value)
{
	ReadFields(Archive, FurSettingsFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const Material& Value)
{
	// The common fields come first and the type parameters second. Read takes them in the same
	// order, so these two calls cannot be swapped on one side only.
	WriteFields(Archive, MaterialCommonFields(Value));
	WriteFields(Archive, MaterialTypeFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Material& Value)
{
	// Reads into the existing Material: each field named in the two ties is overwritten, in the
	// order Write produced them, and any other member is left as it was.
	ReadFields(Archive, MaterialCommonFields(Value));
	ReadFields(Archive, MaterialTypeFields(Value));
}
} // namespace ZevWeftaCore
