// Copyright ZEV. All Rights Reserved.

// The samples of a saved geometry cache: what the base mesh gives every sample (texture
// coordinates, triangles, batches) and what each frame replaces (positions, packed normals and
// tangents, bounds).

#include "GeometryCacheMeshData.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "ZEVRuntimeUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DynamicMeshTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using UE::ZEVWeftaEditor::GeometryCache::FZEVFrameSampleWriter;
using ZevWeftaCore::MeshFrame;
using ZevWeftaCore::SurfaceMesh;

using FTriangle = std::tuple<uint32, uint32, uint32>;

FGeometryCacheMeshData GenerateMeshData(const SurfaceMesh& Mesh)
{
	FGeometryCacheMeshData MeshData;
	// Builds the base mesh data through the test access hook.
	FZEVEditorUtilsTestAccess::GenerateMeshDataFromMeshSequence(Mesh, MeshData);
	return MeshData;
}

/** The triangles inside a batch's own index range. */
std::multiset<FTriangle> BatchTriangles(
	const FGeometryCacheMeshData& MeshData, const FGeometryCacheMeshBatchInfo& Batch)
{
	std::multiset<FTriangle> Triangles;
	// Triangles that would read past the end are skipped, so a batch out of range fails the
	// comparison instead of reading outside Indices.
	EXPECT_LE(Batch.StartIndex + 3 * Batch.NumTriangles, (uint32)MeshData.Indices.Num());
	for (uint32 Triangle = 0; Triangle < Batch.NumTriangles; ++Triangle)
	{
		const uint32 First = Batch.StartIndex + 3 * Triangle;
		if (First + 2 < (uint32)MeshData.Indices.Num())
		{
			Triangles.insert({MeshData.Indices[First], MeshData.Indices[First + 1], MeshData.Indices[First + 2]});
		}
	}
	return Triangles;
}

/** One surface of a mesh: six strip vertices, and per group its material id and strip triangle count. */
struct FSurfaceLayout
{
	// Each pair is a material id and the number of strip triangles in its group; {10, 2}, for
	// example, is two triangles of material 10.
	std::vector<std::pair<int32, int32>> Groups;
};

/** The expected batch: its material index and the triangles it draws, in mesh vertex numbers. */
struct FBatchSpec
{
	uint32 MaterialIndex;
	std::multiset<FTriangle> Triangles;
};

struct FBatchCase
{
	const char* Name;
	std::vector<FSurfaceLayout> Surfaces;
	std::vector<FBatchSpec> Batches;
};

