// Copyright ZEV. All Rights Reserved.

#include "Async/ParallelFor.h"
#include "CoreMinimal.h"
#include "ZEVRuntimeUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace ZevWeftaCore;

namespace
{
/**
 * A flat 100 cm quad in the XY plane facing +Z, as two triangles wound so that
 * (B - A) x (C - A) points along the normals. Corners: (0,0), (100,0), (100,100), (0,100).
 */
Surface MakeQuad(const std::vector<Vec2>& UVs)
{
	Surface Quad;
	Quad.Positions = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
	Quad.Normals.assign(4, Vec3{0, 0, 1});
	Quad.UVs = UVs;
	SurfaceGroup Group;
	Group.Indices = {0, 1, 2, 0, 2, 3};
	Quad.Groups.push_back(Group);
	return Quad;
}

const std::vector<Vec2> UAlongXVAlongY = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void ExpectNear(const FVector3f& Actual, const FVector3f& Expected, const char* What, int32 Vertex)
{
	EXPECT_TRUE(Actual.Equals(Expected, 1e-5f))
		<< What << " of vertex " << Vertex << ": " << TCHAR_TO_UTF8(*Actual.ToString()) << ", expected "
		<< TCHAR_TO_UTF8(*Expected.ToString());
}

// A frame every consumer can use: unit tangent and bitangent, both perpendicular to the normal.
void ExpectOrthonormalFrame(const FVector3f& TangentX, const FVector3f& TangentY, const FVector3f& Normal, int32 Vertex)
{
	EXPECT_NEAR(TangentX.Size(), 1.0f, 1e-5f) << "vertex " << Vertex;
	EXPECT_NEAR(TangentY.Size(), 1.0f, 1e-5f) << "vertex " << Vertex;
	EXPECT_NEAR(TangentX | Normal, 0.0f, 1e-5f) << "vertex " << Vertex;
	EXPECT_NEAR(TangentY | Normal, 0.0f, 1e-5f) << "vertex " << Vertex;
	EXPECT_NEAR(TangentX | TangentY, 0.0f, 1e-5f) << "vertex " << Vertex;
}
}

