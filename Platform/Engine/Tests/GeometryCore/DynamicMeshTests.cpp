/*
 * Tests FDynamicMesh3 itself: the ids and values of appended vertices and triangles, edge lookups,
 * iteration order, bounds, and the codes AppendTriangle returns in place of an id when it refuses
 * a triangle. Further tests cover triangle groups, per-vertex normals and UVs, and stops on ids
 * the mesh lacks. Most tests start from MakeQuad and add around it. A refused append must leave
 * the triangle count, the edge count and the next id as they were.
 */
#include "DynamicMesh/DynamicMesh3.h"
#include "DynamicMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace UE::Geometry;
using UE::Geometry::Tests::MakeQuad;

TEST(DynamicMesh3, AppendedVerticesAndTrianglesKeepTheirIdsAndValues)
{
	const FDynamicMesh3 Mesh = MakeQuad();

	EXPECT_EQ(Mesh.VertexCount(), 4);
	// MaxVertexID is one past the highest id, 4 for ids 0 to 3; the same holds for MaxTriangleID.
	EXPECT_EQ(Mesh.MaxVertexID(), 4);
	EXPECT_EQ(Mesh.TriangleCount(), 2);
	EXPECT_EQ(Mesh.MaxTriangleID(), 2);
	// Five edges: the four sides plus the diagonal 0-2 shared by both triangles.
	EXPECT_EQ(Mesh.EdgeCount(), 5);
	EXPECT_EQ(Mesh.GetVertex(2), FVector3d(1, 1, 2));
	EXPECT_EQ(Mesh.GetTriangle(1), FIndex3i(0, 2, 3));
	EXPECT_TRUE(Mesh.IsVertex(3));
	EXPECT_FALSE(Mesh.IsVertex(4));
	EXPECT_FALSE(Mesh.IsVertex(-1));
	EXPECT_TRUE(Mesh.IsTriangle(1));
	EXPECT_FALSE(Mesh.IsTriangle(2));

	const int32 Diagonal = Mesh.FindEdge(2, 0);
	ASSERT_NE(Diagonal, FDynamicMesh3::InvalidID);
	// The diagonal's triangles are 0 then 1. The pair 1-3 is no edge, because the diagonal runs
	// 0-2.
	EXPECT_EQ(Mesh.GetEdgeT(Diagonal), FIndex2i(0, 1));
	EXPECT_TRUE(Mesh.IsBoundaryEdge(Mesh.FindEdge(0, 1)));
	EXPECT_EQ(Mesh.FindEdge(1, 3), FDynamicMesh3::InvalidID);
	// (2,3,0) is a rotation of triangle 1's (0,2,3) and still matches it.
	EXPECT_EQ(Mesh.FindTriangle(2, 3, 0), 1);
}

TEST(DynamicMesh3, IterationVisitsEveryVertexAndTriangleInIdOrder)
{
	const FDynamicMesh3 Mesh = MakeQuad();

	TArray<int32> VertexIDs;
	for (const int32 VertexID : Mesh.VertexIndicesItr())
	{
		VertexIDs.Add(VertexID);
	}
	TArray<int32> TriangleIDs;
	for (const int32 TriangleID : Mesh.TriangleIndicesItr())
	{
		TriangleIDs.Add(TriangleID);
	}

	EXPECT_EQ(VertexIDs, TArray<int32>({0, 1, 2, 3}));
	EXPECT_EQ(TriangleIDs, TArray<int32>({0, 1}));
	const FDynamicMesh3 Empty;
	for (const int32 VertexID : Empty.VertexIndicesItr())
	{
		ADD_FAILURE() << "an empty mesh has no vertex " << VertexID;
	}
}

TEST(DynamicMesh3, BoundsHoldEveryVertexAndAnEmptyMeshHasEmptyBounds)
{
	FDynamicMesh3 Mesh = MakeQuad();
	// Vertex 4 is in no triangle yet still widens the bounds, taking min X to -3 and max Z to 7.
	Mesh.AppendVertex(FVector3d(-3, 0.5, 7));

	const FAxisAlignedBox3d Bounds = Mesh.GetBounds();
	EXPECT_EQ(Bounds.Min, FVector3d(-3, 0, 2));
	EXPECT_EQ(Bounds.Max, FVector3d(1, 1, 7));
	const FBox EngineBox(Bounds);
	EXPECT_TRUE(EngineBox.IsValid);
	EXPECT_EQ(EngineBox.Max, FVector3d(1, 1, 7));

	// An empty mesh gives an empty box, which converts to an FBox marked invalid.
	const FAxisAlignedBox3d NoBounds = FDynamicMesh3().GetBounds();
	EXPECT_TRUE(NoBounds.IsEmpty());
	EXPECT_FALSE(FBox(NoBounds).IsValid);
}