void PrintTo(const FBatchCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

/** Materials 10 and 20 (indices 0 and 1); each surface has six vertices numbered on from the last. */
SurfaceMesh MakeBatchMesh(const FBatchCase& Case)
{
	SurfaceMesh Mesh;
	// Ids 10 and 20 map to material indices 0 and 1, and the expected batches depend on that
	// order.
	Mesh.Materials[10] = MakeMeshMaterial(10, "Cotton");
	Mesh.Materials[20] = MakeMeshMaterial(20, "Lining");
	int32 Base = 0;
	for (const FSurfaceLayout& Layout : Case.Surfaces)
	{
		ZevWeftaCore::Surface Surface = MakeStripSurface(6, Base);
		for (const auto& [MaterialId, Triangles] : Layout.Groups)
		{
			Surface.Groups.push_back(MakeGroup(MaterialId, StripTriangles(Triangles)));
		}
		Mesh.Surfaces.push_back(Surface);
		// Each surface has six vertices, so its strip triangles are shifted on by 6 from those of
		// the surface before.
		Base += 6;
	}
	return Mesh;
}

/** The first Count strip triangles moved to the vertices from Base on. */
std::multiset<FTriangle> Strip(uint32 Base, int32 Count)
{
	std::multiset<FTriangle> Triangles;
	const std::vector<int32_t> Indices = StripTriangles(Count);
	for (size_t First = 0; First < Indices.size(); First += 3)
	{
		// For example, Strip(6, 3) is the first three strip triangles with 6 added to each corner.
		Triangles.insert({Base + Indices[First], Base + Indices[First + 1], Base + Indices[First + 2]});
	}
	return Triangles;
}

std::multiset<FTriangle> Union(std::multiset<FTriangle> A, const std::multiset<FTriangle>& B)
{
	// A multiset keeps duplicates, so a triangle drawn twice counts twice.
	A.insert(B.begin(), B.end());
	return A;
}

class GeometryCacheBatchTest : public testing::TestWithParam<FBatchCase>
{
};

TEST_P(GeometryCacheBatchTest, EachBatchDrawsExactlyItsOwnTriangles)
{
	const FBatchCase& Case = GetParam();
	const FGeometryCacheMeshData MeshData = GenerateMeshData(MakeBatchMesh(Case));

	ASSERT_EQ(MeshData.BatchesInfo.Num(), (int32)Case.Batches.size());
	uint32 Covered = 0;
	for (int32 Index = 0; Index < MeshData.BatchesInfo.Num(); ++Index)
	{
		SCOPED_TRACE(testing::Message() << "batch " << Index);
		const FGeometryCacheMeshBatchInfo& Batch = MeshData.BatchesInfo[Index];
		EXPECT_EQ(Batch.MaterialIndex, Case.Batches[Index].MaterialIndex);
		EXPECT_EQ(BatchTriangles(MeshData, Batch), Case.Batches[Index].Triangles);
		Covered += Batch.NumTriangles;
	}
	// Three indices per covered triangle must account for the whole index buffer, so no triangle
	// lies outside every batch.
	EXPECT_EQ(3 * Covered, (uint32)MeshData.Indices.Num());
}

// Batches follow material, not surface: surfaces of one material merge even with another surface
// between them, but two groups of one material in a surface stay separate; empty groups give no
// batch, and material 99, absent from the mesh, gets index 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(Surfaces, GeometryCacheBatchTest,
	testing::Values(FBatchCase{"TwoSurfacesOfOneMaterialShareABatch", {{{{10, 2}}}, {{{10, 3}}}},
						{{0, Union(Strip(0, 2), Strip(6, 3))}}},
		FBatchCase{"TwoGroupsOfOneMaterialInASurfaceGetTwoBatches", {{{{10, 1}, {10, 2}}}},
			{{0, Strip(0, 1)}, {0, Strip(0, 2)}}},
		FBatchCase{"SurfacesOfOneMaterialApartShareABatchOfTheirOwnTriangles", {{{{10, 2}}}, {{{20, 3}}}, {{{10, 4}}}},
			{{0, Union(Strip(0, 2), Strip(12, 4))}, {1, Strip(6, 3)}}},
		FBatchCase{"AGroupWithoutTrianglesLeavesNoBatch", {{{{20, 0}}}, {{{10, 1}}}}, {{0, Strip(6, 1)}}},
		FBatchCase{"AnUnknownMaterialGetsIndexMinusOne", {{{{99, 1}}}}, {{0xFFFFFFFFu, Strip(0, 1)}}}),
	[](const testing::TestParamInfo<FBatchCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(GeometryCacheMeshDataTest, EveryVertexGetsItsUVAndASurfaceWithoutUVsGetsZeros)
{
	SurfaceMesh Mesh;
	Mesh.Surfaces.push_back(MakeStripSurface(4, 0));
	Mesh.Surfaces.push_back(MakeStripSurface(3, 4, false));
	// The first surface has four vertices but only three UVs, so its vertex 3 gets zeros, like
	// every vertex of the second surface, which has no UVs.
	Mesh.Surfaces[0].UVs.resize(3);
	const FGeometryCacheMeshData MeshData = GenerateMeshData(Mesh);

	ASSERT_EQ(MeshData.TextureCoordinates.Num(), 7);
	// Vertex 1 keeps the UV that MakeStripSurface gave it.
	EXPECT_EQ(MeshData.TextureCoordinates[1], FVector2f(0.01f, 0.501f));
	for (const int32 Padded : {3, 4, 5, 6})
	{
		EXPECT_EQ(MeshData.TextureCoordinates[Padded], FVector2f(0.0f, 0.0f)) << Padded;
	}
	// Tangents and UV0 are flagged as present, but colour is not.
	EXPECT_TRUE(MeshData.VertexInfo.bHasTangentX);
	EXPECT_TRUE(MeshData.VertexInfo.bHasTangentZ);
	EXPECT_TRUE(MeshData.VertexInfo.bHasUV0);
	EXPECT_FALSE(MeshData.VertexInfo.bHasColor0);
}

TEST(GeometryCacheMeshDataTest, TrianglesOutsideTheirSurfaceAndTrailingIndicesAreLeftOut)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	Mesh.Surfaces.push_back(MakeStripSurface(4, 0));
	Mesh.Surfaces.push_back(MakeStripSurface(4, 4));
	// Only (0, 1, 2) is usable: (1, 2, 4) names vertex 4 of a four-vertex surface, (-1, 0, 1) has
	// a negative index, and 2, 3 is an incomplete trailing triangle.
	Mesh.Surfaces[0].Groups = {MakeGroup(1, {0, 1, 2, 1, 2, 4, -1, 0, 1, 2, 3})};
	Mesh.Surfaces[1].Groups = {MakeGroup(1, {1, 3, 2})};
	// Moving the second surface's base to 6 takes its triangle out of range, and the expectation
	// leaves it out.
	Mesh.Surfaces[1].BaseVertexIndex = 6;
	const FGeometryCacheMeshData MeshData = GenerateMeshData(Mesh);

	EXPECT_EQ(MeshData.Indices, (TArray<uint32>{0, 1, 2}));
	ASSERT_EQ(MeshData.BatchesInfo.Num(), 1);
	EXPECT_EQ(MeshData.BatchesInfo[0].NumTriangles, 1u);
}

/** A base mesh of one strip surface, its mesh data, and a frame of its vertex count. */
class GeometryCacheFrameTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
		Mesh.Surfaces.push_back(MakeStripSurface(6, 0));
		Mesh.Surfaces[0].Groups = {MakeGroup(1, StripTriangles(4))};
		MeshData = GenerateMeshData(Mesh);
		// The frame copies the base positions and normals, so writing it unchanged reproduces the
		// base; tests then move or trim it.
		Frame.Positions = Mesh.Surfaces[0].Positions;
		Frame.Normals = Mesh.Surfaces[0].Normals;
	}

	SurfaceMesh Mesh;
	FGeometryCacheMeshData MeshData;
	MeshFrame Frame;
};

