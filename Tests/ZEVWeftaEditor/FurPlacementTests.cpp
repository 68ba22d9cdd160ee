// Copyright ZEV. All Rights Reserved.

#include "FurTestUtils.h"
#include "ZEVRuntimeUtils.h"
#include "HairDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace ZEVFurTest;

namespace
{
/** Draws of one candidate that passes every test without maps: two corners, density, width, length. */
constexpr int32 DrawsPerPlainCandidate = 5;

// Advances std::rand by Count draws so a replay stays in step with the draws placement makes.
void SkipDraws(int32 Count)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		std::rand();
	}
}

// Edges count as inside. The tests use this to tell which triangle, each in its own unit square at
// X, a root landed on.
bool LiesInUnitSquareAt(const FVector3f& Point, float X)
{
	return Point.X >= X && Point.X <= X + 1.0f && Point.Y >= 0.0f && Point.Y <= 1.0f;
}

// A fabric, its density and segment settings, and the strand and strand-vertex counts the measure
// must give for them.
struct FCountCase
{
	const char* Name;
	std::vector<FTriangleCorners> Triangles;
	float Density;
	float Segments;
	int32 Strands;
	int64 StrandVertices;
};

void PrintTo(const FCountCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FurCountTest : public testing::TestWithParam<FCountCase>
{
};

// Legs of 3 and 1 make an area of 1.5. It sits at X 10, clear of a half-unit triangle at the
// origin.
const FTriangleCorners ThreeHalvesTriangle = {
	FVector3f(10.0f, 0.0f, 0.0f), FVector3f(13.0f, 0.0f, 0.0f), FVector3f(10.0f, 1.0f, 0.0f)};
} // namespace

// The strand vertex count is what placement and the hair description really write.
TEST_P(FurCountTest, CountsTheStrandVerticesThatAreWritten)
{
	const FCountCase& Case = GetParam();
	const FZEVFurFabric Fabric = MakeFlatFabric(Case.Triangles);
	const ZevWeftaCore::FurSettings Settings = PlainSettings(Case.Density, Case.Segments);

	const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
	// The strand count is area x density x 100 with the fraction dropped. Each strand has segments
	// + 1 points, at least 3, with segments truncated. 0.5 x 2 x 100 gives 100 strands of 5
	// points, 500 vertices. Segments 5.7 give 6 points, 600. Segments 0, 1, 2 or NaN give 3
	// points, 300.
	EXPECT_EQ(Measure.StrandCount, Case.Strands);
	EXPECT_EQ(Measure.StrandVertexCount, Case.StrandVertices);
	EXPECT_FALSE(Measure.IsOverVertexLimit());

	std::srand(11);
	const TArray<FurStrandRecord> Records = PlaceFurStrands(Fabric, Measure, Settings, FImageMap());
	FHairDescription Description;
	// The hair description built from the placed records must hold exactly the vertex count the
	// measure predicted.
	ASSERT_TRUE(BuildHairDescription(Description, Records, FVector3f::ZeroVector));
	EXPECT_EQ(Description.GetNumVertices(), Case.StrandVertices);
}

