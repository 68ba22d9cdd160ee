// Copyright ZEV. All Rights Reserved.

// A received mesh without joints as the preview shows it: one dynamic mesh of all its surfaces in
// the order of their base indices, materials in material-index order, translucency forced by
// translucent surfaces, the transient static mesh for fur, and the sample garment end to end.

#include "Materials/MaterialInstance.h"
#include "WeftaSampleScene.h"
#include "ZEVRuntimeUtils.h"

#include "DynamicMeshTestUtils.h"
#include "TextureTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using UE::Geometry::FDynamicMesh3;
using UE::Geometry::FIndex3i;
using ZevWeftaCore::MaterialType;
using ZevWeftaCore::Surface;
using ZevWeftaCore::SurfaceMesh;

// Checks that the normal, tangent, bitangent and UV overlays each use the triangle's own vertex
// IDs as its elements. This means every vertex carries exactly one element of each, none split and
// none shared with another vertex.
void ExpectElementsAreTheVertices(const FDynamicMesh3& Mesh, int32 TriangleId)
{
	const UE::Geometry::FDynamicMeshAttributeSet& Attributes = *Mesh.Attributes();
	const FIndex3i Vertices = Mesh.GetTriangle(TriangleId);
	EXPECT_EQ(Attributes.PrimaryNormals()->GetTriangle(TriangleId), Vertices) << TriangleId;
	EXPECT_EQ(Attributes.PrimaryTangents()->GetTriangle(TriangleId), Vertices) << TriangleId;
	EXPECT_EQ(Attributes.PrimaryBiTangents()->GetTriangle(TriangleId), Vertices) << TriangleId;
	EXPECT_EQ(Attributes.PrimaryUV()->GetTriangle(TriangleId), Vertices) << TriangleId;
}

TEST_F(FDynamicMeshDataTest, TheSecondSurfaceIsNumberedFromItsBaseIndexWithoutWelding)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	// The second argument is the surface's base index, so the second strip of 100 vertices takes
	// vertex IDs 100 to 199.
	Mesh.Surfaces.push_back(MakeStripSurface(100, 0));
	Mesh.Surfaces.push_back(MakeStripSurface(100, 100));
	// Shifting the second strip's UVs makes its elements differ from the first strip's, so the
	// checks below can tell whether each surface's UVs landed on its own vertices.
	for (ZevWeftaCore::Vec2& UV : Mesh.Surfaces[1].UVs)
	{
		UV.X += 0.25f;
	}
	Mesh.Surfaces[0].Groups.push_back(MakeGroup(1, {0, 1, 2}));
	// Both groups use local indices 0, 1, 2; adding each surface's base index gives triangles
	// (0,1,2) and (100,101,102).
	Mesh.Surfaces[1].Groups.push_back(MakeGroup(1, {0, 1, 2}));
	Build(Mesh);

	const FDynamicMesh3& Result = GetMesh();
	// 200 vertices means the coincident vertices of the two strips are not welded into one.
	ASSERT_EQ(Result.VertexCount(), 200);
	ASSERT_EQ(Result.TriangleCount(), 2);
	EXPECT_EQ(Result.GetTriangle(0), FIndex3i(0, 1, 2));
	EXPECT_EQ(Result.GetTriangle(1), FIndex3i(100, 101, 102));
	ExpectElementsAreTheVertices(Result, 0);
	ExpectElementsAreTheVertices(Result, 1);
	// Both surfaces put a vertex at the same place; each keeps its own.
	EXPECT_EQ(Result.GetVertex(0), Result.GetVertex(100));
	const UE::Geometry::FDynamicMeshUVOverlay& UVs = *Result.Attributes()->PrimaryUV();
	// Element 101 is the second strip's local vertex 1 (base 100 plus 1), so it must hold the
	// shifted UV.
	EXPECT_EQ(UVs.GetElement(101), ZEVRuntimeUtils::ToFVector2f(Mesh.Surfaces[1].UVs[1]));
	EXPECT_EQ(UVs.GetElement(1), ZEVRuntimeUtils::ToFVector2f(Mesh.Surfaces[0].UVs[1]));
	EXPECT_TRUE(GetWarnings().IsEmpty());
}

