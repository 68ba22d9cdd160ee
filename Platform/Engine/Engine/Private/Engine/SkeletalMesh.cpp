/*
 * Holds a skeletal mesh's LOD settings and derives data from its reference skeleton. It computes
 * the inverse mesh-space reference matrices, and for a LOD model it computes the required bones
 * and the set of active bones widened to include their parents. The constructor creates an empty
 * imported model, so one exists from construction on.
 */
#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshRenderData.h"

#include "Animation/Skeleton.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Rendering/SkeletalMeshRenderData.h"

DEFINE_LOG_CATEGORY(LogSkeletalMesh);

USkeletalMesh::USkeletalMesh()
	: bHasVertexColors(false)
	, ImportedModel(MakeUnique<FSkeletalMeshModel>())
{
}

USkeletalMesh::~USkeletalMesh() = default;

// Returns a reference into LODInfo; a later add may reallocate the array and leave earlier
// references dangling.
FSkeletalMeshLODInfo& USkeletalMesh::AddLODInfo()
{
	return LODInfo.AddDefaulted_GetRef();
}

// An out-of-range index gives null instead of asserting.
FSkeletalMeshLODInfo* USkeletalMesh::GetLODInfo(int32 Index)
{
	return LODInfo.IsValidIndex(Index) ? &LODInfo[Index] : nullptr;
}

const FSkeletalMeshLODInfo* USkeletalMesh::GetLODInfo(int32 Index) const
{
	return LODInfo.IsValidIndex(Index) ? &LODInfo[Index] : nullptr;
}

// Composes each bone's local pose onto its parent's mesh-space pose (local times parent), then
// stores the inverse of that matrix with scale, one entry per bone. Example: a root translated
// (0,0,10) and an unrotated child at (0,5,0) give mesh-space translations (0,0,10) and (0,5,10).
void USkeletalMesh::CalculateInvRefMatrices()
{
	const TArray<FMeshBoneInfo>& Bones = RefSkeleton.GetRefBoneInfo();
	const TArray<FTransform>& LocalPoses = RefSkeleton.GetRefBonePose();
	TArray<FTransform> MeshSpacePoses;
	MeshSpacePoses.Reserve(Bones.Num());
	RefBasesInvMatrix.Reset();
	for (int32 BoneIndex = 0; BoneIndex < Bones.Num(); ++BoneIndex)
	{
		// Parents come before their children, so the parent's mesh-space pose is known.
		const int32 ParentIndex = Bones[BoneIndex].ParentIndex;
		MeshSpacePoses.Add(
			ParentIndex == INDEX_NONE ? LocalPoses[BoneIndex] : LocalPoses[BoneIndex] * MeshSpacePoses[ParentIndex]);
		RefBasesInvMatrix.Add(FMatrix44f(MeshSpacePoses[BoneIndex].ToMatrixWithScale().Inverse()));
	}
}

void USkeletalMesh::CalculateRequiredBones(FSkeletalMeshLODModel& LODModel, const FReferenceSkeleton& RefSkeleton,
	const TMap<FBoneIndexType, FBoneIndexType>* BonesToRemove)
{
	// Any bone-removal map asserts; RequiredBones then becomes every skeleton bone in order 0 to
	// N-1.
	checkf(BonesToRemove == nullptr, TEXT("The stand-in's skeletal meshes remove no bones"));
	LODModel.RequiredBones.Reset();
	for (int32 BoneIndex = 0; BoneIndex < RefSkeleton.GetNum(); ++BoneIndex)
	{
		LODModel.RequiredBones.Add(static_cast<FBoneIndexType>(BoneIndex));
	}

	// A bone is posed from its parents, so the parents of every active bone are active too.
	TArray<bool> bActive;
	bActive.Init(false, RefSkeleton.GetNum());
	for (const FBoneIndexType BoneIndex : LODModel.ActiveBoneIndices)
	{
		checkf(RefSkeleton.IsValidIndex(BoneIndex), TEXT("Active bone %d of a reference skeleton of %d bones"),
			BoneIndex, RefSkeleton.GetNum());
		// The walk stops at a bone already marked, because its ancestors were marked with it, so
		// each bone is marked once. Example: active 3 with parents 3, 1, 0 marks 3, 1 and 0; a
		// later active 2 whose parent is 1 marks only 2.
		for (int32 Bone = BoneIndex; Bone != INDEX_NONE && !bActive[Bone]; Bone = RefSkeleton.GetParentIndex(Bone))
		{
			bActive[Bone] = true;
		}
	}
	// Rebuilt from the marks, the list comes out ascending and without duplicates, whatever order
	// or repeats the input had.
	LODModel.ActiveBoneIndices.Reset();
	for (int32 BoneIndex = 0; BoneIndex < bActive.Num(); ++BoneIndex)
	{
		if (bActive[BoneIndex])
		{
			LODModel.ActiveBoneIndices.Add(static_cast<FBoneIndexType>(BoneIndex));
		}
	}
}
