#include "Animation/Skeleton.h"

#include "Animation/AnimationAsset.h"
#include "Engine/DataAsset.h"
#include "Engine/SkeletalMesh.h"
#include "Serialization/BulkByteArchive.h"
#include "Serialization/ReferenceSkeletonArchive.h"
#include "UObject/BulkBlobs.h"

namespace
{
// The skeleton's blobs: its bones, and per bone the bone tree's retargeting mode (one byte).
const TCHAR* const RefSkeletonBlob = TEXT("RefSkeleton");
const TCHAR* const BoneTreeBlob = TEXT("BoneTree");

FName ParentName(const FReferenceSkeleton& RefSkeleton, int32 BoneIndex)
{
	const int32 ParentIndex = RefSkeleton.GetParentIndex(BoneIndex);
	return ParentIndex == INDEX_NONE ? NAME_None : RefSkeleton.GetBoneName(ParentIndex);
}

// Why the mesh's hierarchy cannot join the skeleton's, or empty when it can.
FString FindMergeConflict(const FReferenceSkeleton& SkeletonBones, const FReferenceSkeleton& MeshBones)
{
	for (int32 MeshBone = 0; MeshBone < MeshBones.GetNum(); ++MeshBone)
	{
		const FName BoneName = MeshBones.GetBoneName(MeshBone);
		const FName MeshParent = ParentName(MeshBones, MeshBone);
		if (MeshParent.IsNone() && MeshBone != 0)
		{
			return FString::Printf(TEXT("the mesh has a second root '%s'"), *BoneName.ToString());
		}
		if (SkeletonBones.GetNum() == 0)
		{
			continue;
		}
		const int32 SkeletonBone = SkeletonBones.FindBoneIndex(BoneName);
		if (MeshParent.IsNone() && SkeletonBone != 0)
		{
			return FString::Printf(TEXT("the mesh's root '%s' is not the skeleton's root '%s'"), *BoneName.ToString(),
				*SkeletonBones.GetBoneName(0).ToString());
		}
		if (SkeletonBone != INDEX_NONE && ParentName(SkeletonBones, SkeletonBone) != MeshParent)
		{
			return FString::Printf(TEXT("bone '%s' has parent '%s' in the mesh but '%s' in the skeleton"),
				*BoneName.ToString(), *MeshParent.ToString(), *ParentName(SkeletonBones, SkeletonBone).ToString());
		}
	}
	return FString();
}
} // namespace

bool USkeleton::MergeAllBonesToBoneTree(const USkeletalMesh* InSkelMesh, bool bShowProgress)
{
	(void)bShowProgress;
	if (!InSkelMesh || InSkelMesh->GetRefSkeleton().GetNum() == 0)
	{
		UE_LOG(LogAnimation, Warning, TEXT("Skeleton '%s': no mesh bones to merge"), *GetPathName());
		return false;
	}
	const FReferenceSkeleton& MeshBones = InSkelMesh->GetRefSkeleton();
	const FString Conflict = FindMergeConflict(ReferenceSkeleton, MeshBones);
	if (!Conflict.IsEmpty())
	{
		UE_LOG(LogAnimation, Warning, TEXT("Skeleton '%s' cannot take the bones of '%s': %s"), *GetPathName(),
			*InSkelMesh->GetPathName(), *Conflict);
		return false;
	}

	{
		FReferenceSkeletonModifier Modifier(ReferenceSkeleton, this);
		for (int32 MeshBone = 0; MeshBone < MeshBones.GetNum(); ++MeshBone)
		{
			const FMeshBoneInfo& MeshInfo = MeshBones.GetRefBoneInfo()[MeshBone];
			if (Modifier.FindBoneIndex(MeshInfo.Name) != INDEX_NONE)
			{
				continue;
			}
			// Parents come first in the mesh, so a new bone's parent is in the skeleton by now.
			FMeshBoneInfo Info = MeshInfo;
			const FName MeshParent = ParentName(MeshBones, MeshBone);
			Info.ParentIndex = MeshParent.IsNone() ? INDEX_NONE : Modifier.FindBoneIndex(MeshParent);
			Modifier.Add(Info, MeshBones.GetRefBonePose()[MeshBone]);
		}
	}
	BoneTree.SetNum(ReferenceSkeleton.GetNum());
	return true;
}

void USkeleton::SetPreviewMesh(USkeletalMesh* PreviewMesh, bool bMarkAsDirty)
{
	if (bMarkAsDirty)
	{
		Modify();
	}
	PreviewSkeletalMesh = PreviewMesh;
}

USkeletalMesh* USkeleton::GetPreviewMesh(bool bFindIfNotSet)
{
	checkf(!bFindIfNotSet, TEXT("The stand-in's skeletons do not search for a preview mesh"));
	// The preview mesh is a soft reference: a loaded skeleton loads it when it is asked for.
	return PreviewSkeletalMesh.LoadSynchronous();
}

USkeletalMesh* USkeleton::GetPreviewMesh() const
{
	return PreviewSkeletalMesh.Get();
}

void USkeleton::SetAdditionalPreviewSkeletalMeshes(UDataAsset* InPreviewCollectionAsset)
{
	Modify();
	AdditionalPreviewSkeletalMeshes = InPreviewCollectionAsset;
}

UDataAsset* USkeleton::GetAdditionalPreviewSkeletalMeshes() const
{
	return AdditionalPreviewSkeletalMeshes.Get();
}

void USkeleton::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	Super::SaveBulkBlobs(Writer);
	FBulkByteWriter Bones;
	UE::Engine::Private::WriteReferenceSkeleton(Bones, ReferenceSkeleton);
	Writer.Write(RefSkeletonBlob, Bones.GetBytes());
	TArray<uint8> Modes;
	for (const FBoneNode& Node : BoneTree)
	{
		Modes.Add(static_cast<uint8>(Node.TranslationRetargetingMode));
	}
	Writer.Write(BoneTreeBlob, Modes);
}

void USkeleton::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	TArray<uint8> BoneBytes;
	TArray<uint8> Modes;
	if (!Reader.Read(RefSkeletonBlob, BoneBytes))
	{
		return;
	}
	Reader.Read(BoneTreeBlob, Modes);
	FBulkByteReader BoneReader(BoneBytes);
	FReferenceSkeleton Loaded;
	FString Error;
	if (!UE::Engine::Private::ReadReferenceSkeleton(BoneReader, Loaded, Error) || !BoneReader.IsCompleteAndValid())
	{
		UE_LOG(LogAnimation, Warning, TEXT("Skeleton '%s': the saved bones are not loaded: %s"), *GetPathName(),
			Error.IsEmpty() ? TEXT("bytes left over") : *Error);
		return;
	}
	if (Modes.Num() != Loaded.GetNum())
	{
		UE_LOG(LogAnimation, Warning, TEXT("Skeleton '%s': %d saved bones but %d bone-tree nodes; bones not loaded"),
			*GetPathName(), Loaded.GetNum(), Modes.Num());
		return;
	}
	ReferenceSkeleton = MoveTemp(Loaded);
	BoneTree.SetNum(Modes.Num());
	for (int32 Bone = 0; Bone < Modes.Num(); ++Bone)
	{
		BoneTree[Bone].TranslationRetargetingMode = Modes[Bone] == EBoneTranslationRetargetingMode::Skeleton
			? EBoneTranslationRetargetingMode::Skeleton
			: EBoneTranslationRetargetingMode::Animation;
	}
}
