/*
 * Tests FDynamicMeshToMeshDescription::Convert, which copies an FDynamicMesh3's vertices and
 * triangles into an FMeshDescription. It gives each triangle corner its own vertex instance,
 * carrying that corner's normal, tangent, binormal sign and UVs from the mesh's overlays, and puts
 * each triangle in a polygon group chosen by its material id. The Convert helper always starts
 * from an empty description, because Convert aborts on one that already has elements. Results are
 * read through FStaticMeshConstAttributes, and in one test through the render data of a static
 * mesh built from the converted description.
 */
#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "DynamicMesh/DynamicMeshAttributeSet.h"
#include "DynamicMeshTestMeshes.h"
#include "DynamicMeshToMeshDescription.h"
#include "Engine/StaticMesh.h"
#include "MeshDescription.h"
#include "StaticMeshAttributes.h"
#include "StaticMeshResources.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A dynamic mesh converted into a mesh description keeps its vertices, triangles and
// corner values, and its material ids choose the polygon groups and so the material slots
// of a static mesh built from it.

using namespace UE::Geometry;
using namespace UE::Geometry::Tests;

namespace
{
FMeshDescription Convert(const FDynamicMesh3& Mesh, bool bCopyTangents)
{
	FMeshDescription Description;
	FDynamicMeshToMeshDescription().Convert(&Mesh, Description, bCopyTangents);
	return Description;
}
} // namespace

TEST(DynamicMeshToMeshDescription, AQuadReadsBackPositionsNormalsTangentsAndUVs)
{
	FDynamicMesh3 Mesh = MakeAttributedQuad();
	// A second UV layer, mirrored, to show every layer becomes a channel.
	Mesh.Attributes()->SetNumUVLayers(2);
	FDynamicMeshUVOverlay* Mirrored = Mesh.Attributes()->GetUVLayer(1);
	for (const int32 VertexID : Mesh.VertexIndicesItr())
	{
		// One element per vertex, appended in vertex order to the new layer, so each triangle's
		// vertex ids double as its element ids in SetTriangle.
		Mirrored->AppendElement(FVector2f(1, 1) - QuadUV(VertexID));
	}
	for (const int32 TriangleID : Mesh.TriangleIndicesItr())
	{
		ASSERT_EQ(Mirrored->SetTriangle(TriangleID, Mesh.GetTriangle(TriangleID)), EMeshResult::Ok);
	}

	const FMeshDescription Description = Convert(Mesh, true);

	const FStaticMeshConstAttributes Attributes(Description);
	EXPECT_EQ(Description.Vertices().Num(), 4);
	ASSERT_EQ(Description.Triangles().Num(), 2);
	// Two triangles of three corners each give 6 instances, even though two of the 4 vertices are
	// shared.
	EXPECT_EQ(Description.VertexInstances().Num(), 6);
	ASSERT_EQ(Attributes.GetVertexInstanceUVs().GetNumChannels(), 2);
	for (const int32 VertexID : Mesh.VertexIndicesItr())
	{
		EXPECT_EQ(Attributes.GetVertexPositions()[FVertexID(VertexID)], FVector3f(Mesh.GetVertex(VertexID)));
	}
	for (const int32 TriangleID : Mesh.TriangleIndicesItr())
	{
		const FIndex3i Triangle = Mesh.GetTriangle(TriangleID);
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const int32 VertexID = Triangle[Corner];
			const FVertexInstanceID Instance = Description.GetTriangleVertexInstance(FTriangleID(TriangleID), Corner);
			EXPECT_EQ(Description.GetVertexInstanceVertex(Instance), FVertexID(VertexID));
			EXPECT_EQ(Attributes.GetVertexInstanceNormals()[Instance], QuadNormal(VertexID));
			EXPECT_EQ(Attributes.GetVertexInstanceTangents()[Instance], QuadTangent(VertexID));
			// The expected sign alternates with the vertex id: +1 for vertices 0 and 2, -1 for
			// vertices 1 and 3.
			EXPECT_EQ(Attributes.GetVertexInstanceBinormalSigns()[Instance], VertexID % 2 == 0 ? 1.0f : -1.0f)
				<< "vertex " << VertexID;
			EXPECT_EQ(Attributes.GetVertexInstanceUVs().Get(Instance, 0), QuadUV(VertexID));
			EXPECT_EQ(Attributes.GetVertexInstanceUVs().Get(Instance, 1), FVector2f(1, 1) - QuadUV(VertexID));
		}
	}
}

