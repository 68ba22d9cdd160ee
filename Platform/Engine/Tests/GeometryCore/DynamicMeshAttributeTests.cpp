/*
 * Tests the attribute set an FDynamicMesh3 carries once enabled. Overlays hold elements that each
 * triangle names corner by corner, each element tied to one parent vertex, alongside a material id
 * per triangle. The attributed quad is read back through ExpectQuadAttributes after it is built,
 * copied, assigned and moved. The bare quad shows the defaults of a new set, extra UV layers,
 * seams, and the result codes of refused SetTriangle calls. Death tests cover setting a triangle
 * twice, a missing UV layer and a material id for a non-triangle.
 */
#include "DynamicMesh/DynamicMesh3.h"
#include "DynamicMesh/DynamicMeshAttributeSet.h"
#include "DynamicMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace UE::Geometry;
using namespace UE::Geometry::Tests;

namespace
{
// Every attribute of the quad, read back through the triangles' elements.
void ExpectQuadAttributes(const FDynamicMesh3& Mesh)
{
	// These ASSERTs return from this helper only; the calling test carries on with its own checks.
	const FDynamicMeshAttributeSet* Attributes = Mesh.Attributes();
	ASSERT_NE(Attributes, nullptr);
	ASSERT_TRUE(Attributes->HasTangentSpace());
	ASSERT_TRUE(Attributes->HasMaterialID());
	// Enabling tangents in MakeAttributedQuad takes the normal layer count from the default one to
	// three.
	EXPECT_EQ(Attributes->NumNormalLayers(), 3);
	EXPECT_EQ(Attributes->NumUVLayers(), 1);
	for (const int32 TriangleID : Mesh.TriangleIndicesItr())
	{
		const FIndex3i Triangle = Mesh.GetTriangle(TriangleID);
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const int32 VertexID = Triangle[Corner];
			// Each corner is looked up through its own overlay rather than assuming that element
			// id equals vertex id, so the check holds for any element numbering.
			const int32 Normal = Attributes->PrimaryNormals()->GetTriangle(TriangleID)[Corner];
			const int32 Tangent = Attributes->PrimaryTangents()->GetTriangle(TriangleID)[Corner];
			const int32 BiTangent = Attributes->PrimaryBiTangents()->GetTriangle(TriangleID)[Corner];
			const int32 UV = Attributes->GetUVLayer(0)->GetTriangle(TriangleID)[Corner];
			EXPECT_EQ(Attributes->PrimaryNormals()->GetElement(Normal), QuadNormal(VertexID));
			EXPECT_EQ(Attributes->PrimaryTangents()->GetElement(Tangent), QuadTangent(VertexID));
			EXPECT_EQ(Attributes->PrimaryBiTangents()->GetElement(BiTangent), QuadBiTangent(VertexID));
			EXPECT_EQ(Attributes->GetUVLayer(0)->GetElement(UV), QuadUV(VertexID));
			// This ties the element found at a corner back to that corner's vertex.
			EXPECT_EQ(Attributes->PrimaryNormals()->GetParentVertex(Normal), VertexID);
		}
	}
	EXPECT_EQ(Attributes->GetMaterialID()->GetValue(0), QuadMaterialIDs[0]);
	EXPECT_EQ(Attributes->GetMaterialID()->GetValue(1), QuadMaterialIDs[1]);
}
} // namespace

TEST(DynamicMeshAttributes, AQuadReadsBackEveryAttribute)
{
	const FDynamicMesh3 Mesh = MakeAttributedQuad();
	ExpectQuadAttributes(Mesh);
	// Four elements serve six corners, because the shared vertices 0 and 2 reuse one element each.
	EXPECT_EQ(Mesh.Attributes()->PrimaryNormals()->ElementCount(), 4);
	EXPECT_EQ(Mesh.Attributes()->GetUVLayer(0)->ElementCount(), 4);
}

