/*
 * A bone hierarchy kept twice: a raw copy that Add appends to after checking each bone, and a
 * final copy that the lookups read. RebuildFromRaw copies raw into final wholesale. Empty,
 * RebuildRefSkeleton and the modifier's destructor call it, but Add does not. Bones added through
 * a modifier therefore become visible to FindBoneIndex, GetBoneName and GetParentIndex only when
 * the modifier goes out of scope.
 */
#include "ReferenceSkeleton.h"

namespace
{
// Returns INDEX_NONE for a name that is not in the map.
int32 FindInMap(const TMap<FName, int32>& NameToIndex, const FName& BoneName)
{
	const int32* Found = NameToIndex.Find(BoneName);
	return Found ? *Found : INDEX_NONE;
}
} // namespace

int32 FReferenceSkeleton::FindBoneIndex(const FName& BoneName) const
{
	return FindInMap(FinalNameToIndexMap, BoneName);
}

int32 FReferenceSkeleton::FindRawBoneIndex(const FName& BoneName) const
{
	return FindInMap(RawNameToIndexMap, BoneName);
}

FName FReferenceSkeleton::GetBoneName(int32 BoneIndex) const
{
	// Reads the final arrays, so a bone added since the last rebuild cannot be reached here.
	checkf(IsValidIndex(BoneIndex), TEXT("Bone %d of a reference skeleton of %d bones"), BoneIndex, GetNum());
	return FinalRefBoneInfo[BoneIndex].Name;
}

int32 FReferenceSkeleton::GetParentIndex(int32 BoneIndex) const
{
	checkf(IsValidIndex(BoneIndex), TEXT("Bone %d of a reference skeleton of %d bones"), BoneIndex, GetNum());
	return FinalRefBoneInfo[BoneIndex].ParentIndex;
}

void FReferenceSkeleton::Empty(int32 Size)
{
	// Size is only a capacity hint for the raw arrays; the rebuild then copies the now-empty raw
	// data into the final copy.
	RawRefBoneInfo.Empty(Size);
	RawRefBonePose.Empty(Size);
	RawNameToIndexMap.Empty();
	RebuildFromRaw();
}

void FReferenceSkeleton::Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose, bool bAllowMultipleRoots)
{
	// The new bone's index is the current raw count, so bones are numbered in insertion order.
	const int32 BoneIndex = RawRefBoneInfo.Num();
	checkf(!BoneInfo.Name.IsNone(), TEXT("Bone %d of the reference skeleton has no name"), BoneIndex);
	// Names must be unique across the raw list; the second FindRawBoneIndex call only formats the
	// message.
	checkf(FindRawBoneIndex(BoneInfo.Name) == INDEX_NONE,
		TEXT("Bone '%s' is already in the reference skeleton (bone %d); bone names must be unique"),
		*BoneInfo.Name.ToString(), FindRawBoneIndex(BoneInfo.Name));
	// Only bone 0 may be a root unless bAllowMultipleRoots is set. Every other bone needs a parent
	// strictly before it, so parents always precede their children and the hierarchy cannot form a
	// cycle.
	if (BoneInfo.ParentIndex == INDEX_NONE)
	{
		checkf(BoneIndex == 0 || bAllowMultipleRoots,
			TEXT("Bone '%s' (%d) is a second root; only the first bone may be a root"), *BoneInfo.Name.ToString(),
			BoneIndex);
	}
	else
	{
		checkf(BoneInfo.ParentIndex >= 0 && BoneInfo.ParentIndex < BoneIndex,
			TEXT("Bone '%s' (%d) has parent %d, which does not come before it"), *BoneInfo.Name.ToString(), BoneIndex,
			BoneInfo.ParentIndex);
	}
	// The three raw containers grow together, keeping BoneIndex aligned across info, pose and map.
	RawRefBoneInfo.Add(BoneInfo);
	RawRefBonePose.Add(BonePose);
	RawNameToIndexMap.Add(BoneInfo.Name, BoneIndex);
}

// Both arguments are ignored; this is the same full copy as RebuildFromRaw.
void FReferenceSkeleton::RebuildRefSkeleton(const USkeleton* /*Skeleton*/, bool /*bRebuildNameMap*/)
{
	RebuildFromRaw();
}

void FReferenceSkeleton::RebuildFromRaw()
{
	// Overwrites the final data entirely, so anything set only on the final copy is lost.
	FinalRefBoneInfo = RawRefBoneInfo;
	FinalRefBonePose = RawRefBonePose;
	FinalNameToIndexMap = RawNameToIndexMap;
}

FReferenceSkeletonModifier::FReferenceSkeletonModifier(FReferenceSkeleton& InRefSkel, const USkeleton* InSkeleton)
	: RefSkeleton(InRefSkel)
	, Skeleton(InSkeleton)
{
}

FReferenceSkeletonModifier::~FReferenceSkeletonModifier()
{
	(void)Skeleton;
	// Publishes every bone added through this modifier in a single copy.
	RefSkeleton.RebuildFromRaw();
}

void FReferenceSkeletonModifier::Add(
	const FMeshBoneInfo& BoneInfo, const FTransform& BonePose, bool bAllowMultipleRoots)
{
	RefSkeleton.Add(BoneInfo, BonePose, bAllowMultipleRoots);
}