TEST(DynamicMeshToMeshDescription, TangentsStayZeroUnlessCopied)
{
	// With bCopyTangents false, tangents and binormal signs stay zero while normals are still
	// copied.
	const FMeshDescription Description = Convert(MakeAttributedQuad(), false);

	const FStaticMeshConstAttributes Attributes(Description);
	for (const FVertexInstanceID Instance : Description.VertexInstances().GetElementIDs())
	{
		EXPECT_EQ(Attributes.GetVertexInstanceTangents()[Instance], FVector3f::ZeroVector);
		EXPECT_EQ(Attributes.GetVertexInstanceBinormalSigns()[Instance], 0.0f);
		EXPECT_NE(Attributes.GetVertexInstanceNormals()[Instance], FVector3f::ZeroVector);
	}
}

TEST(DynamicMeshToMeshDescription, CornersWhoseOverlayHasNoElementsKeepTheDefaults)
{
	// As for a surface received without UVs: the triangle has normals but no UV elements.
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.EnableAttributes();
	FDynamicMeshNormalOverlay* Normals = Mesh.Attributes()->PrimaryNormals();
	for (const int32 VertexID : Mesh.VertexIndicesItr())
	{
		Normals->AppendElement(QuadNormal(VertexID));
	}
	// Only triangle 1 gets normal elements; triangle 0 has none, and no triangle has UV elements.
	ASSERT_EQ(Normals->SetTriangle(1, Mesh.GetTriangle(1)), EMeshResult::Ok);

	const FMeshDescription Description = Convert(Mesh, false);

	const FStaticMeshConstAttributes Attributes(Description);
	// Corner 2 of each triangle; for triangle 1 that corner is vertex 3.
	const FVertexInstanceID Unset = Description.GetTriangleVertexInstance(FTriangleID(0), 2);
	const FVertexInstanceID Set = Description.GetTriangleVertexInstance(FTriangleID(1), 2);
	EXPECT_EQ(Attributes.GetVertexInstanceNormals()[Unset], FVector3f::ZeroVector);
	EXPECT_EQ(Attributes.GetVertexInstanceNormals()[Set], QuadNormal(3));
	EXPECT_EQ(Attributes.GetVertexInstanceUVs().Get(Set, 0), FVector2f::ZeroVector);
}