TEST(DynamicMeshAttributes, ANewSetHasOneNormalAndOneUVLayerAndNothingElse)
{
	FDynamicMesh3 Mesh = MakeQuad();
	EXPECT_FALSE(Mesh.HasAttributes());
	EXPECT_EQ(Mesh.Attributes(), nullptr);

	Mesh.EnableAttributes();
	const FDynamicMeshAttributeSet* Attributes = Mesh.Attributes();
	ASSERT_NE(Attributes, nullptr);
	EXPECT_EQ(Attributes->NumNormalLayers(), 1);
	EXPECT_EQ(Attributes->NumUVLayers(), 1);
	// Tangents, bitangents and material ids stay null until they are enabled on the set.
	EXPECT_EQ(Attributes->PrimaryTangents(), nullptr);
	EXPECT_EQ(Attributes->PrimaryBiTangents(), nullptr);
	EXPECT_EQ(Attributes->GetMaterialID(), nullptr);
	// Triangles that existed before have no elements yet.
	EXPECT_FALSE(Attributes->PrimaryNormals()->IsSetTriangle(1));
	EXPECT_EQ(Attributes->PrimaryNormals()->GetTriangle(1), FIndex3i::Invalid());
}

TEST(DynamicMeshAttributes, UVLayersCanBeAddedAndEachKeepsItsOwnElements)
{
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.EnableAttributes();
	// Raising the count to two adds layer 1 and leaves layer 0 as it was.
	Mesh.Attributes()->SetNumUVLayers(2);
	FDynamicMeshUVOverlay* Second = Mesh.Attributes()->GetUVLayer(1);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Append order gives ids 0, 1 and 2, holding (0,9), (1,9) and (2,9).
		Second->AppendElement(FVector2f(static_cast<float>(Index), 9));
	}

	EXPECT_EQ(Second->SetTriangle(0, FIndex3i(0, 1, 2)), EMeshResult::Ok);
	EXPECT_EQ(Second->GetElement(2), FVector2f(2, 9));
	// Layer 0 has no elements and no set triangle: layers share no element storage.
	EXPECT_EQ(Mesh.Attributes()->GetUVLayer(0)->ElementCount(), 0);
	EXPECT_FALSE(Mesh.Attributes()->GetUVLayer(0)->IsSetTriangle(0));
	// Valid layers are 0 to NumUVLayers - 1, so 2 is one past the end.
	EXPECT_DEATH(Mesh.Attributes()->GetUVLayer(2), "No UV layer 2");
}

TEST(DynamicMeshAttributes, ASeamGivesTheTwoTrianglesTheirOwnElementsAtSharedVertices)
{
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.EnableAttributes();
	FDynamicMeshUVOverlay* UVs = Mesh.Attributes()->PrimaryUV();
	// Triangle 0 maps to the left half of the texture, triangle 1 to the right half: the
	// shared vertices 0 and 2 get one element per side.
	const int32 Left0 = UVs->AppendElement(FVector2f(0, 0));
	const int32 Left1 = UVs->AppendElement(FVector2f(0.5f, 0));
	const int32 Left2 = UVs->AppendElement(FVector2f(0.5f, 1));
	// Right0 holds the same value as Left1 but is a separate element, parented to vertex 0 rather
	// than vertex 1.
	const int32 Right0 = UVs->AppendElement(FVector2f(0.5f, 0));
	const int32 Right2 = UVs->AppendElement(FVector2f(1, 1));
	const int32 Right3 = UVs->AppendElement(FVector2f(1, 0));

	ASSERT_EQ(UVs->SetTriangle(0, FIndex3i(Left0, Left1, Left2)), EMeshResult::Ok);
	ASSERT_EQ(UVs->SetTriangle(1, FIndex3i(Right0, Right2, Right3)), EMeshResult::Ok);

	EXPECT_EQ(UVs->GetTriangle(0), FIndex3i(Left0, Left1, Left2));
	EXPECT_EQ(UVs->GetTriangle(1), FIndex3i(Right0, Right2, Right3));
	EXPECT_EQ(UVs->GetParentVertex(Left0), 0);
	EXPECT_EQ(UVs->GetParentVertex(Right0), 0);
	EXPECT_EQ(UVs->GetParentVertex(Left2), 2);
	EXPECT_EQ(UVs->GetParentVertex(Right2), 2);
	EXPECT_EQ(UVs->GetElement(UVs->GetTriangle(1).B), FVector2f(1, 1));
	// Six elements for four vertices: vertices 1 and 3 have one each, and the shared vertices 0
	// and 2 have two each.
	EXPECT_EQ(UVs->ElementCount(), 6);
}