// A triangle the mesh must refuse, with the result it must give. It is appended to the
// quad with a fan triangle 2 = (2,1,4) that fills the edge 1-2, a lone triangle
// 3 = (5,6,7) whose edges are all boundary edges, and a free vertex 8.
struct FRefusedTriangleCase
{
	const char* Name;
	FIndex3i Triangle;
	// Holds the code AppendTriangle returns in place of a triangle id.
	int32 ExpectedResult;
};

void PrintTo(const FRefusedTriangleCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class DynamicMesh3Refusal : public ::testing::TestWithParam<FRefusedTriangleCase>
{
};

TEST_P(DynamicMesh3Refusal, TheTriangleIsRefusedWithItsCodeAndTheMeshIsUnchanged)
{
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.AppendVertex(FVector3d(2, 0.5, 2));
	// Triangle 2 runs along edge 1-2 of triangle 0 in reverse, so that edge now has two triangles.
	ASSERT_EQ(Mesh.AppendTriangle(FIndex3i(2, 1, 4)), 2);
	Mesh.AppendVertex(FVector3d(5, 0, 0));
	Mesh.AppendVertex(FVector3d(6, 0, 0));
	Mesh.AppendVertex(FVector3d(6, 1, 0));
	ASSERT_EQ(Mesh.AppendTriangle(FIndex3i(5, 6, 7)), 3);
	Mesh.AppendVertex(FVector3d(2, 2, 2));
	// Ten edges: five from the quad, 1-4 and 4-2 from the fan, and three from the lone triangle.
	const int32 EdgesBefore = Mesh.EdgeCount();

	EXPECT_EQ(Mesh.AppendTriangle(GetParam().Triangle), GetParam().ExpectedResult);

	EXPECT_EQ(Mesh.TriangleCount(), 4);
	EXPECT_EQ(Mesh.EdgeCount(), EdgesBefore);
	// The refused triangle took no id: the next triangle added gets the next one.
	EXPECT_EQ(Mesh.AppendTriangle(FIndex3i(3, 2, 8)), 4);
}

// Vertex ids stop at 8, so 9 is refused. (1,2,8) would be a third triangle on edge 1-2. (5,6,7) in
// any rotation, or flipped to (5,7,6), repeats triangle 3.
INSTANTIATE_TEST_SUITE_P(Codes, DynamicMesh3Refusal,
	::testing::Values(FRefusedTriangleCase{"VertexIdPastTheLast", FIndex3i(0, 1, 9), FDynamicMesh3::InvalidID},
		FRefusedTriangleCase{"NegativeVertexId", FIndex3i(-1, 1, 2), FDynamicMesh3::InvalidID},
		FRefusedTriangleCase{"VertexUsedTwice", FIndex3i(0, 3, 3), FDynamicMesh3::InvalidID},
		FRefusedTriangleCase{"ThirdTriangleOnAnEdge", FIndex3i(1, 2, 8), FDynamicMesh3::NonManifoldID},
		FRefusedTriangleCase{"SameTriangleAgain", FIndex3i(5, 6, 7), FDynamicMesh3::DuplicateTriangleID},
		FRefusedTriangleCase{"SameTriangleRotated", FIndex3i(7, 5, 6), FDynamicMesh3::DuplicateTriangleID},
		FRefusedTriangleCase{"SameTriangleFlipped", FIndex3i(5, 7, 6), FDynamicMesh3::DuplicateTriangleID},
		// The edge check comes first: a copy of a triangle over a full edge is non-manifold.
		FRefusedTriangleCase{"SameTriangleOverAFullEdge", FIndex3i(0, 1, 2), FDynamicMesh3::NonManifoldID}),
	[](const ::testing::TestParamInfo<FRefusedTriangleCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(DynamicMesh3, TrianglesThatMeetOnlyAtAVertexAreAccepted)
{
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.AppendVertex(FVector3d(2, 2, 2));
	Mesh.AppendVertex(FVector3d(1, 3, 2));

	// Vertex 2 is a corner of both quad triangles; this one shares no edge with them.
	EXPECT_EQ(Mesh.AppendTriangle(FIndex3i(2, 4, 5)), 2);
	// Eight edges: the quad's five plus 2-4, 4-5 and 5-2.
	EXPECT_EQ(Mesh.EdgeCount(), 8);
}

TEST(DynamicMesh3, TriangleGroupsAreKeptOnlyOnceEnabled)
{
	FDynamicMesh3 Mesh = MakeQuad();
	EXPECT_FALSE(Mesh.HasTriangleGroups());
	// Without groups, every triangle reads group 0.
	EXPECT_EQ(Mesh.GetTriangleGroup(0), 0);

	// Every existing triangle joins group 4, and MaxGroupID is one past the highest group, 5.
	Mesh.EnableTriangleGroups(4);
	ASSERT_TRUE(Mesh.HasTriangleGroups());
	EXPECT_EQ(Mesh.GetTriangleGroup(0), 4);
	EXPECT_EQ(Mesh.GetTriangleGroup(1), 4);
	EXPECT_EQ(Mesh.MaxGroupID(), 5);

	Mesh.AppendVertex(FVector3d(1, 2, 2));
	// With groups on, the group argument is kept and MaxGroupID follows it to 10.
	const int32 Grouped = Mesh.AppendTriangle(FIndex3i(3, 2, 4), 9);
	ASSERT_GE(Grouped, 0);
	EXPECT_EQ(Mesh.GetTriangleGroup(Grouped), 9);
	EXPECT_EQ(Mesh.MaxGroupID(), 10);
}

TEST(DynamicMesh3, GroupIdsGivenBeforeGroupsAreEnabledAreNotKept)
{
	FDynamicMesh3 Mesh;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Mesh.AppendVertex(FVector3d(Index, Index * Index, 0));
	}
	// Group 7 is dropped because groups are off. Enabling them later puts the triangle in group 0,
	// not 7, so MaxGroupID is 1.
	const int32 TriangleID = Mesh.AppendTriangle(FIndex3i(0, 1, 2), 7);

	EXPECT_EQ(Mesh.GetTriangleGroup(TriangleID), 0);
	Mesh.EnableTriangleGroups();
	EXPECT_EQ(Mesh.GetTriangleGroup(TriangleID), 0);
	EXPECT_EQ(Mesh.MaxGroupID(), 1);
}

TEST(DynamicMesh3, PerVertexValuesAreKeptForTheKindsEnabled)
{
	FDynamicMesh3 Mesh;
	Mesh.AppendVertex(FVector3d(1, 2, 3));
	// Vertex 0 existed before normals and UVs were enabled, so it takes the values passed to
	// Enable. Bare is appended later by position alone and reads (0,0,1) and (0,0) instead.
	Mesh.EnableVertexNormals(FVector3f(0, 1, 0));
	Mesh.EnableVertexUVs(FVector2f(0.5f, 0.5f));

	FVertexInfo Info(FVector3d(4, 5, 6), FVector3f(1, 0, 0), FVector3f(0.2f, 0.3f, 0.4f), FVector2f(0.25f, 0.75f));
	const int32 VertexID = Mesh.AppendVertex(Info);

	const int32 Bare = Mesh.AppendVertex(FVector3d(7, 8, 9));
	EXPECT_EQ(Mesh.GetVertexNormal(Bare), FVector3f(0, 0, 1));
	EXPECT_EQ(Mesh.GetVertexUV(Bare), FVector2f(0, 0));
	EXPECT_EQ(Mesh.GetVertexNormal(0), FVector3f(0, 1, 0));
	EXPECT_EQ(Mesh.GetVertexUV(0), FVector2f(0.5f, 0.5f));
	EXPECT_EQ(Mesh.GetVertex(VertexID), FVector3d(4, 5, 6));
	EXPECT_EQ(Mesh.GetVertexNormal(VertexID), FVector3f(1, 0, 0));
	EXPECT_EQ(Mesh.GetVertexUV(VertexID), FVector2f(0.25f, 0.75f));
	EXPECT_FALSE(Mesh.HasVertexColors());
	// Colours were never enabled, so reading one stops.
	EXPECT_DEATH(Mesh.GetVertexColor(VertexID), "keeps no vertex colours");
}

TEST(DynamicMesh3, ReadingAnIdTheMeshDoesNotHaveStops)
{
	const FDynamicMesh3 Mesh = MakeQuad();
	// An id the mesh lacks stops the read with the id in the message rather than returning a
	// default. GetTriangleGroup checks too, even though a valid triangle without groups reads 0.
	EXPECT_DEATH(Mesh.GetVertex(4), "4 is not a vertex of the mesh");
	EXPECT_DEATH(Mesh.GetTriangle(-1), "-1 is not a triangle of the mesh");
	EXPECT_DEATH(Mesh.GetTriangleGroup(2), "2 is not a triangle of the mesh");
}