// Without zero UVs for the surface that has none, the later surface's UV elements would belong to
// the wrong vertices and its triangles would end without UVs.
TEST_F(FDynamicMeshDataTest, ASurfaceWithoutUVsLeavesTheUVsOfLaterSurfacesOnTheirVertices)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	// Passing false leaves the first strip without UVs.
	Mesh.Surfaces.push_back(MakeStripSurface(6, 0, false));
	Mesh.Surfaces.push_back(MakeStripSurface(6, 6));
	Mesh.Surfaces[0].Groups.push_back(MakeGroup(1, StripTriangles(4)));
	Mesh.Surfaces[1].Groups.push_back(MakeGroup(1, StripTriangles(4)));
	Build(Mesh);

	const FDynamicMesh3& Result = GetMesh();
	ASSERT_EQ(Result.TriangleCount(), 8);
	const UE::Geometry::FDynamicMeshUVOverlay& UVs = *Result.Attributes()->PrimaryUV();
	// 12 elements: six zero-filled ones for the strip without UVs, then six for the second strip,
	// one per vertex.
	ASSERT_EQ(UVs.ElementCount(), 12);
	for (const int32 TriangleId : Result.TriangleIndicesItr())
	{
		ASSERT_TRUE(UVs.IsSetTriangle(TriangleId)) << TriangleId;
		ExpectElementsAreTheVertices(Result, TriangleId);
	}
	// Elements 0 to 5 are the zero fill; element 6 + Index is the second strip's local vertex
	// Index.
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_EQ(UVs.GetElement(Index), FVector2f(0.0f, 0.0f)) << Index;
		EXPECT_EQ(UVs.GetElement(6 + Index), ZEVRuntimeUtils::ToFVector2f(Mesh.Surfaces[1].UVs[Index])) << Index;
	}
	EXPECT_TRUE(GetWarnings().IsEmpty());
}

TEST_F(FDynamicMeshDataTest, TrianglesCarryTheMaterialIndexOfTheirGroupsMaterialId)
{
	SurfaceMesh Mesh;
	// Materials are inserted out of order, but material indices follow ascending ID: ID 2 becomes
	// index 0, ID 5 index 1, ID 9 index 2.
	Mesh.Materials[9] = MakeMeshMaterial(9, "Lining");
	Mesh.Materials[2] = MakeMeshMaterial(2, "Cotton");
	Mesh.Materials[5] = MakeMeshMaterial(5, "Mink", MaterialType::Fur);
	Mesh.Surfaces.push_back(MakeStripSurface(12, 0));
	Surface& Strip = Mesh.Surfaces[0];
	Strip.Groups.push_back(MakeGroup(9, {0, 1, 2}));
	Strip.Groups.push_back(MakeGroup(5, {3, 5, 4}));
	Strip.Groups.push_back(MakeGroup(2, {6, 7, 8}));
	// ID 42 has no material; its triangle is still built but carries INDEX_NONE.
	Strip.Groups.push_back(MakeGroup(42, {9, 11, 10}));
	Build(Mesh);

	const FDynamicMesh3& Result = GetMesh();
	ASSERT_EQ(Result.TriangleCount(), 4);
	const UE::Geometry::FDynamicMeshMaterialAttribute& MaterialIds = *Result.Attributes()->GetMaterialID();
	// In group order, ID 9 gives index 2, fur ID 5 gives 1, ID 2 gives 0 and the unknown 42 gives
	// INDEX_NONE.
	const int32 Expected[] = {2, 1, 0, INDEX_NONE};
	for (int32 TriangleId = 0; TriangleId < 4; ++TriangleId)
	{
		EXPECT_EQ(MaterialIds.GetValue(TriangleId), Expected[TriangleId]) << TriangleId;
	}
	// Three entries: the fur material gets a slot too, and the unknown ID 42 adds none.
	ASSERT_EQ(Data.Materials.Num(), 3);
	// Each material's name ends with its source ID, so the index order reads back as IDs 2, 5, 9.
	const TCHAR* IdSuffixes[] = {TEXT("_2"), TEXT("_5"), TEXT("_9")};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		ASSERT_NE(Data.Materials[Index].Material, nullptr) << Index;
		EXPECT_TRUE(Data.Materials[Index].Material->GetName().EndsWith(IdSuffixes[Index]))
			<< ToUtf8(Data.Materials[Index].Material->GetName());
		EXPECT_EQ(Data.Materials[Index].Material->GetOuter(), GetTransientPackage()) << Index;
	}
}