// A SetTriangle the overlay must refuse, on the quad with three elements set on triangle 0.
struct FRefusedElementsCase
{
	const char* Name;
	int32 TriangleID;
	FIndex3i Elements;
	EMeshResult ExpectedResult;
};

void PrintTo(const FRefusedElementsCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class DynamicMeshOverlayRefusal : public ::testing::TestWithParam<FRefusedElementsCase>
{
};

TEST_P(DynamicMeshOverlayRefusal, TheTriangleKeepsNoElements)
{
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.EnableAttributes();
	FDynamicMeshNormalOverlay* Normals = Mesh.Attributes()->PrimaryNormals();
	// Normal elements 0 to 3 are appended. Triangle 0 then takes 0, 1 and 2, parenting them to
	// vertices 0, 1 and 2, and leaves element 3 without a parent.
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Normals->AppendElement(FVector3f(0, 0, 1));
	}
	ASSERT_EQ(Normals->SetTriangle(0, FIndex3i(0, 1, 2)), EMeshResult::Ok);

	EXPECT_EQ(Normals->SetTriangle(GetParam().TriangleID, GetParam().Elements), GetParam().ExpectedResult);

	// A refused call sets nothing: triangle 1 stays unset and element 3 still has no parent
	// vertex.
	EXPECT_FALSE(Normals->IsSetTriangle(1));
	EXPECT_EQ(Normals->GetParentVertex(3), IndexConstants::InvalidID);
	// The elements the refusal named are still free for the triangle they fit.
	EXPECT_EQ(Normals->SetTriangle(1, FIndex3i(0, 2, 3)), EMeshResult::Ok);
}