// The tangent follows increasing U, the bitangent increasing V, whichever way the UVs run.
TEST(ZEVRuntimeTangentSpace, AFlatQuadFollowsItsUVDirections)
{
	struct FCase
	{
		const char* Name;
		std::vector<Vec2> UVs;
		FVector3f TangentX;
		FVector3f TangentY;
	};
	const FCase Cases[] = {
		{"U along X, V along Y", UAlongXVAlongY, {1, 0, 0}, {0, 1, 0}},
		// Mirrored in U: the bitangent keeps following V, so the frame's handedness flips.
		{"U along -X", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {-1, 0, 0}, {0, 1, 0}},
		{"U along Y, V along -X", {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {0, 1, 0}, {-1, 0, 0}},
		// Tiled and stretched UVs change nothing about the directions.
		{"U along X, V along -Y, scaled", {{0, 4}, {8, 4}, {8, 0}, {0, 0}}, {1, 0, 0}, {0, -1, 0}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<FVector3f> TangentX;
		TArray<FVector3f> TangentY;
		ZEVRuntimeUtils::ComputeTangentSpace(MakeQuad(Case.UVs), TangentX, TangentY);
		ASSERT_EQ(TangentX.Num(), 4);
		ASSERT_EQ(TangentY.Num(), 4);
		for (int32 Vertex = 0; Vertex < 4; ++Vertex)
		{
			ExpectNear(TangentX[Vertex], Case.TangentX, "tangent", Vertex);
			ExpectNear(TangentY[Vertex], Case.TangentY, "bitangent", Vertex);
		}
	}
}

// A tilted vertex normal bends the frame with it: the tangent is made perpendicular to it.
TEST(ZEVRuntimeTangentSpace, TheTangentIsMadePerpendicularToTheVertexNormal)
{
	Surface Quad = MakeQuad(UAlongXVAlongY);
	const FVector3f Tilted = FVector3f(1, 0, 1).GetSafeNormal();
	Quad.Normals[1] = ZEVRuntimeUtils::ToVec3(Tilted);
	TArray<FVector3f> TangentX;
	TArray<FVector3f> TangentY;
	ZEVRuntimeUtils::ComputeTangentSpace(Quad, TangentX, TangentY);
	ExpectOrthonormalFrame(TangentX[1], TangentY[1], Tilted, 1);
	ExpectNear(TangentX[1], FVector3f(1, 0, -1).GetSafeNormal(), "tangent", 1);
	ExpectNear(TangentY[1], FVector3f(0, 1, 0), "bitangent", 1);
}

// Without usable UVs there is no UV direction; any frame around the normal does.
TEST(ZEVRuntimeTangentSpace, MissingOrDegenerateUVsStillGiveAFrame)
{
	const std::vector<Vec2> Cases[] = {
		{},
		{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
		// Collinear UVs have no area either.
		{{0, 0}, {1, 1}, {2, 2}, {3, 3}},
	};
	for (const std::vector<Vec2>& UVs : Cases)
	{
		TArray<FVector3f> TangentX;
		TArray<FVector3f> TangentY;
		ZEVRuntimeUtils::ComputeTangentSpace(MakeQuad(UVs), TangentX, TangentY);
		ASSERT_EQ(TangentX.Num(), 4);
		for (int32 Vertex = 0; Vertex < 4; ++Vertex)
		{
			ExpectOrthonormalFrame(TangentX[Vertex], TangentY[Vertex], FVector3f(0, 0, 1), Vertex);
			ExpectNear(TangentX[Vertex] ^ TangentY[Vertex], FVector3f(0, 0, 1), "tangent x bitangent", Vertex);
		}
	}
}

// Bad indices and short arrays are skipped, never read past; every position still gets a frame.
TEST(ZEVRuntimeTangentSpace, BadIndicesAndShortArraysAreSkipped)
{
	Surface Quad = MakeQuad({{0, 0}, {1, 0}, {1, 1}});
	Quad.Positions.push_back({50, 50, 0});
	Quad.Normals.resize(2);
	Quad.Groups[0].Indices = {0, 1, 2, 0, 2, -1, 0, 2, 3, 99, 1, 2, 3, 0};
	TArray<FVector3f> TangentX;
	TArray<FVector3f> TangentY;
	ZEVRuntimeUtils::ComputeTangentSpace(Quad, TangentX, TangentY);
	ASSERT_EQ(TangentX.Num(), 5);
	ASSERT_EQ(TangentY.Num(), 5);
	// Vertices 0 to 2 form a fully mapped triangle; vertex 2 has no normal of its own.
	for (int32 Vertex = 0; Vertex < 3; ++Vertex)
	{
		ExpectNear(TangentX[Vertex], FVector3f(1, 0, 0), "tangent", Vertex);
	}
	// Vertex 3 has no UV and no normal: the normal comes from its triangle (+Z).
	ExpectOrthonormalFrame(TangentX[3], TangentY[3], FVector3f(0, 0, 1), 3);
	// Vertex 4 is used by no triangle.
	ExpectOrthonormalFrame(TangentX[4], TangentY[4], FVector3f(0, 0, 1), 4);
}

TEST(ZEVRuntimeTangentSpace, AnEmptySurfaceGivesEmptyArrays)
{
	TArray<FVector3f> TangentX = {FVector3f(1, 2, 3)};
	TArray<FVector3f> TangentY = {FVector3f(1, 2, 3)};
	ZEVRuntimeUtils::ComputeTangentSpace(Surface(), TangentX, TangentY);
	EXPECT_TRUE(TangentX.IsEmpty());
	EXPECT_TRUE(TangentY.IsEmpty());
}

// The form over plain vectors fills the bitangents first and the tangents second.
TEST(ZEVRuntimeTangentSpace, TheVectorFormGivesTheSameFrame)
{
	Surface Curved = MakeQuad({{0, 0}, {1, 0.1f}, {0.9f, 1}, {0.2f, 0.8f}});
	Curved.Positions[2].Z = 30.0f;
	Curved.Normals[2] = ZEVRuntimeUtils::ToVec3(FVector3f(-0.3f, -0.3f, 1).GetSafeNormal());
	TArray<FVector3f> SurfaceX;
	TArray<FVector3f> SurfaceY;
	ZEVRuntimeUtils::ComputeTangentSpace(Curved, SurfaceX, SurfaceY);

	TArray<FVector3f> VectorY;
	TArray<FVector3f> VectorX;
	ZEVRuntimeUtils::ComputeTangentSpace(
		Curved.Positions, Curved.UVs, Curved.Normals, Curved.Groups[0].Indices, VectorY, VectorX);
	ASSERT_EQ(VectorX.Num(), 4);
	for (int32 Vertex = 0; Vertex < 4; ++Vertex)
	{
		ExpectNear(VectorX[Vertex], SurfaceX[Vertex], "tangent", Vertex);
		ExpectNear(VectorY[Vertex], SurfaceY[Vertex], "bitangent", Vertex);
		ExpectOrthonormalFrame(SurfaceX[Vertex], SurfaceY[Vertex],
			ZEVRuntimeUtils::ToFVector3f(Curved.Normals[Vertex]).GetSafeNormal(), Vertex);
	}
}

namespace
{
struct FCurvedCase
{
	const char* Name;
	// Where the columns of the strip lie around the cylinder, as fractions of its half turn.
	std::vector<float> Columns;
	// U runs against the turn: the mapping is mirrored.
	bool bMirroredU;
};

void PrintTo(const FCurvedCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}
}

class FZEVRuntimeTangentSpaceCurvedTest : public testing::TestWithParam<FCurvedCase>
{
};

// On a half cylinder of triangles of mixed sizes, every frame is orthonormal around its normal and
// follows the UV directions of the surface at its vertex: the tangent along increasing U, the
// bitangent along increasing V, mirrored mappings included.
TEST_P(FZEVRuntimeTangentSpaceCurvedTest, FramesFollowTheUVDirectionsOfTheSurface)
{
	const FCurvedCase& Case = GetParam();
	constexpr float Radius = 50.0f;
	constexpr int32 Rows = 4;
	const int32 Columns = int32(Case.Columns.size());
	Surface Strip;
	std::vector<FVector3f> UDirections;
	for (int32 Row = 0; Row < Rows; ++Row)
	{
		for (const float Column : Case.Columns)
		{
			const float Angle = Column * UE_PI;
			const FVector3f Outwards(FMath::Cos(Angle), FMath::Sin(Angle), 0.0f);
			Strip.Positions.push_back(ZEVRuntimeUtils::ToVec3(Outwards * Radius + FVector3f(0, 0, 30.0f * Row)));
			Strip.Normals.push_back(ZEVRuntimeUtils::ToVec3(Outwards));
			Strip.UVs.push_back({Case.bMirroredU ? 1.0f - Column : Column, float(Row) / (Rows - 1)});
			const FVector3f AlongTurn(-FMath::Sin(Angle), FMath::Cos(Angle), 0.0f);
			UDirections.push_back(Case.bMirroredU ? -AlongTurn : AlongTurn);
		}
	}
	SurfaceGroup& Group = Strip.Groups.emplace_back();
	for (int32 Row = 0; Row + 1 < Rows; ++Row)
	{
		for (int32 Column = 0; Column + 1 < Columns; ++Column)
		{
			const int32 Corner = Row * Columns + Column;
			Group.Indices.insert(Group.Indices.end(), {Corner, Corner + 1, Corner + Columns + 1});
			Group.Indices.insert(Group.Indices.end(), {Corner, Corner + Columns + 1, Corner + Columns});
		}
	}

	TArray<FVector3f> TangentX;
	TArray<FVector3f> TangentY;
	ZEVRuntimeUtils::ComputeTangentSpace(Strip, TangentX, TangentY);
	ASSERT_EQ(TangentX.Num(), int32(Strip.Positions.size()));
	for (int32 Vertex = 0; Vertex < TangentX.Num(); ++Vertex)
	{
		ExpectOrthonormalFrame(
			TangentX[Vertex], TangentY[Vertex], ZEVRuntimeUtils::ToFVector3f(Strip.Normals[Vertex]), Vertex);
		EXPECT_GT(TangentX[Vertex] | UDirections[Vertex], 0.98f) << "vertex " << Vertex;
		EXPECT_GT(TangentY[Vertex].Z, 0.999f) << "vertex " << Vertex;
	}
}

INSTANTIATE_TEST_SUITE_P(Strips, FZEVRuntimeTangentSpaceCurvedTest,
	testing::Values(FCurvedCase{"EvenColumns", {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, false},
		FCurvedCase{"UnevenColumns", {0.0f, 0.02f, 0.1f, 0.5f, 0.55f, 1.0f}, false},
		FCurvedCase{"UnevenColumnsMirroredU", {0.0f, 0.02f, 0.1f, 0.5f, 0.55f, 1.0f}, true}),
	[](const testing::TestParamInfo<FCurvedCase>& Info) {
	return std::string(Info.param.Name);
});

// A child process after a fork has no worker threads, so it sums every position in one range on
// one thread; its frames are bit for bit those the threads of the parent summed in several ranges.
TEST(ZEVRuntimeTangentSpaceDeathTest, TheFramesDoNotDependOnTheNumberOfThreads)
{
	constexpr int32 Side = 220;
	std::vector<Vec3> Positions;
	std::vector<Vec3> Normals;
	std::vector<Vec2> UVs;
	for (int32 Y = 0; Y < Side; ++Y)
	{
		for (int32 X = 0; X < Side; ++X)
		{
			const float Height = 7.0f * FMath::Sin(X * 0.37f) * FMath::Cos(Y * 0.23f);
			Positions.push_back({X * 3.1f + 0.7f * FMath::Sin(Y * 1.3f), Y * 2.9f, Height});
			Normals.push_back(
				ZEVRuntimeUtils::ToVec3(FVector3f(0.2f * FMath::Cos(X * 0.37f), 0.1f, 1.0f).GetSafeNormal()));
			UVs.push_back({X * 0.013f + 0.002f * FMath::Cos(Y * 0.5f), Y * 0.011f});
		}
	}
	std::vector<int32_t> Indices;
	for (int32 Y = 0; Y + 1 < Side; ++Y)
	{
		for (int32 X = 0; X + 1 < Side; ++X)
		{
			const int32 Corner = Y * Side + X;
			Indices.insert(
				Indices.end(), {Corner, Corner + 1, Corner + Side, Corner + 1, Corner + Side + 1, Corner + Side});
		}
	}
	TArray<FVector3f> TangentY;
	TArray<FVector3f> TangentX;
	ZEVRuntimeUtils::ComputeTangentSpace(Positions, UVs, Normals, Indices, TangentY, TangentX);
	if (UE::Core::ParallelFor::GetMaxConcurrency() < 2)
	{
		GTEST_SKIP() << "the process may run on one processor only";
	}

	EXPECT_EXIT(
		{
			TArray<FVector3f> OneThreadY;
			TArray<FVector3f> OneThreadX;
			ZEVRuntimeUtils::ComputeTangentSpace(Positions, UVs, Normals, Indices, OneThreadY, OneThreadX);
			const bool bSame = UE::Core::ParallelFor::GetMaxConcurrency() == 1 && OneThreadX.Num() == TangentX.Num() &&
				std::memcmp(OneThreadX.GetData(), TangentX.GetData(), TangentX.Num() * sizeof(FVector3f)) == 0 &&
				std::memcmp(OneThreadY.GetData(), TangentY.GetData(), TangentY.Num() * sizeof(FVector3f)) == 0;
			std::_Exit(bSame ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}