// Two triangles of 0.5 at density 0.078125 give 7.8125, so 7 strands are counted, yet 8 are
// written at 3 points each: 24 vertices. Four triangles, area 2, at 0.015625 give 3.125, so 3
// strands of 5 points: 15.
INSTANTIATE_TEST_SUITE_P(Fabrics, FurCountTest,
	testing::Values(FCountCase{"HalfUnitAreaDensityTwo", {HalfUnitTriangle(0, 0)}, 2.0f, 4.0f, 100, 500},
		FCountCase{"SegmentsZeroBuildThreePoints", {HalfUnitTriangle(0, 0)}, 2.0f, 0.0f, 100, 300},
		FCountCase{"SegmentsOneBuildThreePoints", {HalfUnitTriangle(0, 0)}, 2.0f, 1.0f, 100, 300},
		FCountCase{"SegmentsTwoBuildThreePoints", {HalfUnitTriangle(0, 0)}, 2.0f, 2.0f, 100, 300},
		FCountCase{"SegmentsNotANumberBuildThreePoints", {HalfUnitTriangle(0, 0)}, 2.0f, NAN, 100, 300},
		FCountCase{"FractionalSegmentsTruncate", {HalfUnitTriangle(0, 0)}, 2.0f, 5.7f, 100, 600},
		// 7 strands over two equal triangles: 3.5 each rounds to 4, eight strands in all.
		FCountCase{"HalvesRoundUpPastTheStrandCount", {HalfUnitTriangle(0, 0), HalfUnitTriangle(2, 0)}, 0.078125f, 2.0f,
			7, 24},
		FCountCase{"FewerStrandsThanTriangles",
			{HalfUnitTriangle(0, 0), HalfUnitTriangle(2, 0), HalfUnitTriangle(4, 0), HalfUnitTriangle(6, 0)}, 0.015625f,
			4.0f, 3, 15},
		FCountCase{"NoDensityNoStrands", {HalfUnitTriangle(0, 0)}, 0.0f, 4.0f, 0, 0},
		FCountCase{"NegativeDensityNoStrands", {HalfUnitTriangle(0, 0)}, -3.0f, 4.0f, 0, 0},
		FCountCase{"NoTriangles", {}, 2.0f, 4.0f, 0, 0}),
	[](const testing::TestParamInfo<FCountCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(FurMeasureTest, TheVertexLimitHoldsUpToItsLastVertex)
{
	// Area 0.5 x density 1/16 x 100 gives three strands.
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0)});

	// Segments 5592404 give 5592405 points, and times 3 strands that is 16777215, still within the
	// limit. One more segment gives 5592406 x 3 = 16777218, which is over it.
	const FZEVFurFabricMeasure AtLimit = MeasureFurFabric(Fabric, PlainSettings(0.0625f, 5592404.0f));
	EXPECT_EQ(AtLimit.StrandVertexCount, 16777215);
	EXPECT_FALSE(AtLimit.IsOverVertexLimit());

	const FZEVFurFabricMeasure PastLimit = MeasureFurFabric(Fabric, PlainSettings(0.0625f, 5592405.0f));
	EXPECT_EQ(PastLimit.StrandVertexCount, 16777218);
	EXPECT_TRUE(PastLimit.IsOverVertexLimit());
}

TEST(FurMeasureTest, CountsTooLargeToHoldAreOverTheLimit)
{
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0)});
	struct FHugeCase
	{
		const char* Name;
		float Density;
		float Segments;
		int64 AtLeast;
	};
	// 1.5e9 strands of five points each: the exact count no longer fits 32 bits.
	for (const FHugeCase& Case : {FHugeCase{"StrandsPastInt32", 1.0e30f, 4.0f, FurVertexLimit + 1},
			 FHugeCase{"InfiniteDensity", INFINITY, 4.0f, FurVertexLimit + 1},
			 FHugeCase{"StrandsTimesPointsPastInt32", 3.0e7f, 4.0f, 7500000000},
			 FHugeCase{"HugeSegments", 2.0f, 1.0e30f, FurVertexLimit + 1}})
	{
		SCOPED_TRACE(Case.Name);
		const ZevWeftaCore::FurSettings Settings = PlainSettings(Case.Density, Case.Segments);
		const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
		EXPECT_TRUE(Measure.IsOverVertexLimit());
		// The lower bound checks that the count keeps its size rather than wrapping to a small or
		// negative number.
		EXPECT_GE(Measure.StrandVertexCount, Case.AtLeast);

		// An over-limit fabric costs no draw and gives no strand.
		std::srand(3);
		const int32 FirstDraw = std::rand();
		std::srand(3);
		EXPECT_TRUE(PlaceFurStrands(Fabric, Measure, Settings, FImageMap()).IsEmpty());
		// The next draw still equals the seed's first draw, so placement consumed nothing.
		EXPECT_EQ(std::rand(), FirstDraw);
	}
}

TEST(FurMeasureTest, ANearlyFlatTriangleHasNoAreaInsteadOfNotANumber)
{
	// Rounding makes Heron's product of these three nearly collinear corners negative.
	const FTriangleCorners Flat = {FVector3f(-7.43751097f, -3.95334816f, 0.0f),
		FVector3f(9.98081017f, -7.06488228f, 0.0f), FVector3f(-3.32523727f, -4.68794727f, 0.0f)};
	EXPECT_EQ(FurTriangleArea(Flat[0], Flat[1], Flat[2]), 0.0);

	const FZEVFurFabricMeasure Measure =
		MeasureFurFabric(MakeFlatFabric({Flat, HalfUnitTriangle(20, 0)}), PlainSettings(2.0f, 4.0f));
	// The flat triangle adds no area, so the total stays 0.5. The second triangle alone then gives
	// 0.5 x 2 x 100 = 100 strands.
	EXPECT_DOUBLE_EQ(Measure.TotalArea, 0.5);
	EXPECT_EQ(Measure.StrandCount, 100);
}

