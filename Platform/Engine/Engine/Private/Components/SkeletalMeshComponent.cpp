/*
 * Drives a skeletal mesh component. Setting a mesh resets the pose to the mesh's reference pose,
 * stored per bone both relative to the parent and in component space. Bounds come from the mesh's
 * imported bounds and materials from the mesh's list. The scene proxy copies the first LOD's
 * vertex positions already in world space and draws its sections as flat-coloured triangles.
 * Skinning one vertex blends the bone matrices that carry the reference pose to the current
 * component-space pose.
 */
#include "Components/SkeletalMeshComponent.h"

#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshLODRenderData.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshModel.h"
#include "SceneManagement.h"
#include "SoftwareSceneRenderer.h"

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	checkf(bReinitPose, TEXT("SetSkeletalMesh on %s: keeping the previous pose is not supported"), *GetName());
	SkeletalMeshAsset = NewMesh;
	// With no mesh, the pose is empty and SetBoneSpacePose just clears both arrays.
	SetBoneSpacePose(NewMesh ? NewMesh->GetRefSkeleton().GetRefBonePose() : TArray<FTransform>());
	UpdateBounds();
	MarkRenderStateDirty();
}

void USkeletalMeshComponent::SetBoneSpacePose(const TArray<FTransform>& InBoneSpaceTransforms)
{
	BoneSpaceTransforms.Reset();
	ComponentSpaceTransforms.Reset();
	if (SkeletalMeshAsset == nullptr)
	{
		return;
	}
	const FReferenceSkeleton& RefSkeleton = SkeletalMeshAsset->GetRefSkeleton();
	// The pose must give exactly one transform per bone of the mesh.
	checkf(InBoneSpaceTransforms.Num() == RefSkeleton.GetNum(), TEXT("A pose of %d bones for %s, whose mesh has %d"),
		InBoneSpaceTransforms.Num(), *GetName(), RefSkeleton.GetNum());
	BoneSpaceTransforms = InBoneSpaceTransforms;
	ComponentSpaceTransforms.Reserve(BoneSpaceTransforms.Num());
	for (int32 BoneIndex = 0; BoneIndex < BoneSpaceTransforms.Num(); ++BoneIndex)
	{
		// Parents come before their children in a reference skeleton.
		const int32 ParentIndex = RefSkeleton.GetParentIndex(BoneIndex);
		// Component space is the bone's local transform composed with its parent's component-space
		// transform. For example, bone 2 with parent 0 uses the already-computed entry 0.
		ComponentSpaceTransforms.Add(ParentIndex == INDEX_NONE
				? BoneSpaceTransforms[BoneIndex]
				: BoneSpaceTransforms[BoneIndex] * ComponentSpaceTransforms[ParentIndex]);
	}
}

FBoxSphereBounds USkeletalMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetImportedBounds().TransformBy(LocalToWorld)
							 : Super::CalcBounds(LocalToWorld);
}

int32 USkeletalMeshComponent::GetNumMeshMaterials() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetMaterials().Num() : 0;
}

UMaterialInterface* USkeletalMeshComponent::GetMeshMaterial(int32 ElementIndex) const
{
	// No bounds check here. GetMaterial calls this only for an index below GetNumMeshMaterials.
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetMaterials()[ElementIndex].MaterialInterface.Get() : nullptr;
}

namespace
{
class FSkeletalMeshPreviewProxy : public FPrimitiveSceneProxy
{
public:
	explicit FSkeletalMeshPreviewProxy(const USkeletalMeshComponent& Component)
	{
		// CreateSceneProxy builds this only when a mesh is set. Positions are baked in world space
		// now, so later moves of the component need a new proxy.
		const FSkeletalMeshModel* Model = Component.GetSkeletalMeshAsset()->GetImportedModel();
		if (!Model || Model->LODModels.Num() == 0)
		{
			return;
		}
		const FSkeletalMeshLODModel& LOD = Model->LODModels[0];
		const FTransform& ToWorld = Component.GetComponentTransform();
		// Sized to the LOD's vertex count, with each section filling its own range starting at
		// BaseVertexIndex.
		Positions.SetNum(LOD.NumVertices);
		for (const FSkelMeshSection& Section : LOD.Sections)
		{
			for (int32 Index = 0; Index < Section.SoftVertices.Num(); ++Index)
			{
				Positions[Section.BaseVertexIndex + Index] =
					ToWorld.TransformPosition(FVector(Section.SoftVertices[Index].Position));
			}
			FSectionToDraw& ToDraw = Sections.AddDefaulted_GetRef();
			ToDraw.BaseIndex = Section.BaseIndex;
			ToDraw.NumTriangles = Section.NumTriangles;
			ToDraw.Color = FSoftwareSceneRenderer::GetMaterialColor(Component.GetMaterial(Section.MaterialIndex));
		}
		Indices = LOD.IndexBuffer;
	}

