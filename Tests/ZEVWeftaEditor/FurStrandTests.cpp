// Copyright ZEV. All Rights Reserved.

#include "FurTestUtils.h"
#include "HairDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace ZEVFurTest;

namespace
{
// Per-component tolerance used by Equals and EXPECT_NEAR throughout, so only float rounding is
// allowed.
constexpr float Tolerance = 1.0e-5f;

// Every test uses this surface frame unless a case overrides it: normal +Z, tangent X +X and
// tangent Y +Y; the W of 1 is dropped where PlainRecord converts to FVector3f.
const FVector4f Up(0.0f, 0.0f, 1.0f, 1.0f);
const FVector4f TangentX(1.0f, 0.0f, 0.0f, 1.0f);
const FVector4f TangentY(0.0f, 1.0f, 0.0f, 1.0f);
// The direction cases pair this Map7/Map8 sample with a normal and expect it to leave the strand
// along that normal.
const FVector3f Neutral(0.0f, 0.0f, 1.0f);

/** Four segments of length 0.5 up Z. */
TArray<FVector3f> StraightStrand()
{
	TArray<FVector3f> Points;
	// Four segments over length 2 give five points, with point i at (0, 0, 0.5 i); ExpectAlong and
	// ExpectGradedTurnTowardsX both assume this spacing.
	MakeStraightStrand(4, 2.0f, Points);
	return Points;
}

void ExpectAlong(const TArray<FVector3f>& Points, const FVector3f& Direction)
{
	for (int32 Index = 0; Index < Points.Num(); ++Index)
	{
		// Point i must lie 0.5 i along Direction, so Direction must be a unit vector; for example,
		// point 3 of a +X strand is (1.5, 0, 0).
		EXPECT_TRUE(Points[Index].Equals(Direction * (0.5f * (float)Index), Tolerance))
			<< "point " << Index << " is (" << Points[Index].X << ", " << Points[Index].Y << ", " << Points[Index].Z
			<< ")";
	}
}

/** Each point turned from +Z towards +X by Angle x (i(i+1)/2) / (N(N-1)/2), starting at point FirstPoint. */
void ExpectGradedTurnTowardsX(const TArray<FVector3f>& Points, double Angle, int32 FirstPoint)
{
	// For five points Sum is 10, so points 0 to 4 get shares 0, 0.1, 0.3, 0.6 and 1: the tip turns
	// by the whole Angle and every other point by its share.
	const double Sum = Points.Num() * (Points.Num() - 1) / 2.0;
	for (int32 Index = 0; Index < Points.Num(); ++Index)
	{
		// Points before FirstPoint keep a share of 0 and stay on +Z; point 0 has share 0 whatever
		// FirstPoint is.
		const double Share = Index < FirstPoint ? 0.0 : Index * (Index + 1) / 2.0 / Sum;
		const double Height = 0.5 * Index;
		// Rotates (0, 0, Height) in the XZ plane by Angle x Share; with Angle 90 degrees, point 2
		// turns by 27 degrees and is expected at (sin 27, 0, cos 27).
		const FVector3f Expected(
			(float)(Height * std::sin(Angle * Share)), 0.0f, (float)(Height * std::cos(Angle * Share)));
		EXPECT_TRUE(Points[Index].Equals(Expected, Tolerance)) << "point " << Index;
	}
}

// One growth-direction case: the normal and Map8 sample given to ShapeStrandDirection, and the
// unit direction the whole strand must then run along.
struct FDirectionCase
{
	const char* Name;
	FVector4f Normal;
	FVector3f Map8Sample;
	FVector3f ExpectedDirection;
};

// Makes gtest print a case by its name rather than by its raw bytes.
void PrintTo(const FDirectionCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FurDirectionTest : public testing::TestWithParam<FDirectionCase>
{
};

// A record with the standard frame, length 2, width 0.5 and a fixed colour; only the root and
// segment count vary per call, and callers change other fields on a copy.
FurStrandRecord PlainRecord(const FVector3f& Root, float Segments)
{
	FurStrandRecord Record;
	Record.RootPosition = Root;
	Record.Normal = FVector3f(Up);
	Record.TangentX = FVector3f(TangentX);
	Record.TangentY = FVector3f(TangentY);
	Record.Segments = Segments;
	Record.FinalLength = 2.0f;
	Record.FinalWidth = 0.5f;
	Record.Map7Sample = Neutral;
	Record.Map8Sample = Neutral;
	Record.Color = FVector3f(0.1f, 0.2f, 0.3f);
	return Record;
}
} // namespace

TEST(FurStrandTest, AStraightStrandRunsUpZ)
{
	ExpectAlong(StraightStrand(), FVector3f(0.0f, 0.0f, 1.0f));
	// StraightStrand builds a fresh array on each call, and four segments give five points.
	EXPECT_EQ(StraightStrand().Num(), 5);
}

TEST(FurStrandTest, SegmentsGiveThePointsOfAStrand)
{
	struct FPointsCase
	{
		float Segments;
		int64 Points;
	};
	// A segment count below 2, a negative one or NaN still yields three points; above that the
	// fraction is dropped and one point is added, so 5.7 gives 6 and 8 gives 9.
	for (const FPointsCase& Case : {FPointsCase{0.0f, 3}, FPointsCase{1.0f, 3}, FPointsCase{2.0f, 3},
			 FPointsCase{-4.0f, 3}, FPointsCase{NAN, 3}, FPointsCase{5.7f, 6}, FPointsCase{8.0f, 9}})
	{
		EXPECT_EQ(FurPointsPerStrand(Case.Segments), Case.Points) << Case.Segments;
	}
}

TEST(FurStrandTest, NoCurlRadiusLeavesTheStrandStraightAndStillDraws)
{
	// Records the third draw after srand(4); the check at the end then proves the curl took
	// exactly two draws, even though a radius of 0 leaves the points unmoved.
	std::srand(4);
	std::rand();
	std::rand();
	const int32 ThirdDraw = std::rand();

	// Reseeding makes ShapeStrandCurl draw the same sequence that was just recorded.
	std::srand(4);
	TArray<FVector3f> Points = StraightStrand();
	ShapeStrandCurl(Points, 0.0f, 3.0f, 1.0f, 0.0f);
	ExpectAlong(Points, FVector3f(0.0f, 0.0f, 1.0f));
	EXPECT_EQ(std::rand(), ThirdDraw);
}

TEST(FurStrandTest, ACurlWindsTheStrandAboutItsRoot)
{
	// Radius 1 and one turn over five points: point i lies on a unit circle through the root,
	// i x 72 degrees round from it, at its old height.
	TArray<FVector3f> Points = StraightStrand();
	std::srand(6);
	ShapeStrandCurl(Points, 2.0f, 1.0f, 0.5f, 0.0f);
	// The root never moves.
	EXPECT_EQ(Points[0], FVector3f::ZeroVector);
	for (int32 Index = 1; Index < Points.Num(); ++Index)
	{
		// A point i x 72 degrees round a unit circle from the root lies a chord of 2 sin(i x 36
		// degrees) away in XY; for point 1 that is about 1.176.
		const float Chord = 2.0f * std::sin(0.5f * (float)Index * UE_TWO_PI / 5.0f);
		EXPECT_NEAR(FVector2f(Points[Index].X, Points[Index].Y).Size(), std::fabs(Chord), Tolerance) << Index;
		// The curl moves points only in XY, so each height stays at exactly 0.5 i.
		EXPECT_FLOAT_EQ(Points[Index].Z, 0.5f * (float)Index);
	}
}

TEST_P(FurDirectionTest, TurnsTheStrandToItsGrowthDirection)
{
	const FDirectionCase& Case = GetParam();
	TArray<FVector3f> Points = StraightStrand();
	// The cases show how the normal is handled: it is normalised, so LongNormal (0, -3, 0) runs
	// along -Y at unit spacing, and a zero normal leaves the strand running up +Z.
	ShapeStrandDirection(Points, Case.Normal, TangentX, TangentY, Case.Map8Sample);
	ExpectAlong(Points, Case.ExpectedDirection);
}

// Each case runs as its own test, named by the lambda after Name; the Growth cases take the
// direction from the Map8 sample rather than the normal.
INSTANTIATE_TEST_SUITE_P(Normals, FurDirectionTest,
	testing::Values(FDirectionCase{"UpStaysUp", Up, Neutral, {0, 0, 1}},
		FDirectionCase{"SidewaysNormal", {1, 0, 0, 1}, Neutral, {1, 0, 0}},
		FDirectionCase{"LongNormal", {0, -3, 0, 1}, Neutral, {0, -1, 0}},
		FDirectionCase{"SlantedNormal", {0, 1, 1, 1}, Neutral, {0, UE_INV_SQRT_2, UE_INV_SQRT_2}},
		FDirectionCase{"DownwardNormal", {0, 0, -1, 1}, Neutral, {0, 0, -1}},
		FDirectionCase{"ZeroNormalLeavesUp", {0, 0, 0, 1}, Neutral, {0, 0, 1}},
		FDirectionCase{"GrowthAlongTangentX", Up, {1.0f, 0.5f, 0.5f}, {1, 0, 0}},
		FDirectionCase{"GrowthAgainstTheNormal", Up, {0.5f, 0.5f, 0.0f}, {0, 0, -1}},
		FDirectionCase{"DownwardNormalGrowingAlongIt", {0, 0, -1, 1}, {0.5f, 0.5f, 1.0f}, {0, 0, -1}}),
	[](const testing::TestParamInfo<FDirectionCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(FurStrandTest, TheMapBendTurnsTheTipByTwiceParam1TheAngleBetweenTheMaps)
{
	// From the normal (Map8 neutral) towards tangent X (Map7 (1, 0.5, 0.5)): 90 degrees.
	const FVector3f TowardsX(1.0f, 0.5f, 0.5f);
	TArray<FVector3f> Points = StraightStrand();
	// With Param1 0.5 and a 90 degree angle between Map7 and Map8, the tip turns by 2 x 0.5 x 90 =
	// 90 degrees towards +X, graded from the root.
	ShapeStrandOrientation(Points, Up, TangentX, TangentY, 0.5f, TowardsX, Neutral);
	ExpectGradedTurnTowardsX(Points, UE_DOUBLE_HALF_PI, 0);

	Points = StraightStrand();
	ShapeStrandOrientation(Points, Up, TangentX, TangentY, 0.25f, TowardsX, Neutral);
	// A Param1 of 0.25 halves the turn to 45 degrees.
	ExpectGradedTurnTowardsX(Points, UE_DOUBLE_HALF_PI / 2.0, 0);

	// Either a zero Param1 or equal maps leave the strand straight.
	for (const float Param1 : {0.0f, 0.5f})
	{
		Points = StraightStrand();
		ShapeStrandOrientation(Points, Up, TangentX, TangentY, Param1, Param1 == 0.0f ? TowardsX : Neutral, Neutral);
		ExpectAlong(Points, FVector3f(0.0f, 0.0f, 1.0f));
	}
}

TEST(FurStrandTest, TheDirectionBendTurnsTowardsDirectionCappedByParam1)
{
	// Only the direction of this vector matters, not its length of 3.
	const FVector3f TowardsX(3.0f, 0.0f, 0.0f);
	for (const float Param1 : {1.0f, 2.5f})
	{
		// Param2 10 x 0.1 x min(Param1, 1): the tip turns by the whole 90 degrees to +X.
		TArray<FVector3f> Points = StraightStrand();
		// Seeding fixes any draw the bend makes, so the case runs the same way every time.
		std::srand(1);
		ShapeStrandBend(Points, 10.0f, 1.0f, TowardsX, Param1, 0.0f);
		ExpectGradedTurnTowardsX(Points, UE_DOUBLE_HALF_PI, 1);
	}

	TArray<FVector3f> Points = StraightStrand();
	// A Param2 of 5 gives 5 x 0.1 x 1 = 0.5 of 90 degrees, which is 45 degrees at the tip.
	ShapeStrandBend(Points, 5.0f, 1.0f, TowardsX, 1.0f, 0.0f);
	ExpectGradedTurnTowardsX(Points, UE_DOUBLE_HALF_PI * 0.5, 1);
}

TEST(FurStrandTest, Param4ReducesTheDirectionBendByTheDrawnAmount)
{
	std::srand(30);
	// The first draw after srand(30), masked to 15 bits, so Drawn lies between 0 and 32767.
	const float Drawn = (float)(std::rand() & 0x7FFF);
	// The full-turn factor 10 x 0.1 x 1 = 1, less Drawn / 32767 of it (Param4 is 1): a draw of
	// 32767 would cancel the bend and a draw of 0 would leave the full 90 degrees.
	const float Factor = 10.0f * 0.1f * 1.0f - Drawn * 10.0f * (1.0f * 1.0f * (0.1f / 32767.0f));

	// Reseeding replays the same draw for the bend.
	std::srand(30);
	TArray<FVector3f> Points = StraightStrand();
	ShapeStrandBend(Points, 10.0f, 1.0f, FVector3f(1.0f, 0.0f, 0.0f), 1.0f, 1.0f);
	ExpectGradedTurnTowardsX(Points, Factor * UE_DOUBLE_HALF_PI, 1);
}

TEST(FurStrandTest, NoDirectionOrNoStrengthLeavesTheStrandAndTheGenerator)
{
	std::srand(12);
	// Records the first draw so the check that follows shows a zero direction took no draw.
	const int32 FirstDraw = std::rand();

	std::srand(12);
	TArray<FVector3f> Points = StraightStrand();
	ShapeStrandBend(Points, 10.0f, 1.0f, FVector3f::ZeroVector, 1.0f, 0.5f);
	ExpectAlong(Points, FVector3f(0.0f, 0.0f, 1.0f));
	EXPECT_EQ(std::rand(), FirstDraw);

	// Points are still straight from the call above, and a Param2 of 0 must leave them straight.
	ShapeStrandBend(Points, 0.0f, 1.0f, FVector3f(1.0f, 0.0f, 0.0f), 1.0f, 0.5f);
	ExpectAlong(Points, FVector3f(0.0f, 0.0f, 1.0f));
}

TEST(FurHairDescriptionTest, WritesEachStrandWithItsCountPositionsColourAndWidth)
{
	TArray<FurStrandRecord> Records;
	Records.Add(PlainRecord(FVector3f(1.0f, 2.0f, 3.0f), 4.0f));
	// One segment still gives three points, and the normal (2, 0, 0) makes the strand run along +X
	// at unit spacing over its length of 2.
	FurStrandRecord Sideways = PlainRecord(FVector3f(-1.0f, 0.0f, 0.0f), 1.0f);
	Sideways.Normal = FVector3f(2.0f, 0.0f, 0.0f);
	Sideways.Color = FVector3f(1.0f, 0.5f, 0.0f);
	Sideways.FinalWidth = 0.125f;
	Records.Add(Sideways);

	FHairDescription Description;
	// Seeded so that any draws the build makes repeat from run to run.
	std::srand(1);
	// The offset (0, 0, 10) is added to every position written.
	ASSERT_TRUE(BuildHairDescription(Description, Records, FVector3f(0.0f, 0.0f, 10.0f)));

	ASSERT_EQ(Description.GetNumStrands(), 2);
	// 5 + 3 vertices, with the strands written one after the other.
	ASSERT_EQ(Description.GetNumVertices(), 8);
	const TStrandAttributesConstRef<int> Counts =
		std::as_const(Description).StrandAttributes().GetAttributesRef<int>(HairAttribute::Strand::VertexCount);
	EXPECT_EQ(Counts[FStrandID(0)], 5);
	EXPECT_EQ(Counts[FStrandID(1)], 3);

	const TAttributesSet<FVertexID>& Vertices = std::as_const(Description).VertexAttributes();
	const TVertexAttributesConstRef<FVector3f> Positions =
		Vertices.GetAttributesRef<FVector3f>(HairAttribute::Vertex::Position);
	const TVertexAttributesConstRef<FVector3f> Colors =
		Vertices.GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color);
	const TVertexAttributesConstRef<float> Widths = Vertices.GetAttributesRef<float>(HairAttribute::Vertex::Width);
	for (int32 Vertex = 0; Vertex < 8; ++Vertex)
	{
		const bool bFirstStrand = Vertex < 5;
		// First strand: (1, 2, 3) plus the offset, rising in steps of 0.5, so vertex 4 is (1, 2,
		// 15). Second strand: root (-1, 0, 0) plus the offset, with vertices 5 to 7 at X -1, 0 and
		// 1.
		const FVector3f Expected = bFirstStrand ? FVector3f(1.0f, 2.0f, 13.0f + 0.5f * (float)Vertex)
												: FVector3f(-1.0f + (float)(Vertex - 5), 0.0f, 10.0f);
		EXPECT_TRUE(Positions[FVertexID(Vertex)].Equals(Expected, Tolerance)) << "vertex " << Vertex;
		EXPECT_EQ(Colors[FVertexID(Vertex)], bFirstStrand ? FVector3f(0.1f, 0.2f, 0.3f) : FVector3f(1.0f, 0.5f, 0.0f));
		EXPECT_EQ(Widths[FVertexID(Vertex)], bFirstStrand ? 0.5f : 0.125f);
	}
}

TEST(FurHairDescriptionTest, RecordsPastTheVertexLimitWriteNothing)
{
	TArray<FurStrandRecord> Records;
	Records.Add(PlainRecord(FVector3f::ZeroVector, 4.0f));
	// 16777211 segments give 16777212 points; together with the first record's 5, that passes the
	// vertex limit, so the build is expected to fail.
	Records.Add(PlainRecord(FVector3f::ZeroVector, 16777211.0f));

	FHairDescription Description;
	EXPECT_FALSE(BuildHairDescription(Description, Records, FVector3f::ZeroVector));
	// A failed build writes no strand at all, not even the first record, which would fit on its
	// own.
	EXPECT_EQ(Description.GetNumStrands(), 0);
	EXPECT_EQ(Description.GetNumVertices(), 0);

	Records.Pop();
	// After the failure, the same description builds normally once the oversize record is removed.
	EXPECT_TRUE(BuildHairDescription(Description, Records, FVector3f::ZeroVector));
	EXPECT_EQ(Description.GetNumVertices(), 5);
}

namespace
{
/** A fabric with every map, curl and both bends: the positions its fur gets from srand(Seed). */
TArray<FVector3f> GrowFur(unsigned int Seed)
{
	// Two overlapping half-unit triangles on a flat fabric, grown at density 40 with six segments.
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0), HalfUnitTriangle(0.25f, 0.5f)});
	FImageMap Images;
	Images.emplace(1, MakeIndexImage(8, 8));
	ZevWeftaCore::FurSettings Settings = PlainSettings(40.0f, 6.0f);
	for (ZevWeftaCore::FurMapSlot* Slot : {&Settings.ColorMap, &Settings.LengthMap, &Settings.WidthMap,
			 &Settings.DensityMap, &Settings.CurlMap, &Settings.Map5, &Settings.Map6, &Settings.Map7, &Settings.Map8})
	{
		// Every map reads the same index image, so sampled values vary with UV.
		Slot->ImageKey = 1;
	}
	Settings.CurlRadius = 0.3f;
	Settings.CurlTurns = 2.0f;
	Settings.CurlVariation = 0.5f;
	Settings.Direction = ZevWeftaCore::Vec3{1.0f, 0.0f, 0.0f};
	Settings.Param1 = 0.5f;
	Settings.Param2 = 3.0f;
	Settings.Param4 = 0.5f;
	Settings.LengthVariation = 0.3f;
	Settings.WidthVariation = 0.3f;