TEST(FurPlacementTest, FewerStrandsThanTrianglesDrawATriangleForEachStrand)
{
	const float Origins[] = {0.0f, 10.0f, 20.0f, 30.0f};
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(Origins[0], 0), HalfUnitTriangle(Origins[1], 0),
		HalfUnitTriangle(Origins[2], 0), HalfUnitTriangle(Origins[3], 0)});
	const ZevWeftaCore::FurSettings Settings = PlainSettings(0.015625f, 4.0f);
	const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
	// Area 2 at density 0.015625 gives 3.125, so 3 strands must spread over 4 triangles.
	ASSERT_EQ(Measure.StrandCount, 3);

	for (const unsigned int Seed : {1u, 77u, 4242u})
	{
		SCOPED_TRACE(Seed);
		std::srand(Seed);
		int32 ExpectedTriangles[3];
		for (int32& Triangle : ExpectedTriangles)
		{
			// This replays each strand's triangle pick: a 15-bit draw times 4/32767, floored. The
			// top draw, 32767, would give 4, so it is held to the last triangle, 3. The
			// candidate's own draws follow the pick.
			Triangle = FMath::Min((int32)((float)(std::rand() & 0x7FFF) * 4.0f * (1.0f / 32767.0f)), 3);
			SkipDraws(DrawsPerPlainCandidate);
		}

		std::srand(Seed);
		const TArray<FurStrandRecord> Records = PlaceFurStrands(Fabric, Measure, Settings, FImageMap());
		ASSERT_EQ(Records.Num(), 3);
		for (int32 Strand = 0; Strand < 3; ++Strand)
		{
			EXPECT_TRUE(LiesInUnitSquareAt(Records[Strand].RootPosition, Origins[ExpectedTriangles[Strand]]));
		}
	}
}

TEST(FurPlacementTest, EnoughStrandsGiveEachTriangleItsRoundedShareInOrder)
{
	// Areas 0.5 and 1.5, six strands: shares 1.5 and 4.5 round to 2 and 5.
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0), ThreeHalvesTriangle});
	const ZevWeftaCore::FurSettings Settings = PlainSettings(0.03125f, 4.0f);
	const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
	ASSERT_EQ(Measure.StrandCount, 6);
	// There are as many candidates as the rounded shares add up to, 2 + 5 = 7, one more than the
	// strand count, and all seven are written.
	EXPECT_EQ(Measure.CandidateCount, 7);

	std::srand(5);
	const TArray<FurStrandRecord> Records = PlaceFurStrands(Fabric, Measure, Settings, FImageMap());
	ASSERT_EQ(Records.Num(), 7);
	for (int32 Strand = 0; Strand < 7; ++Strand)
	{
		const bool bOnFirst = Strand < 2;
		// Strands are placed triangle by triangle: the first two on the triangle at the origin,
		// the other five on the one at X 10.
		EXPECT_EQ(Records[Strand].RootPosition.X < 1.5f, bOnFirst) << "strand " << Strand;
	}
}