	void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View) const override
	{
		(void)View;
		for (const FSectionToDraw& Section : Sections)
		{
			for (uint32 Triangle = 0; Triangle < Section.NumTriangles; ++Triangle)
			{
				// Three indices per triangle. For example, triangle 2 of a section with BaseIndex
				// 30 reads indices 36, 37 and 38.
				const uint32 First = Section.BaseIndex + Triangle * 3;
				PDI->DrawTriangle(Positions[Indices[First]], Positions[Indices[First + 1]],
					Positions[Indices[First + 2]], Section.Color);
			}
		}
	}

private:
	struct FSectionToDraw
	{
		uint32 BaseIndex = 0;
		uint32 NumTriangles = 0;
		FLinearColor Color;
	};
	TArray<FVector> Positions;
	TArray<uint32> Indices;
	TArray<FSectionToDraw> Sections;
};
}

FPrimitiveSceneProxy* USkeletalMeshComponent::CreateSceneProxy()
{
	return SkeletalMeshAsset ? new FSkeletalMeshPreviewProxy(*this) : nullptr;
}

FSkinWeightVertexBuffer* USkeletalMeshComponent::GetSkinWeightBuffer(int32 LODIndex) const
{
	FSkeletalMeshRenderData* RenderData = SkeletalMeshAsset ? SkeletalMeshAsset->GetResourceForRendering() : nullptr;
	if (RenderData == nullptr || !RenderData->LODRenderData.IsValidIndex(LODIndex))
	{
		return nullptr;
	}
	return RenderData->LODRenderData[LODIndex].GetSkinWeightVertexBuffer();
}

FVector3f USkeletalMeshComponent::GetSkinnedVertexPosition(USkeletalMeshComponent* Component, int32 VertexIndex,
	const FSkeletalMeshLODRenderData& LODData, FSkinWeightVertexBuffer& SkinWeightBuffer)
{
	checkf(Component && Component->SkeletalMeshAsset, TEXT("Skinning a vertex needs a component with a mesh"));
	USkeletalMesh* Mesh = Component->SkeletalMeshAsset;
	// The inverse reference matrices are rebuilt when their count no longer matches the bone
	// count.
	if (Mesh->GetRefBasesInvMatrix().Num() != Mesh->GetRefSkeleton().GetNum())
	{
		Mesh->CalculateInvRefMatrices();
	}
	// The section whose vertex range, from BaseVertexIndex up to but not including BaseVertexIndex
	// plus NumVertices, contains the vertex.
	const FSkelMeshRenderSection* Section =
		LODData.RenderSections.FindByPredicate([VertexIndex](const FSkelMeshRenderSection& Candidate) {
			return static_cast<uint32>(VertexIndex) >= Candidate.BaseVertexIndex &&
				static_cast<uint32>(VertexIndex) < Candidate.BaseVertexIndex + Candidate.NumVertices;
		});
	checkf(Section, TEXT("Vertex %d is in no section of %s"), VertexIndex, *Mesh->GetName());
	const FVector3f Position = LODData.StaticVertexBuffers.PositionVertexBuffer.VertexPosition(VertexIndex);
	const FSkinWeightInfo Weights = SkinWeightBuffer.GetVertexSkinWeights(VertexIndex);
	FVector3f Skinned = FVector3f::ZeroVector;
	for (int32 Influence = 0; Influence < MAX_TOTAL_INFLUENCES; ++Influence)
	{
		// Zero weights contribute nothing and are skipped.
		if (Weights.InfluenceWeights[Influence] == 0)
		{
			continue;
		}
		// Influence bones are section-local and map through BoneMap to the mesh's bone index.
		const int32 Bone = Section->BoneMap[Weights.InfluenceBones[Influence]];
		// The inverse reference matrix takes the vertex into the bone's reference space, and the
		// current component-space matrix takes it back out. When the current pose matches the one
		// the inverses were built from, the vertex stays where it is.
		const FMatrix44f BoneMatrix = Mesh->GetRefBasesInvMatrix()[Bone] *
			FMatrix44f(Component->ComponentSpaceTransforms[Bone].ToMatrixWithScale());
		const FVector4f Moved = BoneMatrix.TransformPosition(Position);
		// A weight of 65535 counts fully, and 32768 counts about half.
		const float Weight = static_cast<float>(Weights.InfluenceWeights[Influence]) / 65535.0f;
		Skinned += FVector3f(Moved.X, Moved.Y, Moved.Z) * Weight;
	}
	return Skinned;
}