TEST_F(FDynamicMeshDataTest, ATranslucentSurfaceMakesItsMaterialsTranslucentAlsoWhereOthersUseThem)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	// Organza (ID 2) is used by the opaque first strip and the translucent second one; it alone
	// must turn translucent, while Cotton and Lining stay opaque.
	Mesh.Materials[2] = MakeMeshMaterial(2, "Organza");
	Mesh.Materials[3] = MakeMeshMaterial(3, "Lining");
	Mesh.Surfaces.push_back(MakeStripSurface(6, 0));
	Mesh.Surfaces.push_back(MakeStripSurface(6, 6));
	Mesh.Surfaces.push_back(MakeStripSurface(6, 12));
	Mesh.Surfaces[0].Groups = {MakeGroup(1, {0, 1, 2}), MakeGroup(2, {1, 3, 2})};
	Mesh.Surfaces[1].Transparency = ZevWeftaCore::TransparencyType::Translucent;
	Mesh.Surfaces[1].Groups = {MakeGroup(2, {0, 1, 2})};
	Mesh.Surfaces[2].Groups = {MakeGroup(3, {0, 1, 2})};
	Build(Mesh);

	ASSERT_EQ(Data.Materials.Num(), 3);
	const EBlendMode Expected[] = {BLEND_Opaque, BLEND_Translucent, BLEND_Opaque};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const UMaterialInstance* Instance = Cast<UMaterialInstance>(Data.Materials[Index].Material);
		ASSERT_NE(Instance, nullptr) << Index;
		EXPECT_EQ(Instance->GetBlendMode(), Expected[Index]) << Index;
	}
}

TEST_F(FDynamicMeshDataTest, AMeshWithoutFurStillBuildsTheStaticMeshForFurAndHasNoGrooms)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	Mesh.Materials[2] = MakeMeshMaterial(2, "Lining");
	Mesh.Surfaces.push_back(MakeStripSurface(8, 0));
	// Three triangles use Cotton and one uses Lining, which must give two sections of 3 and 1
	// triangles.
	Mesh.Surfaces[0].Groups = {MakeGroup(1, StripTriangles(3)), MakeGroup(2, {4, 5, 6})};
	// A groom left from an earlier build; the build must clear it, since this mesh has no fur.
	Data.Grooms.Add(NewObject<UGroomAsset>(GetTransientPackage(), TEXT("StaleGroom")));
	Build(Mesh);

	EXPECT_TRUE(Data.Grooms.IsEmpty());
	const TArray<UStaticMesh*> StaticMeshes = FindTransientStaticMeshes();
	ASSERT_EQ(StaticMeshes.Num(), 1);
	const UStaticMesh& Base = *StaticMeshes[0];
	EXPECT_TRUE(Base.GetLightingGuid().IsValid());
	// Lightmaps use resolution 64 on UV channel 1, which is why at least two texture coordinate
	// channels are required below.
	EXPECT_EQ(Base.GetLightMapResolution(), 64);
	EXPECT_EQ(Base.GetLightMapCoordinateIndex(), 1);
	ASSERT_EQ(Base.GetNumLODs(), 1);
	const FStaticMeshLODResources& Lod = Base.GetRenderData()->LODResources[0];
	EXPECT_EQ(Lod.GetNumTriangles(), GetMesh().TriangleCount());
	ASSERT_EQ(Lod.Sections.Num(), 2);
	EXPECT_EQ(Lod.Sections[0].NumTriangles, 3u);
	EXPECT_EQ(Lod.Sections[1].NumTriangles, 1u);
	EXPECT_GE(Lod.VertexBuffers.StaticMeshVertexBuffer.GetNumTexCoords(), 2u);
}

