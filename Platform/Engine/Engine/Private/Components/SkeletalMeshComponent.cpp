#include "Components/SkeletalMeshComponent.h"

#include "Engine/SkeletalMesh.h"

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	checkf(bReinitPose, TEXT("SetSkeletalMesh on %s: keeping the previous pose is not supported"), *GetName());
	SkeletalMeshAsset = NewMesh;
	BoneSpaceTransforms.Reset();
	ComponentSpaceTransforms.Reset();
	if (NewMesh)
	{
		const FReferenceSkeleton& RefSkeleton = NewMesh->GetRefSkeleton();
		BoneSpaceTransforms = RefSkeleton.GetRefBonePose();
		ComponentSpaceTransforms.Reserve(BoneSpaceTransforms.Num());
		for (int32 BoneIndex = 0; BoneIndex < BoneSpaceTransforms.Num(); ++BoneIndex)
		{
			// Parents come before their children in a reference skeleton.
			const int32 ParentIndex = RefSkeleton.GetParentIndex(BoneIndex);
			ComponentSpaceTransforms.Add(ParentIndex == INDEX_NONE
					? BoneSpaceTransforms[BoneIndex]
					: BoneSpaceTransforms[BoneIndex] * ComponentSpaceTransforms[ParentIndex]);
		}
	}
	UpdateBounds();
	MarkRenderStateDirty();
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
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetMaterials()[ElementIndex].MaterialInterface.Get() : nullptr;
}
