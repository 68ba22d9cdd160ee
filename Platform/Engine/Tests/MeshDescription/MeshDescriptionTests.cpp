/*
 * Each test adds triangles or polygons to a description and reads the links back through the
 * description's getters. FQuadCorners supplies the usual starting point. Ids are handed out
 * densely from zero in creation order. The death test shows that an id outside the created range,
 * or the invalid id, stops the process instead of being skipped.
 */
#include "CoreMinimal.h"
#include "MeshDescription.h"

#include <gtest/gtest.h>

// Mesh descriptions hand out dense ids, keep the topology they are given, cut polygons into
// triangles, refuse a triangle whose corners are not three different vertices, and stop at ids
// that name no element.

namespace
{
// A description with four vertices, one instance each, and one polygon group.
struct FQuadCorners
{
	FMeshDescription Mesh;
	FVertexID Vertices[4];
	FVertexInstanceID Instances[4];
	FPolygonGroupID Group;

	FQuadCorners()
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Vertices[Index] = Mesh.CreateVertex();
			// At construction each vertex has exactly one instance, so Instances[i] is the only
			// instance of Vertices[i].
			Instances[Index] = Mesh.CreateVertexInstance(Vertices[Index]);
		}
		Group = Mesh.CreatePolygonGroup();
	}
};
} // namespace

TEST(MeshDescription, HandsOutDenseIdsAndKeepsTheTopology)
{
	FMeshDescription Mesh;
	EXPECT_TRUE(Mesh.IsEmpty());
	const FVertexID A = Mesh.CreateVertex();
	const FVertexID B = Mesh.CreateVertex();
	const FVertexID C = Mesh.CreateVertex();
	EXPECT_EQ(A.GetValue(), 0);
	EXPECT_EQ(C.GetValue(), 2);
	const FVertexInstanceID A0 = Mesh.CreateVertexInstance(A);
	const FVertexInstanceID B0 = Mesh.CreateVertexInstance(B);
	const FVertexInstanceID C0 = Mesh.CreateVertexInstance(C);
	const FVertexInstanceID A1 = Mesh.CreateVertexInstance(A);
	const FPolygonGroupID First = Mesh.CreatePolygonGroup();
	const FPolygonGroupID Second = Mesh.CreatePolygonGroup();

	// T0 goes to the second group and T1 to the first, so the group links must follow the argument
	// and not the creation order. T1 shares B0 and C0 with T0 but uses A1, the second instance of
	// A.
	const FTriangleID T0 = Mesh.CreateTriangle(Second, {A0, B0, C0});
	const FTriangleID T1 = Mesh.CreateTriangle(First, {C0, B0, A1});
	ASSERT_NE(T0, FTriangleID::Invalid);
	ASSERT_NE(T1, FTriangleID::Invalid);

	EXPECT_FALSE(Mesh.IsEmpty());
	EXPECT_EQ(Mesh.Vertices().Num(), 3);
	EXPECT_EQ(Mesh.VertexInstances().Num(), 4);
	EXPECT_EQ(Mesh.Triangles().Num(), 2);
	// Each CreateTriangle call also creates a polygon that holds just that triangle, so there are
	// as many polygons as triangles.
	EXPECT_EQ(Mesh.Polygons().Num(), 2);
	EXPECT_EQ(Mesh.PolygonGroups().Num(), 2);
	EXPECT_EQ(Mesh.GetVertexInstanceVertex(A1), A);
	// A vertex lists its instances in the order they were created, so A0 comes before A1.
	const TArrayView<const FVertexInstanceID> OfA = Mesh.GetVertexVertexInstanceIDs(A);
	ASSERT_EQ(OfA.Num(), 2);
	EXPECT_EQ(OfA[0], A0);
	EXPECT_EQ(OfA[1], A1);
	EXPECT_EQ(Mesh.GetTriangleVertexInstance(T1, 0), C0);
	EXPECT_EQ(Mesh.GetTriangleVertexInstance(T1, 2), A1);
	EXPECT_EQ(Mesh.GetTrianglePolygonGroup(T0), Second);
	EXPECT_EQ(Mesh.GetNumPolygonGroupTriangles(First), 1);
	EXPECT_EQ(Mesh.GetPolygonGroupTriangles(First)[0], T1);
	EXPECT_EQ(Mesh.GetPolygonTriangles(Mesh.GetTrianglePolygon(T0))[0], T0);

	TArray<int32> Seen;
	// Element ids are visited in ascending order with no gaps: 0 to 3 for the four instances.
	for (const FVertexInstanceID ID : Mesh.VertexInstances().GetElementIDs())
	{
		Seen.Add(ID.GetValue());
	}
	EXPECT_EQ(Seen, (TArray<int32>{0, 1, 2, 3}));
}

