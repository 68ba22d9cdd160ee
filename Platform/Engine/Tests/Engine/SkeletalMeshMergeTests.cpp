// Merging the render data of skeletal meshes into one mesh on one reference skeleton.

#include "Materials/Material.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "SkeletalMeshMerge.h"
#include "SkeletalTestMeshes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
using SkeletalTestMeshes::FBone;

// Hips, Spine and Head above it; one triangle at height Z fully on Head, built, with Material in
// its only slot.
USkeletalMesh* MakeHeadTriangle(UMaterialInterface* Material, float Z)
{
	USkeletalMesh* Mesh = SkeletalTestMeshes::MakeMeshWithBones({{TEXT("Hips"), INDEX_NONE, FVector(0, 0, 90)},
		{TEXT("Spine"), 0, FVector(0, 0, 12)}, {TEXT("Head"), 1, FVector(0, 0, 40)}});
	Mesh->GetMaterials().Add(FSkeletalMaterial(Material));
	Mesh->AddLODInfo();
	// The model is created on the heap, handed to LODModels, and then filled in place through the
	// same pointer.
	FSkeletalMeshLODModel* LODModel = new FSkeletalMeshLODModel();
	Mesh->GetImportedModel()->LODModels.Add(LODModel);
	LODModel->NumTexCoords = 1;
	FSkelMeshSection& Section = LODModel->Sections.AddDefaulted_GetRef();
	Section.NumTriangles = 1;
	// Bone-map position 0 stands for skeleton bone 2, Head, so vertices skinned to influence bone
	// 0 follow Head.
	Section.BoneMap = {2};
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		FSoftSkinVertex& Vertex = Section.SoftVertices.AddDefaulted_GetRef();
		Vertex.Position = FVector3f(static_cast<float>(Corner), 0.0f, Z);
		Vertex.TangentX = FVector3f(1, 0, 0);
		Vertex.TangentY = FVector3f(0, 1, 0);
		Vertex.TangentZ = FVector4f(0, 0, 1, 1);
		// The full weight goes to influence 0, which is bone-map position 0 and so Head, as the
		// merge test's comment on bone remapping relies on.
		Vertex.InfluenceWeights[0] = 65535;
	}
	Section.NumVertices = 3;
	Section.CalcMaxBoneInfluences();
	LODModel->NumVertices = 3;
	// The order 0, 2, 1 is kept so that the merged index buffer can be checked for the same
	// winding, shifted by the quad's vertices.
	LODModel->IndexBuffer = {0, 2, 1};
	LODModel->ActiveBoneIndices = {2};
	// Active bone 2 gains its parents Spine and Hips here, which gives the merged active bones 0,
	// 1 and 2.
	USkeletalMesh::CalculateRequiredBones(*LODModel, Mesh->GetRefSkeleton(), nullptr);
	// The merge reads render data, so each source must be built; the unbuilt case in the last test
	// fails for this reason.
	Mesh->Build();
	return Mesh;
}

// Material may be null; the failure cases pass null when materials play no part.
USkeletalMesh* MakeBuiltQuad(UMaterialInterface* Material)
{
	USkeletalMesh* Mesh = SkeletalTestMeshes::MakeQuadMesh();
	Mesh->GetMaterials()[0].MaterialInterface = Material;
	Mesh->Build();
	return Mesh;
}

class FSkeletalMeshMergeTest : public testing::Test
{
protected:
	UMaterial* MakeMaterial(const TCHAR* Name)
	{
		return NewObject<UMaterial>(GetTransientPackage(), FName(Name), RF_Transient);
	}

	// Each call replaces Merged with a new transient mesh, so results of earlier merges are never
	// reused.
	bool Merge(const TArray<USkeletalMesh*>& Sources)
	{
		Merged = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
		FSkeletalMeshMerge Merger(Merged, Sources, {}, 0);
		return Merger.DoMerge();
	}

	// LOD 0 is read without a check, so this must be called only after a merge has succeeded.
	const FSkeletalMeshLODRenderData& MergedLOD() const { return Merged->GetResourceForRendering()->LODRenderData[0]; }

	USkeletalMesh* Merged = nullptr;
};