// Triangle 1 is (0,2,3), so elements 0 and 2 fit its first two corners and only element 3 is free
// for the third. Element 1 belongs to vertex 1, and naming element 3 twice fails the same
// neighbourhood check. Ids 4 and -1 were never appended, and the quad has no triangle 2.
INSTANTIATE_TEST_SUITE_P(Codes, DynamicMeshOverlayRefusal,
	::testing::Values(
		FRefusedElementsCase{"ElementNeverAppended", 1, FIndex3i(0, 2, 4), EMeshResult::Failed_NotAVertex},
		FRefusedElementsCase{"NegativeElement", 1, FIndex3i(0, -1, 3), EMeshResult::Failed_NotAVertex},
		FRefusedElementsCase{"TriangleNotInTheMesh", 2, FIndex3i(0, 2, 3), EMeshResult::Failed_NotATriangle},
		FRefusedElementsCase{"ElementOfAnotherVertex", 1, FIndex3i(0, 1, 3), EMeshResult::Failed_InvalidNeighbourhood},
		FRefusedElementsCase{"ElementNamedTwice", 1, FIndex3i(0, 3, 3), EMeshResult::Failed_InvalidNeighbourhood}),
	[](const ::testing::TestParamInfo<FRefusedElementsCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(DynamicMeshAttributes, SettingATrianglesElementsTwiceIsNotSupported)
{
	FDynamicMesh3 Mesh = MakeAttributedQuad();
	// Triangle 0 already has its elements from MakeAttributedQuad, and a second SetTriangle stops
	// instead of returning a code.
	EXPECT_DEATH(Mesh.Attributes()->PrimaryNormals()->SetTriangle(0, FIndex3i(0, 1, 2)), "already has its elements");
}

TEST(DynamicMeshAttributes, TrianglesAddedAfterwardsStartWithoutElementsAndMaterialZero)
{
	FDynamicMesh3 Mesh = MakeAttributedQuad();
	Mesh.AppendVertex(FVector3d(1, 2, 2));
	// The new triangle takes id 2, after the quad's 0 and 1, and runs along edge 3-2 opposite to
	// triangle 1's 2-3.
	const int32 TriangleID = Mesh.AppendTriangle(FIndex3i(3, 2, 4));
	ASSERT_EQ(TriangleID, 2);

	EXPECT_EQ(Mesh.Attributes()->GetMaterialID()->GetValue(TriangleID), 0);
	EXPECT_FALSE(Mesh.Attributes()->PrimaryTangents()->IsSetTriangle(TriangleID));
	// Material ids are plain ints, -1 included, and setting one leaves triangle 0's value of 3
	// untouched.
	Mesh.Attributes()->GetMaterialID()->SetValue(TriangleID, -1);
	EXPECT_EQ(Mesh.Attributes()->GetMaterialID()->GetValue(TriangleID), -1);
	EXPECT_EQ(Mesh.Attributes()->GetMaterialID()->GetValue(0), 3);
	// Only triangles 0 to 2 exist, so id 3 stops the call.
	EXPECT_DEATH(Mesh.Attributes()->GetMaterialID()->SetValue(3, 1), "3 is not a triangle of the mesh");
}

TEST(DynamicMeshAttributes, ACopyHasItsOwnAttributesTiedToTheCopy)
{
	const FDynamicMesh3 Source = MakeAttributedQuad();
	FDynamicMesh3 Copy(Source);
	ExpectQuadAttributes(Copy);
	// The set and each of its parts name the copy as their parent mesh, not Source.
	EXPECT_EQ(Copy.Attributes()->GetParentMesh(), &Copy);
	EXPECT_EQ(Copy.Attributes()->PrimaryUV()->GetParentMesh(), &Copy);
	EXPECT_EQ(Copy.Attributes()->GetMaterialID()->GetParentMesh(), &Copy);

	// A triangle of the copy alone: its overlays take it, the source's know nothing of it.
	Copy.AppendVertex(FVector3d(1, 2, 2));
	const int32 TriangleID = Copy.AppendTriangle(FIndex3i(3, 2, 4));
	const int32 Element = Copy.Attributes()->PrimaryNormals()->AppendElement(FVector3f(0, 0, -1));
	// Element 4 is new to the copy. Corners 3 and 2 reuse the copy's elements 3 and 2, which are
	// already parented to those vertices.
	EXPECT_EQ(Copy.Attributes()->PrimaryNormals()->SetTriangle(TriangleID, FIndex3i(3, 2, Element)), EMeshResult::Ok);
	Copy.Attributes()->GetMaterialID()->SetValue(0, 8);

	EXPECT_EQ(Source.TriangleCount(), 2);
	EXPECT_EQ(Source.Attributes()->PrimaryNormals()->ElementCount(), 4);
	EXPECT_EQ(Source.Attributes()->GetMaterialID()->GetValue(0), 3);
	ExpectQuadAttributes(Source);
}

TEST(DynamicMeshAttributes, AssignmentAndMoveKeepTheAttributesWorking)
{
	FDynamicMesh3 Assigned = MakeQuad();
	// Assigning the attributed quad over a bare quad brings the attribute set along and reparents
	// it to Assigned.
	Assigned = MakeAttributedQuad();
	ExpectQuadAttributes(Assigned);
	EXPECT_EQ(Assigned.Attributes()->PrimaryNormals()->GetParentMesh(), &Assigned);

	FDynamicMesh3 Moved(MoveTemp(Assigned));
	ExpectQuadAttributes(Moved);
	EXPECT_EQ(Moved.Attributes()->PrimaryTangents()->GetParentMesh(), &Moved);
	Moved.AppendVertex(FVector3d(1, 2, 2));
	// A triangle appended after the move still gets a material id slot, defaulting to 0, so the
	// moved set keeps tracking Moved's triangles.
	const int32 TriangleID = Moved.AppendTriangle(FIndex3i(3, 2, 4));
	EXPECT_EQ(Moved.Attributes()->GetMaterialID()->GetValue(TriangleID), 0);

	EXPECT_EQ(Assigned.VertexCount(), 0);
	EXPECT_FALSE(Assigned.HasAttributes());
}
