// The render data a skeletal mesh's build makes from its imported model.

#include "Rendering/SkeletalMeshModel.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "SkeletalTestMeshes.h"

#include <gtest/gtest.h>

namespace
{
// The quad mesh with a second section of one triangle after it: its three vertices are 4 to 6
// of the LOD, on Spine alone, the second of them at the same place as the first.
USkeletalMesh* MakeTwoSectionMesh()
{
	USkeletalMesh* Mesh = SkeletalTestMeshes::MakeQuadMesh();
	FSkeletalMeshLODModel& LODModel = Mesh->GetImportedModel()->LODModels[0];
	FSkelMeshSection& Section = LODModel.Sections.AddDefaulted_GetRef();
	Section.MaterialIndex = 3;
	Section.BaseIndex = 6;
	Section.BaseVertexIndex = 4;
	Section.NumTriangles = 1;
	Section.BoneMap = {1};
	Section.bCastShadow = false;
	Section.CorrespondClothAssetIndex = 2;
	for (int32 Corner = 0; Corner < 3; ++Corner)
	{
		FSoftSkinVertex& Vertex = Section.SoftVertices.AddDefaulted_GetRef();
		Vertex.Position = FVector3f(10.0f + static_cast<float>(Corner), 0.0f, 50.0f);
		Vertex.TangentX = FVector3f(1, 0, 0);
		Vertex.TangentY = FVector3f(0, 1, 0);
		Vertex.TangentZ = FVector4f(0, 0, 1, 1);
		Vertex.InfluenceBones[0] = 0;
		Vertex.InfluenceWeights[0] = 65535;
	}
	Section.OverlappingVertices.Add(0, {1});
	Section.OverlappingVertices.Add(1, {0});
	Section.NumVertices = 3;
	Section.CalcMaxBoneInfluences();
	LODModel.NumVertices = 7;
	LODModel.IndexBuffer.Append({4, 5, 6});
	return Mesh;
}

TEST(SkeletalRenderData, NoneBeforeABuild)
{
	EXPECT_EQ(SkeletalTestMeshes::MakeQuadMesh()->GetResourceForRendering(), nullptr);
}

TEST(SkeletalRenderData, TheBuildPlacesEverySectionsVerticesAtTheirPlacesInTheLOD)
{
	USkeletalMesh* Mesh = MakeTwoSectionMesh();
	Mesh->Build();
	const FSkeletalMeshRenderData* RenderData = Mesh->GetResourceForRendering();
	ASSERT_NE(RenderData, nullptr);
	ASSERT_EQ(RenderData->LODRenderData.Num(), 1);
	const FSkeletalMeshLODRenderData& LOD = RenderData->LODRenderData[0];
	const FSkeletalMeshLODModel& LODModel = Mesh->GetImportedModel()->LODModels[0];

	ASSERT_EQ(LOD.GetNumVertices(), 7u);
	EXPECT_EQ(LOD.GetNumTexCoords(), 1u);
	for (const FSkelMeshSection& Section : LODModel.Sections)
	{
		for (int32 Local = 0; Local < Section.SoftVertices.Num(); ++Local)
		{
			const uint32 Vertex = Section.BaseVertexIndex + static_cast<uint32>(Local);
			const FSoftSkinVertex& Source = Section.SoftVertices[Local];
			EXPECT_EQ(LOD.StaticVertexBuffers.PositionVertexBuffer.VertexPosition(Vertex), Source.Position) << Vertex;
			const FSkinWeightInfo Weights = LOD.GetSkinWeightVertexBuffer()->GetVertexSkinWeights(Vertex);
			for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
			{
				EXPECT_EQ(Weights.InfluenceWeights[Slot], Source.InfluenceWeights[Slot]) << Vertex << " slot " << Slot;
				if (Source.InfluenceWeights[Slot] != 0)
				{
					EXPECT_EQ(Weights.InfluenceBones[Slot], Source.InfluenceBones[Slot]) << Vertex << " slot " << Slot;
				}
			}
			const FVector4f Normal = LOD.StaticVertexBuffers.StaticMeshVertexBuffer.VertexTangentZ(Vertex);
			EXPECT_EQ(FVector3f(Normal.X, Normal.Y, Normal.Z), FVector3f(0, 0, 1)) << Vertex;
		}
	}
	EXPECT_EQ(LOD.GetSkinWeightVertexBuffer()->GetMaxBoneInfluences(), 2u);

	TArray<uint32> Indices;
	LOD.MultiSizeIndexContainer.GetIndexBuffer(Indices);
	EXPECT_EQ(Indices, LODModel.IndexBuffer);
	EXPECT_FALSE(LOD.MultiSizeIndexContainer.GetIndexBuffer()->Is32Bit());
	EXPECT_EQ(LOD.ActiveBoneIndices, LODModel.ActiveBoneIndices);
	EXPECT_EQ(LOD.RequiredBones, LODModel.RequiredBones);
}

TEST(SkeletalRenderData, RenderSectionsCarryTheSectionsRangesBonesAndSwitches)
{
	USkeletalMesh* Mesh = MakeTwoSectionMesh();
	Mesh->Build();
	const FSkeletalMeshLODRenderData& LOD = Mesh->GetResourceForRendering()->LODRenderData[0];
	ASSERT_EQ(LOD.RenderSections.Num(), 2);
	const FSkelMeshRenderSection& Second = LOD.RenderSections[1];
	EXPECT_EQ(Second.MaterialIndex, 3);
	EXPECT_EQ(Second.BaseIndex, 6u);
	EXPECT_EQ(Second.NumTriangles, 1u);
	EXPECT_EQ(Second.BaseVertexIndex, 4u);
	EXPECT_EQ(Second.NumVertices, 3u);
	EXPECT_EQ(Second.BoneMap, TArray<FBoneIndexType>({1}));
	EXPECT_FALSE(Second.bCastShadow);
	EXPECT_TRUE(LOD.RenderSections[0].bCastShadow);
	EXPECT_EQ(Second.CorrespondClothAssetIndex, 2);

	// Per vertex a run of the overlapping vertices' section-local indices.
	EXPECT_TRUE(Second.DuplicatedVerticesBuffer.bHasOverlappingVertices);
	EXPECT_FALSE(LOD.RenderSections[0].DuplicatedVerticesBuffer.bHasOverlappingVertices);
	const FDuplicatedVerticesBuffer& Duplicates = Second.DuplicatedVerticesBuffer;
	ASSERT_EQ(Duplicates.DupVertIndexData.Num(), 3);
	const FIndexLengthPair Third = Duplicates.DupVertIndexData[2];
	EXPECT_EQ(Third.Length, 0u);
	const FIndexLengthPair First = Duplicates.DupVertIndexData[0];
	ASSERT_EQ(First.Length, 1u);
	EXPECT_EQ(Duplicates.DupVertData[static_cast<int32>(First.Index)], 1);
	const FIndexLengthPair Middle = Duplicates.DupVertIndexData[1];
	ASSERT_EQ(Middle.Length, 1u);
	EXPECT_EQ(Duplicates.DupVertData[static_cast<int32>(Middle.Index)], 0);
}

TEST(SkeletalRenderData, InitResourcesMakesMissingRenderDataAndReleasedBuffersStayReadable)
{
	USkeletalMesh* Mesh = SkeletalTestMeshes::MakeQuadMesh();
	Mesh->InitResources();
	FSkeletalMeshRenderData* RenderData = Mesh->GetResourceForRendering();
	ASSERT_NE(RenderData, nullptr);
	EXPECT_TRUE(RenderData->IsInitialized());
	ASSERT_EQ(RenderData->LODRenderData.Num(), 1);
	EXPECT_TRUE(RenderData->LODRenderData[0].AreResourcesInitialized());

	Mesh->ReleaseResources();
	EXPECT_FALSE(RenderData->IsInitialized());
	EXPECT_FALSE(RenderData->LODRenderData[0].AreResourcesInitialized());
	EXPECT_EQ(RenderData->LODRenderData[0].GetNumVertices(), 4u);
	EXPECT_EQ(
		RenderData->LODRenderData[0].StaticVertexBuffers.PositionVertexBuffer.VertexPosition(2), FVector3f(1, 1, 100));
}

TEST(SkeletalRenderData, IndicesPastSixteenBitsMakeA32BitIndexBuffer)
{
	FMultiSizeIndexContainer Container;
	Container.RebuildIndexBuffer({0, 65535, 1});
	EXPECT_FALSE(Container.GetIndexBuffer()->Is32Bit());
	Container.RebuildIndexBuffer({0, 65536, 1});
	EXPECT_TRUE(Container.GetIndexBuffer()->Is32Bit());
	EXPECT_EQ(Container.GetIndexBuffer()->Get(1), 65536u);
}

TEST(SkeletalRenderData, SlotsPastTheStoredInfluencesReadAsZero)
{
	FSkinWeightInfo Info;
	Info.InfluenceBones[0] = 3;
	Info.InfluenceWeights[0] = 65535;
	Info.InfluenceBones[5] = 7;
	FSkinWeightVertexBuffer Buffer;
	Buffer.Init({Info}, 4, false);
	const FSkinWeightInfo Read = Buffer.GetVertexSkinWeights(0);
	EXPECT_EQ(Read.InfluenceBones[0], 3);
	EXPECT_EQ(Read.InfluenceWeights[0], 65535);
	EXPECT_EQ(Read.InfluenceBones[5], 0);
}
} // namespace