// Material ids given to the quad's two triangles (none: the mesh has no material ids), and
// the polygon groups the description must have and put them in.
struct FMaterialGroupCase
{
	const char* Name;
	bool bHasMaterialIDs;
	// Ids for triangles 0 and 1; ignored when bHasMaterialIDs is false.
	int32 MaterialIDs[2];
	int32 ExpectedGroupCount;
	// Expected polygon group of triangles 0 and 1, in that order.
	int32 ExpectedGroups[2];
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const FMaterialGroupCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class DynamicMeshToMeshDescriptionGroups : public ::testing::TestWithParam<FMaterialGroupCase>
{
};

TEST_P(DynamicMeshToMeshDescriptionGroups, EachTriangleIsInThePolygonGroupOfItsMaterialId)
{
	const FMaterialGroupCase& Case = GetParam();
	FDynamicMesh3 Mesh = MakeQuad();
	if (Case.bHasMaterialIDs)
	{
		Mesh.EnableAttributes();
		Mesh.Attributes()->EnableMaterialID();
		Mesh.Attributes()->GetMaterialID()->SetValue(0, Case.MaterialIDs[0]);
		Mesh.Attributes()->GetMaterialID()->SetValue(1, Case.MaterialIDs[1]);
	}

	const FMeshDescription Description = Convert(Mesh, false);

	EXPECT_EQ(Description.PolygonGroups().Num(), Case.ExpectedGroupCount);
	EXPECT_EQ(Description.GetTrianglePolygonGroup(FTriangleID(0)), FPolygonGroupID(Case.ExpectedGroups[0]));
	EXPECT_EQ(Description.GetTrianglePolygonGroup(FTriangleID(1)), FPolygonGroupID(Case.ExpectedGroups[1]));
}

// Across these cases, the groups run from 0 up to the largest non-negative id (at least group 0),
// and if any triangle has id -1, one more group follows for it. For example, {-1, 1} gives groups
// 0 and 1 plus group 2 for no material, 3 in all; {3, 5} gives 6 groups, with 0 to 2 and 4 unused.
INSTANTIATE_TEST_SUITE_P(MaterialIds, DynamicMeshToMeshDescriptionGroups,
	::testing::Values(FMaterialGroupCase{"NoMaterialIds", false, {0, 0}, 1, {0, 0}},
		FMaterialGroupCase{"OneMaterial", true, {0, 0}, 1, {0, 0}},
		FMaterialGroupCase{"TwoMaterials", true, {1, 0}, 2, {1, 0}},
		FMaterialGroupCase{"UnusedMaterialsBetween", true, {3, 5}, 6, {3, 5}},
		FMaterialGroupCase{"NoMaterialGetsAGroupAfterTheOthers", true, {-1, 1}, 3, {2, 1}},
		FMaterialGroupCase{"OnlyNoMaterial", true, {-1, -1}, 2, {1, 1}}),
	[](const ::testing::TestParamInfo<FMaterialGroupCase>& Info) {
	// The case name becomes the test name suffix, so it must stay a valid gtest identifier.
	return std::string(Info.param.Name);
});

TEST(DynamicMeshToMeshDescription, AStaticMeshBuiltFromItUsesTheSlotOfEachMaterialIndex)
{
	FDynamicMesh3 Mesh = MakeAttributedQuad();
	// Triangle 0 gets material 1 and triangle 1 gets material 0, so ordering by slot puts triangle
	// 1 first.
	Mesh.Attributes()->GetMaterialID()->SetValue(0, 1);
	Mesh.Attributes()->GetMaterialID()->SetValue(1, 0);
	UStaticMesh* StaticMesh = NewObject<UStaticMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	FMeshBuildSettings& Settings = StaticMesh->AddSourceModel().BuildSettings;
	Settings.bRecomputeNormals = false;
	// Recomputing is turned off so the build keeps the normals and tangents from the converted
	// description.
	Settings.bRecomputeTangents = false;
	StaticMesh->GetStaticMaterials().Add(FStaticMaterial());
	// Two slots, one for each of material indices 0 and 1.
	StaticMesh->GetStaticMaterials().Add(FStaticMaterial());

	FDynamicMeshToMeshDescription().Convert(&Mesh, *StaticMesh->CreateMeshDescription(0), true);
	// The description written for LOD 0 is committed before Build, which then produces the render
	// data read below.
	StaticMesh->CommitMeshDescription(0);
	StaticMesh->Build();

	const FStaticMeshRenderData* RenderData = StaticMesh->GetRenderData();
	ASSERT_TRUE(RenderData != nullptr && RenderData->LODResources.Num() == 1);
	const FStaticMeshLODResources& LOD = RenderData->LODResources[0];
	ASSERT_EQ(LOD.Sections.Num(), 2);
	// Section 0 is slot 0, which triangle 1 (vertices 0, 2, 3) uses.
	EXPECT_EQ(LOD.Sections[0].MaterialIndex, 0);
	EXPECT_EQ(LOD.Sections[1].MaterialIndex, 1);
	const FVector3f FirstCorner =
		LOD.VertexBuffers.PositionVertexBuffer.VertexPosition(LOD.IndexBuffer.GetIndex(LOD.Sections[0].FirstIndex + 2));
	EXPECT_EQ(FirstCorner, FVector3f(Mesh.GetVertex(3)));
}

TEST(DynamicMeshToMeshDescription, ADescriptionThatAlreadyHasElementsIsNotSupported)
{
	const FDynamicMesh3 Mesh = MakeAttributedQuad();
	FMeshDescription Description;
	// A single created vertex is enough to make the description non-empty.
	Description.CreateVertex();
	EXPECT_DEATH(FDynamicMeshToMeshDescription().Convert(&Mesh, Description, true), "already has elements");
}
