// Copyright ZEV. All Rights Reserved.

#pragma once

// Fur strands grown over a fabric (the triangles of one fur material) and written into a hair
// description. Only the fur code of ZEVEditorUtils and its tests include this header.
//
// Random numbers come from the C library's rand, which the editor never seeds: the strands depend
// on that generator's state on the game thread, and the same seed of srand gives the same strands.

#include "CoreMinimal.h"
#include "WeftaMaterialTypes.h"

#include <map>

class FHairDescription;

namespace UE::ZEVWeftaEditor::Fur
{
using FImageMap = std::map<int32_t, ZevWeftaCore::Image>;

/** A groom holds at most this many strand vertices; a fabric that needs more gets no fur. */
inline constexpr int64 FurVertexLimit = 0xFFFFFF;

/** The triangles of one fabric: per vertex a position, normal, tangents and UV; three indices a triangle. */
struct FZEVFurFabric
{
	TArray<FVector3f> Positions;
	TArray<FVector3f> Normals;
	TArray<FVector3f> TangentsX;
	TArray<FVector3f> TangentsY;
	TArray<FVector2f> UVs;
	TArray<int32> Indices;
};

/** The three corners of one triangle, in the triangle's order. */
struct FZEVFurTriangle
{
	FVector3f Positions[3];
	FVector3f Normals[3];
	FVector3f TangentsX[3];
	FVector3f TangentsY[3];
	FVector2f UVs[3];
};

/** One fur map ready to sample: the image and the slot's UV transform. No image means no map. */
struct FZEVFurMap
{
	const ZevWeftaCore::Image* Image = nullptr;
	FTransform3f UVTransform;
};

/** The nine map slots of one FurSettings, looked up once for a whole fabric. */
struct FZEVFurMaps
{
	FZEVFurMap ColorMap;
	FZEVFurMap LengthMap;
	FZEVFurMap WidthMap;
	FZEVFurMap DensityMap;
	FZEVFurMap CurlMap;
	FZEVFurMap Map5;
	FZEVFurMap Map6;
	FZEVFurMap Map7;
	FZEVFurMap Map8;
};

/**
 * One placed strand: where it grows, the settings it is shaped with and its map samples. It holds
 * only what shaping reads (a fabric at the vertex limit keeps about two million of them at once).
 */
struct FurStrandRecord
{
	FVector3f RootPosition;
	FVector3f Normal;
	FVector3f TangentX;
	FVector3f TangentY;
	float Segments = 0.0f;
	float FinalLength = 0.0f;
	float FinalWidth = 0.0f;
	float CurlRadius = 0.0f;
	float CurlTurns = 0.0f;
	float CurlVariation = 0.0f;
	float CurlSample = 1.0f;
	float Param1 = 0.0f;
	float Param2 = 0.0f;
	float Param4 = 0.0f;
	float Map5Sample = 1.0f;
	FVector3f Map7Sample;
	FVector3f Map8Sample;
	FVector3f Direction;
	FVector3f Color;
};

/**
 * What a fabric's fur will cost, known before any strand is placed. StrandVertexCount is the
 * number of strand vertices placement can write: every candidate strand times the points of one
 * strand (candidates dropped by the density, width and length tests only lower it). A count too
 * large to hold saturates, so such a fabric is over the limit as well.
 */
struct FZEVFurFabricMeasure
{
	TArray<double> TriangleAreas;
	double TotalArea = 0.0;
	int32 StrandCount = 0;
	int64 CandidateCount = 0;
	int64 StrandVertexCount = 0;

	[[nodiscard]] bool IsOverVertexLimit() const { return StrandVertexCount > FurVertexLimit; }
};

/** A unit random number from the C library's rand: (rand & 0x7FFF) / 32767 in single precision. */
float DrawUnitRandom();

/** Area of a triangle by Heron's formula; never negative or NaN, a degenerate triangle has area 0. */
double FurTriangleArea(const FVector3f& A, const FVector3f& B, const FVector3f& C);

/** The points of one strand: Segments (at least 2, truncated) plus one; saturates above the vertex limit. */
int64 FurPointsPerStrand(float Segments);

/** Triangle areas, strand count and strand vertex count of a fabric. */
FZEVFurFabricMeasure MeasureFurFabric(const FZEVFurFabric& Fabric, const ZevWeftaCore::FurSettings& Settings);

/**
 * The strand records of a fabric in generation order. Nothing for a fabric over the vertex limit,
 * or one whose indices point outside its vertex arrays.
 */
TArray<FurStrandRecord> PlaceFurStrands(const FZEVFurFabric& Fabric, const FZEVFurFabricMeasure& Measure,
	const ZevWeftaCore::FurSettings& Settings, const FImageMap& Images);

/**
 * A map usable for fur: RGBA of 8 or 16 bits a channel, a whole width and height of at least one
 * pixel, and a pixel array that holds them all.
 */
bool IsUsableFurMap(const ZevWeftaCore::Image& Image);

/** The slot's image and UV transform; no map when the key is -1, not in Images, or its image is not usable. */
FZEVFurMap ResolveFurMap(const ZevWeftaCore::FurMapSlot& Slot, const FImageMap& Images);
FZEVFurMaps ResolveFurMaps(const ZevWeftaCore::FurSettings& Settings, const FImageMap& Images);

/**
 * Appends up to Count strand records on one triangle to OutRecords; candidates that fail the
 * density, width or length test are dropped.
 */
void GenerateFurStrands(int32 Count, const FZEVFurTriangle& Triangle, const ZevWeftaCore::FurSettings& Settings,
	const FZEVFurMaps& Maps, TArray<FurStrandRecord>& OutRecords);

/** Barycentric weights (w0, w1, w2), uniform over the triangle, summing to 1. */
FVector3f RandomBarycentricPair();

/**
 * The channels (R, G, B, A) in [0, 1] of a usable map at UV moved by the transform, wrapped into the
 * image; row 0 is the first row of the pixels.
 */
FVector4f SampleFurMap(const FVector2f& UV, const FTransform3f& UVTransform, const ZevWeftaCore::Image& Image);

/** Count + 1 points from the origin up the Z axis, evenly spaced over Length. */
void MakeStraightStrand(int32 Count, float Length, TArray<FVector3f>& OutPoints);

/** Winds the strand into a helix about Z; the first point stays where it was. */
void ShapeStrandCurl(
	TArray<FVector3f>& Points, float CurlRadius, float CurlTurns, float CurlSample, float CurlVariation);

/** Turns the strand from +Z to the normal, then from the normal to the growth direction of Map8. */
void ShapeStrandDirection(TArray<FVector3f>& Points, const FVector4f& Normal, const FVector4f& TangentX,
	const FVector4f& TangentY, const FVector3f& Map8Sample);

/** Bends the strand from the Map8 direction towards the Map7 direction, more towards the tip. */
void ShapeStrandOrientation(TArray<FVector3f>& Points, const FVector4f& Normal, const FVector4f& TangentX,
	const FVector4f& TangentY, float Param1, const FVector3f& Map7Sample, const FVector3f& Map8Sample);

/** Bends the strand towards Direction, more towards the tip. */
void ShapeStrandBend(
	TArray<FVector3f>& Points, float Param2, float Map5Sample, const FVector3f& Direction, float Param1, float Param4);

/**
 * Builds, shapes and writes one strand per record, its points moved by Offset. False, with nothing
 * written, when the records need more strand vertices than a groom holds.
 */
bool BuildHairDescription(
	FHairDescription& HairDescription, const TArray<FurStrandRecord>& Records, const FVector3f& Offset);
} // namespace UE::ZEVWeftaEditor::Fur