TEST_F(FDynamicMeshDataTest, BuildingAgainReplacesMaterialsAndMeshButAddsToTheTextures)
{
	SurfaceMesh Mesh;
	Mesh.Materials[4] = MakeMeshMaterial(4, "Cotton");
	// The Substance path and UV transform must reach the material data, the transform converted
	// through ToSubstanceUV.
	Mesh.Materials[4].SubstanceUVTransform = MakeUVTransform(0.5f, 0.25f, 2.0f, 3.0f, 30.0f);
	Mesh.Materials[4].SubstanceFilePath = "C:/Fabrics/Cotton.sbsar";
	Mesh.Images[3] = MakeRgba8(2, 2);
	Mesh.Surfaces.push_back(MakeStripSurface(4, 0));
	Mesh.Surfaces[0].Groups = {MakeGroup(4, StripTriangles(2))};
	// A texture under a key this mesh never uses; rebuilding must keep it while adding image 3.
	UTexture2D* Kept = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_Kept"));
	Data.Textures.Add(77, Kept);

	Build(Mesh, TEXT("Jacket"));
	// If this weak pointer expires after the second build, the first mesh was released rather than
	// kept alongside the new one.
	const TWeakPtr<FDynamicMesh3> FirstMesh = Data.DynamicMesh;
	Build(Mesh, TEXT("Jacket"));

	EXPECT_EQ(Data.Name, TEXT("Jacket"));
	EXPECT_FALSE(FirstMesh.IsValid());
	EXPECT_EQ(GetMesh().TriangleCount(), 2);
	// One material after two builds: the list is replaced, not appended to.
	ASSERT_EQ(Data.Materials.Num(), 1);
	EXPECT_EQ(Data.Materials[0].SubstanceFilePath, TEXT("C:/Fabrics/Cotton.sbsar"));
	EXPECT_TRUE(Data.Materials[0].SubstanceUVTransform.Equals(
		ZEVRuntimeUtils::ToSubstanceUV(Mesh.Materials[4].SubstanceUVTransform)));
	EXPECT_EQ(Data.Textures.FindRef(77), Kept);
	EXPECT_TRUE(Data.Textures.Contains(3));
}

TEST_F(FDynamicMeshDataTest, NoValueToFillBuildsNothing)
{
	SurfaceMesh Mesh;
	Mesh.Materials[1] = MakeMeshMaterial(1, "Cotton");
	Mesh.Surfaces.push_back(MakeStripSurface(4, 0));
	Mesh.Surfaces[0].Groups = {MakeGroup(1, StripTriangles(2))};
	// With no target data the builder must return without building anything, so no transient
	// static mesh appears.
	ZEVEditorUtils::SurfaceMeshToDynamicMeshData(Mesh, TEXT("Shirt"), nullptr);

	EXPECT_TRUE(FindTransientStaticMeshes().IsEmpty());
}

TEST_F(FDynamicMeshDataTest, TheSampleGarmentBuildsEverySurfaceMaterialAndTexture)
{
	const SurfaceMesh Garment = ZevWeftaSample::BuildSampleGarment();
	Build(Garment, TEXT("Garment"));

	// Expected totals come from the garment itself: every position becomes a vertex and every
	// index triple a triangle, so nothing may be dropped.
	int32 ExpectedVertices = 0;
	int32 ExpectedTriangles = 0;
	for (const Surface& Part : Garment.Surfaces)
	{
		ExpectedVertices += static_cast<int32>(Part.Positions.size());
		for (const ZevWeftaCore::SurfaceGroup& Group : Part.Groups)
		{
			ExpectedTriangles += static_cast<int32>(Group.Indices.size() / 3);
		}
	}
	const FDynamicMesh3& Result = GetMesh();
	EXPECT_EQ(Result.VertexCount(), ExpectedVertices);
	EXPECT_EQ(Result.TriangleCount(), ExpectedTriangles);
	const UE::Geometry::FDynamicMeshAttributeSet& Attributes = *Result.Attributes();
	for (const int32 TriangleId : Result.TriangleIndicesItr())
	{
		ASSERT_TRUE(Attributes.PrimaryUV()->IsSetTriangle(TriangleId)) << TriangleId;
		ASSERT_TRUE(Attributes.PrimaryTangents()->IsSetTriangle(TriangleId)) << TriangleId;
		ASSERT_GE(Attributes.GetMaterialID()->GetValue(TriangleId), 0) << TriangleId;
	}

	ASSERT_EQ(Data.Materials.Num(), static_cast<int32>(Garment.Materials.size()));
	for (const FZEVMaterialData& Material : Data.Materials)
	{
		EXPECT_NE(Material.Material, nullptr);
	}
	// One texture per garment image, found under that image's key.
	ASSERT_EQ(Data.Textures.Num(), static_cast<int32>(Garment.Images.size()));
	for (const auto& [Key, Image] : Garment.Images)
	{
		EXPECT_NE(Data.Textures.FindRef(static_cast<uint32>(Key)), nullptr) << Key;
	}
	EXPECT_EQ(Data.Name, TEXT("Garment"));
	// Warnings are allowed, but none may report dropped triangles.
	for (const FString& Warning : GetWarnings())
	{
		EXPECT_FALSE(Warning.Contains(TEXT("dropped"))) << ToUtf8(Warning);
	}
}
} // namespace
} // namespace ZEVWeftaEditorTests