TEST(MeshDescription, APolygonBecomesAFanOfTrianglesFromItsFirstCorner)
{
	FQuadCorners Quad;
	const FPolygonID Polygon = Quad.Mesh.CreatePolygon(Quad.Group, Quad.Instances);
	ASSERT_NE(Polygon, FPolygonID::Invalid);
	const TArrayView<const FTriangleID> Triangles = Quad.Mesh.GetPolygonTriangles(Polygon);
	ASSERT_EQ(Triangles.Num(), 2);
	// The polygon is cut as a fan from corner 0. Corners 0, 1, 2 and 3 give the triangles (0,1,2)
	// and (0,2,3), which is n - 2 triangles for n corners.
	const FVertexInstanceID Expected[2][3] = {{Quad.Instances[0], Quad.Instances[1], Quad.Instances[2]},
		{Quad.Instances[0], Quad.Instances[2], Quad.Instances[3]}};
	for (int32 Triangle = 0; Triangle < 2; ++Triangle)
	{
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			EXPECT_EQ(Quad.Mesh.GetTriangleVertexInstance(Triangles[Triangle], Corner), Expected[Triangle][Corner])
				<< "triangle " << Triangle << " corner " << Corner;
		}
		EXPECT_EQ(Quad.Mesh.GetTrianglePolygon(Triangles[Triangle]), Polygon);
	}
	EXPECT_EQ(Quad.Mesh.GetPolygonVertexInstances(Polygon).Num(), 4);
	EXPECT_EQ(Quad.Mesh.GetNumPolygonGroupTriangles(Quad.Group), 2);
}

TEST(MeshDescription, RefusesATriangleWhoseCornersAreNotThreeDifferentVertices)
{
	struct FCase
	{
		const char* What;
		int32 Corners[3];
		// Corner 3 is a second instance of vertex 0.
	};
	const FCase Cases[] = {
		{"the same instance twice", {0, 1, 0}},
		{"the same instance three times", {2, 2, 2}},
		{"two instances of one vertex", {0, 1, 3}},
	};
	for (const FCase& Case : Cases)
	{
		FQuadCorners Quad;
		// A fifth instance that shares vertex 0 sits at pool index 3. This lets the third case
		// repeat a vertex without repeating an instance.
		const FVertexInstanceID SecondOfFirst = Quad.Mesh.CreateVertexInstance(Quad.Vertices[0]);
		const FVertexInstanceID Pool[4] = {Quad.Instances[0], Quad.Instances[1], Quad.Instances[2], SecondOfFirst};
		const FVertexInstanceID Corners[3] = {Pool[Case.Corners[0]], Pool[Case.Corners[1]], Pool[Case.Corners[2]]};

		EXPECT_EQ(Quad.Mesh.CreateTriangle(Quad.Group, Corners), FTriangleID::Invalid) << Case.What;
		EXPECT_EQ(Quad.Mesh.CreatePolygon(Quad.Group, Corners), FPolygonID::Invalid) << Case.What;
		// A refused triangle leaves nothing behind: no triangle, no polygon and no entry in the
		// group.
		EXPECT_EQ(Quad.Mesh.Triangles().Num(), 0) << Case.What;
		EXPECT_EQ(Quad.Mesh.Polygons().Num(), 0) << Case.What;
		EXPECT_EQ(Quad.Mesh.GetNumPolygonGroupTriangles(Quad.Group), 0) << Case.What;
	}
}

TEST(MeshDescriptionDeathTest, AnIdThatNamesNoElementStops)
{
	FQuadCorners Quad;
	// Only instances 0 to 3 exist, so 17 names nothing.
	const FVertexInstanceID Missing(17);
	EXPECT_DEATH(Quad.Mesh.CreateTriangle(Quad.Group, {Quad.Instances[0], Quad.Instances[1], Missing}),
		"vertex instance 17, which does not exist");
	// Only group 0 exists, so group 3 stops the process.
	EXPECT_DEATH(
		Quad.Mesh.CreateTriangle(FPolygonGroupID(3), {Quad.Instances[0], Quad.Instances[1], Quad.Instances[2]}),
		"group 3, which does not exist");
	// The invalid id fails the same existence check as an id that is out of range.
	EXPECT_DEATH(
		Quad.Mesh.CreateTriangle(Quad.Group, {Quad.Instances[0], Quad.Instances[1], FVertexInstanceID::Invalid}),
		"does not exist");
	EXPECT_DEATH(Quad.Mesh.CreateVertexInstance(FVertexID(4)), "vertex 4, which does not exist");
	// CreateTriangle takes exactly three corners. Passing the four quad instances stops the
	// process; it does not cut them into a fan the way CreatePolygon does.
	EXPECT_DEATH(Quad.Mesh.CreateTriangle(Quad.Group, Quad.Instances), "A triangle has 3 corners, not 4");
}
