// Copyright ZEV. All Rights Reserved.

// Triangles that never reach the dynamic mesh: those the mesh refuses are left out without a word,
// those the received data cannot support (corners outside their surface or the mesh, vertices
// without a normal or UV) are left out with one counting line per mesh. Nothing is read outside
// the received arrays and nothing stops the editor.

#include <functional>
#include <limits>
#include <ostream>

#include "DynamicMeshTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using UE::Geometry::FDynamicMesh3;
using UE::Geometry::FIndex3i;
using ZevWeftaCore::SurfaceMesh;

/** One cotton material and two strips of six vertices, each with one group of the given indices. */
SurfaceMesh MakeTwoStrips(std::vector<int32_t> FirstIndices, std::vector<int32_t> SecondIndices)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	Mesh.Surfaces.push_back(MakeStripSurface(6, 0));
	Mesh.Surfaces.push_back(MakeStripSurface(6, 6));
	// The second strip's base index is 6, so its local indices 0 to 5 become mesh vertices 6 to
	// 11.
	Mesh.Surfaces[0].Groups.push_back(MakeGroup(1, std::move(FirstIndices)));
	Mesh.Surfaces[1].Groups.push_back(MakeGroup(1, std::move(SecondIndices)));
	return Mesh;
}

// Besides the overlay check, every kept triangle must carry material index 0, since Cotton is the
// only material.
void ExpectEveryTriangleComplete(const FDynamicMesh3& Mesh)
{
	const UE::Geometry::FDynamicMeshAttributeSet& Attributes = *Mesh.Attributes();
	for (const int32 TriangleId : Mesh.TriangleIndicesItr())
	{
		const FIndex3i Vertices = Mesh.GetTriangle(TriangleId);
		EXPECT_EQ(Attributes.PrimaryNormals()->GetTriangle(TriangleId), Vertices) << TriangleId;
		EXPECT_EQ(Attributes.PrimaryTangents()->GetTriangle(TriangleId), Vertices) << TriangleId;
		EXPECT_EQ(Attributes.PrimaryBiTangents()->GetTriangle(TriangleId), Vertices) << TriangleId;
		EXPECT_EQ(Attributes.PrimaryUV()->GetTriangle(TriangleId), Vertices) << TriangleId;
		EXPECT_EQ(Attributes.GetMaterialID()->GetValue(TriangleId), 0) << TriangleId;
	}
}

// Label names the case. Indices are one group's raw indices into a six-vertex strip. Kept lists,
// in order, the triangles the mesh must end up with.
struct FRefusedCase
{
	const char* Label;
	std::vector<int32_t> Indices;
	std::vector<FIndex3i> Kept;
};

// Lets GoogleTest print a case by its label.
void PrintTo(const FRefusedCase& Case, std::ostream* Out)
{
	*Out << Case.Label;
}

// The mesh itself refuses the extra triples in these cases: a third triangle on edge 1-2, a
// rotation of an existing triangle, a triangle repeating vertex 0, and two leftover indices that
// form no triple.
const FRefusedCase RefusedCases[] = {
	{"AThirdTriangleOnAnEdge", {0, 1, 2, 1, 3, 2, 1, 2, 4}, {{0, 1, 2}, {1, 3, 2}}},
	{"TheSameCornersInAnotherOrder", {0, 1, 2, 1, 2, 0, 1, 3, 2}, {{0, 1, 2}, {1, 3, 2}}},
	{"AVertexTwice", {0, 0, 1, 2, 3, 4}, {{2, 3, 4}}},
	{"ATrailingPairOfIndices", {0, 1, 2, 3, 4}, {{0, 1, 2}}},
};

class FRefusedTriangleTest : public FDynamicMeshDataTest, public testing::WithParamInterface<FRefusedCase>
{
};

TEST_P(FRefusedTriangleTest, TheMeshKeepsTheTrianglesItAcceptsWithoutAWord)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	Mesh.Surfaces.push_back(MakeStripSurface(6, 0));
	Mesh.Surfaces[0].Groups.push_back(MakeGroup(1, GetParam().Indices));
	Build(Mesh);

	const FDynamicMesh3& Result = GetMesh();
	ASSERT_EQ(Result.TriangleCount(), static_cast<int32>(GetParam().Kept.size()));
	for (int32 TriangleId = 0; TriangleId < Result.TriangleCount(); ++TriangleId)
	{
		EXPECT_EQ(Result.GetTriangle(TriangleId), GetParam().Kept[TriangleId]) << TriangleId;
	}
	ExpectEveryTriangleComplete(Result);
	// These refusals produce no warning.
	EXPECT_TRUE(GetWarnings().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FRefusedTriangleTest, testing::ValuesIn(RefusedCases),
	[](const testing::TestParamInfo<FRefusedCase>& Info) {
	return Info.param.Label;
});

// MakeMesh builds the input; the last two counts are the numbers the warning must report for each
// kind of drop.
struct FMalformedCase
{
	const char* Label;
	std::function<SurfaceMesh()> MakeMesh;
	int32 KeptTriangles;
	int32 OutsideSurfaceOrMesh;
	int32 MissingNormalOrUV;
};