TEST(FurPlacementTest, ACandidateMixesItsCornersWithTheDrawnWeights)
{
	FZEVFurTriangle Triangle;
	const FTriangleCorners Corners = ThreeHalvesTriangle;
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		Triangle.Positions[Corner] = Corners[Corner];
		// Normal Y, tangent X's Z and U all equal the corner index, so after mixing each reads w1
		// + 2 w2 and reveals the weights used.
		Triangle.Normals[Corner] = FVector3f(0.0f, (float)Corner, 1.0f);
		Triangle.TangentsX[Corner] = FVector3f(1.0f, 0.0f, (float)Corner);
		Triangle.TangentsY[Corner] = FVector3f(0.0f, 1.0f, 0.0f);
		Triangle.UVs[Corner] = FVector2f((float)Corner, 0.5f);
	}
	ZevWeftaCore::FurSettings Settings = PlainSettings(1.0f, 4.0f);
	Settings.Color = ZevWeftaCore::Vec4{0.25f, 0.5f, 0.75f, 1.0f};
	Settings.Direction = ZevWeftaCore::Vec3{1.0f, 2.0f, 3.0f};

	std::srand(9);
	const float First = DrawUnitRandom();
	const float Second = DrawUnitRandom();
	const float Low = FMath::Min(First, Second);
	const float High = FMath::Max(First, Second);
	// Two unit draws, sorted, split 1 into three barycentric weights. For example, draws 0.7 and
	// 0.2 give (0.2, 0.5, 0.3).
	const FVector3f Weights(Low, High - Low, 1.0f - High);

	// Seeding again makes the candidate's two corner draws repeat the ones just taken.
	std::srand(9);
	const FImageMap Images{{1, MakeIndexImage(64, 1)}};
	Settings.ColorMap.ImageKey = 1;
	const TArray<FurStrandRecord> Records = GenerateOn(1, Triangle, Settings, Images);
	ASSERT_EQ(Records.Num(), 1);
	const FurStrandRecord& Record = Records[0];
	EXPECT_EQ(Record.RootPosition, Corners[0] * Weights.X + Corners[1] * Weights.Y + Corners[2] * Weights.Z);
	EXPECT_FLOAT_EQ(Record.Normal.Y, Weights.Y + 2.0f * Weights.Z);
	EXPECT_FLOAT_EQ(Record.TangentX.Z, Weights.Y + 2.0f * Weights.Z);
	// The colour map has one pixel per sixty-fourth of U: it shows where the mixed UV fell.
	const FVector4f UVPixel = SampleFurMap(FVector2f(Weights.Y + 2.0f * Weights.Z, 0.5f),
		ZEVRuntimeUtils::ToFTransfrom3f(IdentityUVTransform()), Images.at(1));
	// The colour is the map texel times the settings' colour, channel by channel.
	EXPECT_EQ(Record.Color, FVector3f(UVPixel.X * 0.25f, UVPixel.Y * 0.5f, UVPixel.Z * 0.75f));
	EXPECT_EQ(Record.FinalWidth, 0.5f);
	EXPECT_EQ(Record.FinalLength, 2.0f);
	EXPECT_EQ(Record.Direction, FVector3f(1.0f, 2.0f, 3.0f));
	// With no image in their slots, Map7 and Map8 come out as (0, 0, 1).
	EXPECT_EQ(Record.Map7Sample, FVector3f(0.0f, 0.0f, 1.0f));
	EXPECT_EQ(Record.Map8Sample, FVector3f(0.0f, 0.0f, 1.0f));
}

TEST(FurPlacementTest, VariationShortensAndThinsByTheDrawnAmount)
{
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0)});
	FZEVFurTriangle Triangle;
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		Triangle.Positions[Corner] = Fabric.Positions[Corner];
	}
	ZevWeftaCore::FurSettings Settings = PlainSettings(1.0f, 4.0f);
	Settings.WidthVariation = 0.5f;
	Settings.LengthVariation = 1.0f;

	std::srand(21);
	// This skips the two corner draws and the density draw; the width draw and then the length
	// draw follow.
	SkipDraws(3);
	const float WidthDraw = DrawUnitRandom();
	const float LengthDraw = DrawUnitRandom();

	std::srand(21);
	const TArray<FurStrandRecord> Records = GenerateOn(1, Triangle, Settings, FImageMap());
	ASSERT_EQ(Records.Num(), 1);
	// Width 0.5 shrinks by its draw times WidthVariation, and length 2 by its draw times
	// LengthVariation. A length draw of 1 would leave no length.
	EXPECT_EQ(Records[0].FinalWidth, 1.0f * 0.5f * (1.0f - WidthDraw * 0.5f));
	EXPECT_EQ(Records[0].FinalLength, 1.0f * 2.0f * (1.0f - LengthDraw * 1.0f));
}

TEST(FurPlacementTest, IndicesOutsideTheVerticesPlaceNothing)
{
	FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0)});
	// With only two UVs, the triangle's third index points past the UV array, and the fabric
	// yields no strands.
	Fabric.UVs.SetNum(2);
	const ZevWeftaCore::FurSettings Settings = PlainSettings(2.0f, 4.0f);
	const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
	EXPECT_TRUE(PlaceFurStrands(Fabric, Measure, Settings, FImageMap()).IsEmpty());
}
