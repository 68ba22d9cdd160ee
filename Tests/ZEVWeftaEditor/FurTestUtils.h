// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Utils/ZEVWeftaEditorFur.h"
#include "WeftaMaterialTypes.h"

#include <cstdint>
#include <array>
#include <vector>

namespace ZEVFurTest
{
using namespace UE::ZEVWeftaEditor::Fur;

inline ZevWeftaCore::Transform IdentityUVTransform()
{
	ZevWeftaCore::Transform Transform;
	Transform.Part2 = ZevWeftaCore::Vec3{1.0f, 1.0f, 1.0f};
	Transform.Part3 = ZevWeftaCore::Vec4{0.0f, 0.0f, 0.0f, 1.0f};
	return Transform;
}

/** Settings that keep every candidate and shape nothing: white, no maps, no variation, no curl or bend. */
inline ZevWeftaCore::FurSettings PlainSettings(float Density, float Segments)
{
	ZevWeftaCore::FurSettings Settings;
	Settings.Color = ZevWeftaCore::Vec4{1.0f, 1.0f, 1.0f, 1.0f};
	Settings.Length = 2.0f;
	Settings.Width = 0.25f;
	Settings.Density = Density;
	Settings.Segments = Segments;
	for (ZevWeftaCore::FurMapSlot* Slot : {&Settings.ColorMap, &Settings.LengthMap, &Settings.WidthMap,
			 &Settings.DensityMap, &Settings.CurlMap, &Settings.Map5, &Settings.Map6, &Settings.Map7, &Settings.Map8})
	{
		Slot->UVTransform = IdentityUVTransform();
	}
	return Settings;
}

/** An 8-bit RGBA image from its pixel bytes, row after row. */
inline ZevWeftaCore::Image MakeImage8(int32 Width, int32 Height, std::vector<uint8_t> Pixels)
{
	ZevWeftaCore::Image Image;
	Image.Format = ZevWeftaCore::ImagePixelFormat::Rgba8;
	Image.Width = (float)Width;
	Image.Height = (float)Height;
	Image.Pixels = std::move(Pixels);
	return Image;
}

/** An 8-bit image whose pixel i has red i, green 255 - i, blue 7 and alpha 255. */
inline ZevWeftaCore::Image MakeIndexImage(int32 Width, int32 Height)
{
	std::vector<uint8_t> Pixels;
	for (int32 Index = 0; Index < Width * Height; ++Index)
	{
		Pixels.insert(Pixels.end(), {(uint8_t)Index, (uint8_t)(255 - Index), 7, 255});
	}
	return MakeImage8(Width, Height, std::move(Pixels));
}

/**
 * A flat fabric in the XY plane facing +Z from triangles given as three corners each; tangent X is
 * +X, tangent Y is +Y and the UV of a vertex is its X and Y.
 */
using FTriangleCorners = std::array<FVector3f, 3>;

inline FZEVFurFabric MakeFlatFabric(const std::vector<FTriangleCorners>& Triangles)
{
	FZEVFurFabric Fabric;
	for (const FTriangleCorners& Triangle : Triangles)
	{
		for (const FVector3f& Corner : Triangle)
		{
			Fabric.Indices.Add(Fabric.Positions.Num());
			Fabric.Positions.Add(Corner);
			Fabric.Normals.Add(FVector3f(0.0f, 0.0f, 1.0f));
			Fabric.TangentsX.Add(FVector3f(1.0f, 0.0f, 0.0f));
			Fabric.TangentsY.Add(FVector3f(0.0f, 1.0f, 0.0f));
			Fabric.UVs.Add(FVector2f(Corner.X, Corner.Y));
		}
	}
	return Fabric;
}

/** A right triangle of area 0.5 with its right angle at (X, Y). */
inline FTriangleCorners HalfUnitTriangle(float X, float Y)
{
	return {FVector3f(X, Y, 0.0f), FVector3f(X + 1.0f, Y, 0.0f), FVector3f(X, Y + 1.0f, 0.0f)};
}
/** The records GenerateFurStrands makes on one triangle with the maps of Settings. */
inline TArray<FurStrandRecord> GenerateOn(
	int32 Count, const FZEVFurTriangle& Triangle, const ZevWeftaCore::FurSettings& Settings, const FImageMap& Images)
{
	TArray<FurStrandRecord> Records;
	GenerateFurStrands(Count, Triangle, Settings, ResolveFurMaps(Settings, Images), Records);
	return Records;
}
} // namespace ZEVFurTest