void PrintTo(const FMalformedCase& Case, std::ostream* Out)
{
	*Out << Case.Label;
}

const FMalformedCase MalformedCases[] =
	{
		{"NormalsShorterThanPositions",
			[] {
	SurfaceMesh Mesh = MakeTwoStrips(StripTriangles(4), StripTriangles(4));
	// Vertices 4 and 5 of the first strip lose their normals, so the two triangles using them are
	// dropped and six remain.
	Mesh.Surfaces[0].Normals.resize(4);
	return Mesh;
		 },
			6, 0, 2},
		{"NoNormalsAtAll",
			[] {
	SurfaceMesh Mesh = MakeTwoStrips(StripTriangles(4), StripTriangles(4));
	// The second strip has no normals at all, so all four of its triangles are dropped.
	Mesh.Surfaces[1].Normals.clear();
	return Mesh;
		 },
			4, 0, 4},
					 {"UVsShorterThanPositions",
						 [] {
	SurfaceMesh Mesh = MakeTwoStrips(StripTriangles(4), StripTriangles(4));
	// Only vertex 5 of the first strip loses its UV, and one triangle uses it.
	Mesh.Surfaces[0].UVs.resize(5);
	return Mesh;
					  },
						 7, 0, 1},
	{"AnIndexPastItsSurfaceInsideTheMesh",
		[] {
	// Local index 6 is one past the second strip's six vertices.
	return MakeTwoStrips({0, 1, 2}, {0, 1, 2, 4, 5, 6});
	 },
		2, 1, 0},
	{"ANegativeIndexInsideTheMesh",
		[] {
	// Local -1 plus base 6 would be vertex 5, a real vertex of the first strip, yet the triangle
	// is still dropped, so corners are checked against their own surface.
	return MakeTwoStrips({0, 1, 2}, {-1, 0, 1, 0, 1, 2});
	 },
		2, 1, 0},
	{"AnIndexPastTheMesh",
		[] {
	return MakeTwoStrips({0, 1, 2, 3, 5, 99}, {0, 1, 2});
	 },
		2, 1, 0},
	{"ABaseIndexPastTheMesh",
		[] {
	SurfaceMesh Mesh = MakeTwoStrips({0, 1, 2}, StripTriangles(3));
	// All three triangles of the second strip fall outside the 12-vertex mesh.
	Mesh.Surfaces[1].BaseVertexIndex = 1000;
	return Mesh;
	 },
		1, 3, 0},
	{"ABaseIndexThatOverflows",
		[] {
	SurfaceMesh Mesh = MakeTwoStrips({0, 1, 2}, {0, 1, 2});
	// Local indices 1 and 2 added to this base would overflow int32, and the whole triangle is
	// dropped instead.
	Mesh.Surfaces[1].BaseVertexIndex = std::numeric_limits<int32_t>::max();
	return Mesh;
	 },
		1, 1, 0},
	{"ANegativeBaseIndex",
		[] {
	SurfaceMesh Mesh = MakeTwoStrips({0, 1, 2}, {0, 1, 2});
	// A negative base puts corners before vertex 0.
	Mesh.Surfaces[1].BaseVertexIndex = -3;
	return Mesh;
	 },
		1, 1, 0},
	};

class FMalformedMeshTest : public FDynamicMeshDataTest, public testing::WithParamInterface<FMalformedCase>
{
};

TEST_P(FMalformedMeshTest, WhatTheDataCannotSupportIsDroppedWithOneCountingLine)
{
	const FMalformedCase& Case = GetParam();
	Build(Case.MakeMesh(), TEXT("Coat"));

	const FDynamicMesh3& Result = GetMesh();
	// Every case keeps all 12 vertices of the two strips, whatever triangles are dropped.
	EXPECT_EQ(Result.VertexCount(), 12);
	EXPECT_EQ(Result.TriangleCount(), Case.KeptTriangles);
	ExpectEveryTriangleComplete(Result);

	const TArray<FString> Warnings = GetWarnings();
	// One warning for the whole mesh, naming it and giving both counts.
	ASSERT_EQ(Warnings.Num(), 1);
	EXPECT_TRUE(Warnings[0].Contains(TEXT("Coat"))) << ToUtf8(Warnings[0]);
	EXPECT_TRUE(Warnings[0].Contains(
		FString::Printf(TEXT("dropped %d triangles with a corner outside"), Case.OutsideSurfaceOrMesh)))
		<< ToUtf8(Warnings[0]);
	EXPECT_TRUE(Warnings[0].Contains(FString::Printf(TEXT("and %d whose vertices"), Case.MissingNormalOrUV)))
		<< ToUtf8(Warnings[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, FMalformedMeshTest, testing::ValuesIn(MalformedCases),
	[](const testing::TestParamInfo<FMalformedCase>& Info) {
	return Info.param.Label;
});
} // namespace
} // namespace ZEVWeftaEditorTests