TEST_F(FSkeletalMeshMergeTest, MeshesOfDifferentMaterialsKeepTheirSectionsInSourceOrder)
{
	UMaterial* Cloth = MakeMaterial(TEXT("M_MergeCloth"));
	UMaterial* Skin = MakeMaterial(TEXT("M_MergeSkin"));
	USkeletalMesh* Quad = MakeBuiltQuad(Skin);
	USkeletalMesh* Head = MakeHeadTriangle(Cloth, 150.0f);
	ASSERT_TRUE(Merge({Quad, Head}));

	// Bones: the quad's Hips and Spine, then the head mesh's Head below Spine.
	const FReferenceSkeleton& Bones = Merged->GetRefSkeleton();
	ASSERT_EQ(Bones.GetNum(), 3);
	EXPECT_EQ(Bones.GetBoneName(2), FName(TEXT("Head")));
	EXPECT_EQ(Bones.GetParentIndex(2), 1);

	ASSERT_EQ(Merged->GetResourceForRendering()->LODRenderData.Num(), 1);
	EXPECT_TRUE(Merged->GetResourceForRendering()->IsInitialized());
	const FSkeletalMeshLODRenderData& LOD = MergedLOD();
	ASSERT_EQ(LOD.RenderSections.Num(), 2);
	const FSkelMeshRenderSection& First = LOD.RenderSections[0];
	const FSkelMeshRenderSection& Second = LOD.RenderSections[1];
	// The quad brings 4 vertices and 6 indices, so the head section starts at vertex 4 and index
	// 6.
	EXPECT_EQ(First.BaseVertexIndex, 0u);
	EXPECT_EQ(First.NumVertices, 4u);
	EXPECT_EQ(Second.BaseVertexIndex, 4u);
	EXPECT_EQ(Second.NumVertices, 3u);
	EXPECT_EQ(Second.BaseIndex, 6u);
	EXPECT_EQ(Second.NumTriangles, 1u);
	EXPECT_EQ(Second.BoneMap, TArray<FBoneIndexType>({2}));
	EXPECT_EQ(First.BoneMap, TArray<FBoneIndexType>({0, 1}));

	TArray<uint32> Indices;
	LOD.MultiSizeIndexContainer.GetIndexBuffer(Indices);
	// The head's indices 0, 2, 1 are shifted by the quad's 4 vertices to 4, 6, 5.
	EXPECT_EQ(Indices, TArray<uint32>({0, 1, 2, 0, 2, 3, 4, 6, 5}));
	EXPECT_EQ(LOD.GetNumVertices(), 7u);
	// Vertex 5 is the head's corner 1: x = 1, at the height of 150 passed in.
	EXPECT_EQ(LOD.StaticVertexBuffers.PositionVertexBuffer.VertexPosition(5), FVector3f(1.0f, 0.0f, 150.0f));
	EXPECT_EQ(LOD.GetSkinWeightVertexBuffer()->GetVertexSkinWeights(5).InfluenceWeights[0], 65535);
	// The merged active bones combine the quad's Hips and Spine with the head's chain, without
	// repeats.
	EXPECT_EQ(LOD.ActiveBoneIndices, TArray<FBoneIndexType>({0, 1, 2}));

	ASSERT_EQ(Merged->GetMaterials().Num(), 2);
	EXPECT_EQ(Merged->GetMaterials()[First.MaterialIndex].MaterialInterface, Skin);
	EXPECT_EQ(Merged->GetMaterials()[Second.MaterialIndex].MaterialInterface, Cloth);
	EXPECT_EQ(Merged->GetLODNum(), 1);
}

TEST_F(FSkeletalMeshMergeTest, SectionsOfOneMaterialBecomeOneSectionWithABoneMapOfBoth)
{
	UMaterial* Shared = MakeMaterial(TEXT("M_MergeShared"));
	// One material gives one section: 4 + 3 = 7 vertices and 2 + 1 = 3 triangles.
	ASSERT_TRUE(Merge({MakeBuiltQuad(Shared), MakeHeadTriangle(Shared, 150.0f)}));
	const FSkeletalMeshLODRenderData& LOD = MergedLOD();
	ASSERT_EQ(LOD.RenderSections.Num(), 1);
	const FSkelMeshRenderSection& Section = LOD.RenderSections[0];
	EXPECT_EQ(Section.NumVertices, 7u);
	EXPECT_EQ(Section.NumTriangles, 3u);
	EXPECT_EQ(Section.BoneMap, TArray<FBoneIndexType>({0, 1, 2}));
	// The head's vertices were on bone-map position 0 (Head); in the merged map Head is position 2.
	EXPECT_EQ(LOD.GetSkinWeightVertexBuffer()->GetVertexSkinWeights(4).InfluenceBones[0], 2);
	EXPECT_EQ(Merged->GetMaterials().Num(), 1);
}

TEST_F(FSkeletalMeshMergeTest, NothingToMergeOrMeshesThatCannotMergeFail)
{
	USkeletalMesh* Unbuilt = SkeletalTestMeshes::MakeQuadMesh();
	USkeletalMesh* OtherRoot =
		SkeletalTestMeshes::MakeMeshWithBones({{TEXT("Pelvis"), INDEX_NONE, FVector::ZeroVector}});
	// An empty LOD of render data is added so that this source fails for its root, not for a lack
	// of render data.
	OtherRoot->AllocateResourceForRendering();
	OtherRoot->GetResourceForRendering()->LODRenderData.Add(new FSkeletalMeshLODRenderData());
	struct FCase
	{
		const char* What;
		TArray<USkeletalMesh*> Sources;
	};
	const FCase Cases[] = {
		{"no source", {}},
		{"only null sources", {nullptr}},
		{"a source without render data", {MakeBuiltQuad(nullptr), Unbuilt}},
		{"another root", {MakeBuiltQuad(nullptr), OtherRoot}},
	};
	for (const FCase& Case : Cases)
	{
		// Merge creates a new output for each case, so no case sees what an earlier one left
		// behind.
		EXPECT_FALSE(Merge(Case.Sources)) << Case.What;
	}
}
} // namespace