	// Placement draws from the C generator, so the seed decides where strands grow and how each is
	// shaped.
	std::srand(Seed);
	const TArray<FurStrandRecord> Records =
		PlaceFurStrands(Fabric, MeasureFurFabric(Fabric, Settings), Settings, Images);
	FHairDescription Description;
	BuildHairDescription(Description, Records, FVector3f::ZeroVector);
	const TVertexAttributesConstRef<FVector3f> Positions =
		std::as_const(Description).VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Position);
	TArray<FVector3f> Result;
	// Copies every position in vertex ID order so that whole runs can be compared.
	for (int32 Vertex = 0; Vertex < Positions.GetNumElements(); ++Vertex)
	{
		Result.Add(Positions[FVertexID(Vertex)]);
	}
	return Result;
}
} // namespace

TEST(FurHairDescriptionTest, TheSameSeedGrowsTheSameFur)
{
	const TArray<FVector3f> First = GrowFur(123);
	ASSERT_GT(First.Num(), 0);
	// Two runs from one seed must match exactly, while another seed must change at least one
	// position.
	EXPECT_EQ(GrowFur(123), First);
	EXPECT_NE(GrowFur(124), First);
}

namespace
{
/** FNV-1a over the bytes of each value, in order. */
class FChecksum
{
public:
	template <typename T>
	void Add(const T& Value)
	{
		const uint8_t* Bytes = reinterpret_cast<const uint8_t*>(&Value);
		for (size_t Index = 0; Index < sizeof(T); ++Index)
		{
			// Each byte is XORed in and then multiplied by the 64-bit FNV prime, so the result
			// depends on the exact bits and byte order of every value; a one-ulp float change
			// alters it.
			Hash = (Hash ^ Bytes[Index]) * 0x100000001B3ull;
		}
	}
	uint64_t Get() const { return Hash; }

private:
	// The 64-bit FNV offset basis, which Get returns when nothing has been added.
	uint64_t Hash = 0xCBF29CE484222325ull;
};

/** A waved grid of Side x Side quads, so that normals and tangents differ from strand to strand. */
FZEVFurFabric WavedGrid(int32 Side)
{
	FZEVFurFabric Fabric;
	// Builds (Side + 1)^2 vertices row by row over a 10 x 10 square, with Z following a sine wave;
	// normals and tangents are left unnormalised and change with U and V.
	for (int32 Y = 0; Y <= Side; ++Y)
	{
		for (int32 X = 0; X <= Side; ++X)
		{
			const float U = (float)X / Side;
			const float V = (float)Y / Side;
			Fabric.Positions.Add(FVector3f(10.0f * U, 10.0f * V, 0.5f * std::sin(6.0f * U + 3.0f * V)));
			Fabric.Normals.Add(FVector3f(-0.3f * std::cos(6.0f * U), -0.15f * std::cos(3.0f * V), 1.0f));
			Fabric.TangentsX.Add(FVector3f(1.0f, 0.0f, 0.3f * std::cos(6.0f * U)));
			Fabric.TangentsY.Add(FVector3f(0.0f, 1.0f, 0.15f * std::cos(3.0f * V)));
			Fabric.UVs.Add(FVector2f(U, V));
		}
	}
	for (int32 Y = 0; Y < Side; ++Y)
	{
		for (int32 X = 0; X < Side; ++X)
		{
			// Quad (X, Y) uses Corner and Corner + 1 on its own row and Corner + Side + 1 and
			// Corner + Side + 2 on the next; for Side 24, the first quad gives triangles (0, 1,
			// 25) and (1, 26, 25).
			const int32 Corner = Y * (Side + 1) + X;
			Fabric.Indices.Append(
				{Corner, Corner + 1, Corner + Side + 1, Corner + 1, Corner + Side + 2, Corner + Side + 1});
		}
	}
	return Fabric;
}

/** Every value the fur of a mid-size fabric writes, with every map, curl and both bends, from srand(7). */
uint64_t MidSizeFurChecksum(int32& OutNumVertices)
{
	const FZEVFurFabric Fabric = WavedGrid(24);
	FImageMap Images;
	Images.emplace(1, MakeIndexImage(16, 16));
	std::vector<uint8_t> Pixels;
	for (int32 Index = 0; Index < 32 * 32 * 4; ++Index)
	{
		// The product wraps in unsigned 32-bit arithmetic, and the cast keeps the low 8 bits after
		// the shift, so the pixels come out the same on every run.
		Pixels.push_back((uint8_t)((Index * 2654435761u) >> 13));
	}
	Images.emplace(2, MakeImage8(32, 32, std::move(Pixels)));
	ZevWeftaCore::FurSettings Settings = PlainSettings(6.0f, 8.0f);
	int32 Key = 0;
	for (ZevWeftaCore::FurMapSlot* Slot : {&Settings.ColorMap, &Settings.LengthMap, &Settings.WidthMap,
			 &Settings.DensityMap, &Settings.CurlMap, &Settings.Map5, &Settings.Map6, &Settings.Map7, &Settings.Map8})
	{
		// Slots alternate between the images: colour, width, curl, Map6 and Map8 read image 1,
		// while length, density, Map5 and Map7 read image 2.
		Slot->ImageKey = 1 + (Key++ % 2);
		// Replaces in every slot the (1, 1, 1) Part2 that PlainSettings set.
		Slot->UVTransform.Part2 = ZevWeftaCore::Vec3{1.5f, 2.0f, 1.0f};
	}
	Settings.Color = ZevWeftaCore::Vec4{0.6f, 0.4f, 0.3f, 1.0f};
	Settings.CurlRadius = 0.1f;
	Settings.CurlTurns = 1.5f;
	Settings.CurlVariation = 0.3f;
	Settings.Direction = ZevWeftaCore::Vec3{0.0f, -1.0f, -0.5f};
	Settings.Param1 = 0.5f;
	Settings.Param2 = 2.0f;
	Settings.Param4 = 0.5f;
	Settings.LengthVariation = 0.2f;
	Settings.WidthVariation = 0.2f;

	std::srand(7);
	const TArray<FurStrandRecord> Records =
		PlaceFurStrands(Fabric, MeasureFurFabric(Fabric, Settings), Settings, Images);
	FHairDescription Description;
	BuildHairDescription(Description, Records, FVector3f(1.0f, -2.0f, 0.5f));
	const FHairDescription& Built = Description;
	const TStrandAttributesConstRef<int> Counts =
		Built.StrandAttributes().GetAttributesRef<int>(HairAttribute::Strand::VertexCount);
	const TVertexAttributesConstRef<FVector3f> Positions =
		Built.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Position);
	const TVertexAttributesConstRef<FVector3f> Colors =
		Built.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color);
	const TVertexAttributesConstRef<float> Widths =
		Built.VertexAttributes().GetAttributesRef<float>(HairAttribute::Vertex::Width);
	FChecksum Checksum;
	// Counts are hashed first, then the position, colour and width of each vertex in that order;
	// reordering these steps changes the expected checksum.
	for (int32 Strand = 0; Strand < Built.GetNumStrands(); ++Strand)
	{
		Checksum.Add(Counts[FStrandID(Strand)]);
	}
	for (int32 Vertex = 0; Vertex < Built.GetNumVertices(); ++Vertex)
	{
		Checksum.Add(Positions[FVertexID(Vertex)]);
		Checksum.Add(Colors[FVertexID(Vertex)]);
		Checksum.Add(Widths[FVertexID(Vertex)]);
	}
	OutNumVertices = Built.GetNumVertices();
	// The game thread draws on from where the fur left the generator.
	Checksum.Add(std::rand());
	return Checksum.Get();
}
} // namespace

// The fur of a seed must stay the same bit for bit whenever its generation is reworked: the
// checksum below is that of the output of the straightforward per-vertex writer and the draw
// that follows it.
TEST(FurHairDescriptionTest, TheFurOfASeedStaysTheSameBitForBit)
{
	int32 NumVertices = 0;
	const uint64_t Checksum = MidSizeFurChecksum(NumVertices);
	// Both values come from a single run; any change to the number or order of draws, or to the
	// float arithmetic, gives a different checksum.
	EXPECT_EQ(NumVertices, 277569);
	EXPECT_EQ(Checksum, 0xB004B68BD5BA6924ull)
		<< std::hex << Checksum << std::dec << " over " << NumVertices << " vertices";
}
