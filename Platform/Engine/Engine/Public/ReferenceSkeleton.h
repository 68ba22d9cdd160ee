#pragma once

#include "CoreMinimal.h"

class USkeleton;

// One bone of a reference skeleton.
struct FMeshBoneInfo
{
	FName Name;
	// INDEX_NONE for the root; else the index of a bone that comes earlier.
	int32 ParentIndex = INDEX_NONE;
#if WITH_EDITORONLY_DATA
	// The name the bone is written under when the mesh is exported.
	FString ExportName;
#endif

	FMeshBoneInfo() = default;
	FMeshBoneInfo(const FName& InName, const FString& InExportName, int32 InParentIndex)
		: Name(InName)
		, ParentIndex(InParentIndex)
#if WITH_EDITORONLY_DATA
		, ExportName(InExportName)
#endif
	{
	}
};

// The bones of a skeletal mesh or skeleton with their reference pose (each bone's transform
// relative to its parent). Bones are added only through an FReferenceSkeletonModifier; what the
// readers below see is rebuilt from the added ("raw") bones when the modifier ends.
class FReferenceSkeleton
{
public:
	int32 GetNum() const { return FinalRefBoneInfo.Num(); }
	int32 GetRawBoneNum() const { return RawRefBoneInfo.Num(); }
	const TArray<FMeshBoneInfo>& GetRefBoneInfo() const { return FinalRefBoneInfo; }
	const TArray<FTransform>& GetRefBonePose() const { return FinalRefBonePose; }
	const TArray<FMeshBoneInfo>& GetRawRefBoneInfo() const { return RawRefBoneInfo; }
	const TArray<FTransform>& GetRawRefBonePose() const { return RawRefBonePose; }
	bool IsValidIndex(int32 BoneIndex) const { return FinalRefBoneInfo.IsValidIndex(BoneIndex); }

	// INDEX_NONE when no bone has that name (names compare without regard to case).
	ENGINE_API int32 FindBoneIndex(const FName& BoneName) const;
	ENGINE_API int32 FindRawBoneIndex(const FName& BoneName) const;
	ENGINE_API FName GetBoneName(int32 BoneIndex) const;
	ENGINE_API int32 GetParentIndex(int32 BoneIndex) const;

	// Removes every bone.
	ENGINE_API void Empty(int32 Size = 0);

	// Rebuilds what the readers see from the raw bones and the skeleton's virtual bones. The
	// stand-in's skeletons have no virtual bones, so the readers see the raw bones; the name map
	// is always rebuilt with them.
	ENGINE_API void RebuildRefSkeleton(const USkeleton* Skeleton, bool bRebuildNameMap);

private:
	friend class FReferenceSkeletonModifier;

	void Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose, bool bAllowMultipleRoots);
	void RebuildFromRaw();

	TArray<FMeshBoneInfo> RawRefBoneInfo;
	TArray<FTransform> RawRefBonePose;
	TMap<FName, int32> RawNameToIndexMap;

	TArray<FMeshBoneInfo> FinalRefBoneInfo;
	TArray<FTransform> FinalRefBonePose;
	TMap<FName, int32> FinalNameToIndexMap;
};

// Adds bones to a reference skeleton, which is rebuilt when the modifier goes out of scope. The
// skeleton may be null; the stand-in's skeletons add nothing of their own to a mesh's bones.
class FReferenceSkeletonModifier
{
public:
	ENGINE_API FReferenceSkeletonModifier(FReferenceSkeleton& InRefSkel, const USkeleton* InSkeleton);
	ENGINE_API ~FReferenceSkeletonModifier();
	FReferenceSkeletonModifier(const FReferenceSkeletonModifier&) = delete;
	FReferenceSkeletonModifier& operator=(const FReferenceSkeletonModifier&) = delete;

	// Appends a bone. Its name must be new to the skeleton and its parent must come before it
	// (only the first bone may be a root unless bAllowMultipleRoots); anything else stops the
	// engine, as a broken hierarchy would corrupt every pose computed from it.
	ENGINE_API void Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose, bool bAllowMultipleRoots = false);
	// Among the bones added so far, this one included.
	int32 FindBoneIndex(const FName& BoneName) const { return RefSkeleton.FindRawBoneIndex(BoneName); }
	const FReferenceSkeleton& GetReferenceSkeleton() const { return RefSkeleton; }

private:
	FReferenceSkeleton& RefSkeleton;
	const USkeleton* Skeleton;
};