struct FPackingCase
{
	const char* Name;
	ZevWeftaCore::Vec3 Normal;
	int8 Expected[4];
};

void PrintTo(const FPackingCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class GeometryCacheNormalPackingTest : public GeometryCacheFrameTest, public testing::WithParamInterface<FPackingCase>
{
};

TEST_P(GeometryCacheNormalPackingTest, NormalsPackToSignedBytesWithWOne)
{
	const FPackingCase& Case = GetParam();
	// Only vertex 2 carries the case's normal.
	Frame.Normals[2] = Case.Normal;
	FZEVFrameSampleWriter Writer(MeshData);
	ASSERT_TRUE(Writer.Write(Frame, MeshData));

	const FPackedNormal& Packed = MeshData.TangentsZ[2];
	EXPECT_EQ(Packed.Vector.X, Case.Expected[0]);
	EXPECT_EQ(Packed.Vector.Y, Case.Expected[1]);
	EXPECT_EQ(Packed.Vector.Z, Case.Expected[2]);
	EXPECT_EQ(Packed.Vector.W, Case.Expected[3]);
	EXPECT_EQ(MeshData.TangentsX[2].Vector.W, 127);
}

// Components are scaled by 127, rounded half up and clamped to -128..127: 0.5/127 gives 1,
// -0.5/127 gives 0, -2 gives -128, -1 gives -127 and 1.5 gives 127; W is 127 in every case.
INSTANTIATE_TEST_SUITE_P(Normals, GeometryCacheNormalPackingTest,
	testing::Values(FPackingCase{"Up", {0.0f, 0.0f, 1.0f}, {0, 0, 127, 127}},
		FPackingCase{"MinusOne", {-1.0f, 0.0f, 0.0f}, {-127, 0, 0, 127}},
		FPackingCase{"OverOneClamps", {0.0f, 1.5f, 0.0f}, {0, 127, 0, 127}},
		FPackingCase{"HalvesRoundUp", {0.5f / 127.0f, -0.5f / 127.0f, -2.0f}, {1, 0, -128, 127}}),
	[](const testing::TestParamInfo<FPackingCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(GeometryCacheFrameTest, TangentsFollowIncreasingUAlongTheSurface)
{
	FZEVFrameSampleWriter Writer(MeshData);
	// The strip's U grows with vertex number, so tangent X points along +X, with Z within one
	// packed step of 0.
	ASSERT_TRUE(Writer.Write(Frame, MeshData));
	// U grows with the vertex number, which moves along +X every second vertex.
	for (int32 Vertex = 0; Vertex < 6; ++Vertex)
	{
		const FVector3f Tangent = MeshData.TangentsX[Vertex].ToFVector3f();
		EXPECT_GT(Tangent.X, 0.5f) << Vertex;
		EXPECT_NEAR(Tangent.Z, 0.0f, 1.0f / 127.0f) << Vertex;
		EXPECT_EQ(MeshData.Positions[Vertex], ZEVRuntimeUtils::ToFVector3f(Frame.Positions[Vertex]));
	}
}

TEST_F(GeometryCacheFrameTest, EachSampleIsBoundedByItsOwnPositions)
{
	// One writer serves all three frames and the bounds are recomputed on each write, so the -20
	// frame reports -20 for both min and max Z even after the +50 frame.
	FZEVFrameSampleWriter Writer(MeshData);
	for (const float Lift : {0.0f, 50.0f, -20.0f})
	{
		MeshFrame Moved = Frame;
		for (ZevWeftaCore::Vec3& Position : Moved.Positions)
		{
			Position.Z += Lift;
		}
		ASSERT_TRUE(Writer.Write(Moved, MeshData));
		ASSERT_TRUE(MeshData.BoundingBox.IsValid) << Lift;
		EXPECT_EQ(MeshData.BoundingBox.Min, FVector3f(0.0f, 0.0f, Lift));
		// The strip spans 0 to 20 in X and 0 to 10 in Y, and lies flat at height Lift.
		EXPECT_EQ(MeshData.BoundingBox.Max, FVector3f(20.0f, 10.0f, Lift));
	}
}

struct FShortFrameCase
{
	const char* Name;
	int32 Positions;
	int32 Normals;
};

void PrintTo(const FShortFrameCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class GeometryCacheShortFrameTest : public GeometryCacheFrameTest, public testing::WithParamInterface<FShortFrameCase>
{
};

TEST_P(GeometryCacheShortFrameTest, AFrameOfAnotherVertexCountIsRefusedAndLeavesTheSampleAlone)
{
	FZEVFrameSampleWriter Writer(MeshData);
	// A good write comes first, so the test can see whether the refused write changed anything.
	ASSERT_TRUE(Writer.Write(Frame, MeshData));
	const TArray<FVector3f> Before = MeshData.Positions;

	MeshFrame Odd = Frame;
	for (ZevWeftaCore::Vec3& Position : Odd.Positions)
	{
		// Shifting X makes any partial write show up in Positions.
		Position.X += 1.0f;
	}
	// resize truncates, or pads with the given value, so the counts differ from the six vertices.
	Odd.Positions.resize(GetParam().Positions, {1.0f, 2.0f, 3.0f});
	Odd.Normals.resize(GetParam().Normals, {0.0f, 0.0f, 1.0f});
	// The write is refused when either count differs from the base; positions and TangentsZ stay
	// as the good write left them.
	EXPECT_FALSE(Writer.Write(Odd, MeshData));
	EXPECT_EQ(MeshData.Positions, Before);
	EXPECT_EQ(MeshData.TangentsZ.Num(), 6);
}

INSTANTIATE_TEST_SUITE_P(Frames, GeometryCacheShortFrameTest,
	testing::Values(FShortFrameCase{"FewerPositions", 5, 6}, FShortFrameCase{"FewerNormals", 6, 2},
		FShortFrameCase{"MorePositions", 9, 6}, FShortFrameCase{"NoNormals", 6, 0}),
	[](const testing::TestParamInfo<FShortFrameCase>& Info) {
	return std::string(Info.param.Name);
});

struct FFabricFrameCase
{
	const char* Name;
	FVector4f TangentX;
	FVector4f TangentZ;
	FVector3f TangentY;
};

void PrintTo(const FFabricFrameCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class GeometryCacheFabricFrameTest : public testing::TestWithParam<FFabricFrameCase>
{
};

// The fur's frame on a cache sample is the one the preview's fur reads off a static mesh vertex:
// tangent Y = (normal x tangent X) times the bitangent sign the normal carries.
TEST_P(GeometryCacheFabricFrameTest, TangentYIsDerivedAsForAMeshVertex)
{
	const FFabricFrameCase& Case = GetParam();
	FGeometryCacheMeshData MeshData;
	MeshData.Positions = {FVector3f(0, 0, 0), FVector3f(1, 0, 0), FVector3f(0, 1, 0)};
	MeshData.TextureCoordinates = {FVector2f(0, 0), FVector2f(1, 0), FVector2f(0, 1)};
	MeshData.TangentsX.Init(FPackedNormal(Case.TangentX), 3);
	MeshData.TangentsZ.Init(FPackedNormal(Case.TangentZ), 3);
	MeshData.Indices = {0, 1, 2};
	// A batch starting at index 0 with one triangle of material 4, which is the material the
	// gather asks for.
	MeshData.BatchesInfo.Add({0, 1, 4});

	const UE::ZEVWeftaEditor::Fur::FZEVFurFabric Fabric =
		UE::ZEVWeftaEditor::GeometryCache::GatherGeometryCacheFabric(MeshData, 4);
	ASSERT_EQ(Fabric.Indices, (TArray<int32>{0, 1, 2}));
	ASSERT_EQ(Fabric.TangentsY.Num(), 3);
	EXPECT_TRUE(Fabric.TangentsY[1].Equals(Case.TangentY, 1e-6f)) << ToUtf8(Fabric.TangentsY[1].ToString());
	// The normal and tangent X unpack back to their exact unit values.
	EXPECT_EQ(Fabric.Normals[1], FVector3f(Case.TangentZ.X, Case.TangentZ.Y, Case.TangentZ.Z));
	EXPECT_EQ(Fabric.TangentsX[1], FVector3f(Case.TangentX.X, Case.TangentX.Y, Case.TangentX.Z));
	EXPECT_EQ(Fabric.UVs[2], FVector2f(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Frames, GeometryCacheFabricFrameTest,
	testing::Values(FFabricFrameCase{"Upright", FVector4f(1, 0, 0, 1), FVector4f(0, 0, 1, 1), FVector3f(0, 1, 0)},
		FFabricFrameCase{"Mirrored", FVector4f(1, 0, 0, 1), FVector4f(0, 0, 1, -1), FVector3f(0, -1, 0)},
		FFabricFrameCase{"Sideways", FVector4f(0, 1, 0, 1), FVector4f(1, 0, 0, 1), FVector3f(0, 0, 1)}),
	[](const testing::TestParamInfo<FFabricFrameCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(GeometryCacheFabricTest, AMaterialWithoutABatchHasNoFabricAndABatchPastTheIndicesNone)
{
	FGeometryCacheMeshData MeshData;
	MeshData.Positions = {FVector3f(0, 0, 0), FVector3f(1, 0, 0), FVector3f(0, 1, 0)};
	MeshData.TextureCoordinates.SetNumZeroed(3);
	MeshData.TangentsX.SetNum(3);
	MeshData.TangentsZ.SetNum(3);
	MeshData.Indices = {0, 1, 2};
	MeshData.BatchesInfo.Add({0, 1, 0});
	MeshData.BatchesInfo.Add({3, 1, 1});

	using UE::ZEVWeftaEditor::GeometryCache::GatherGeometryCacheFabric;
	// Material 0's batch covers all three indices; material 1's batch starts at index 3, past the
	// end, and gives nothing; material 2 has no batch at all.
	EXPECT_EQ(GatherGeometryCacheFabric(MeshData, 0).Indices.Num(), 3);
	EXPECT_EQ(GatherGeometryCacheFabric(MeshData, 1).Indices.Num(), 0);
	EXPECT_EQ(GatherGeometryCacheFabric(MeshData, 2).Indices.Num(), 0);
}
} // namespace
} // namespace ZEVWeftaEditorTests
