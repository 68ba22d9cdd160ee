#pragma once

#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "Skeleton.generated.h"

class UDataAsset;
class USkeletalMesh;

// How an animation's bone translation is carried over to a skeleton of other proportions.
namespace EBoneTranslationRetargetingMode
{
enum Type : uint8
{
	Animation,
	Skeleton,
};
}

// A skeleton's settings for one of its bones.
struct FBoneNode
{
	EBoneTranslationRetargetingMode::Type TranslationRetargetingMode = EBoneTranslationRetargetingMode::Animation;
};

// The bone hierarchy that skeletal meshes and animations share: a reference skeleton that meshes
// merge their bones into, and one bone-tree node per bone. The reference skeleton and the bone
// tree are bulk data: saved beside the reflected properties and duplicated as saved.
UCLASS(MinimalAPI, BlueprintType)
class USkeleton : public UObject
{
	GENERATED_BODY()

public:
	ENGINE_API virtual void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	// A saved hierarchy that cannot be trusted is not loaded and a warning says so.
	ENGINE_API virtual void LoadBulkBlobs(const FBulkBlobReader& Reader) override;

	const FReferenceSkeleton& GetReferenceSkeleton() const { return ReferenceSkeleton; }
	// The stand-in's view of the bone tree for tests: one node per bone once merged.
	int32 GetBoneTreeNum() const { return BoneTree.Num(); }

	// Adds the mesh's bones that the skeleton lacks. An empty skeleton takes the mesh's whole
	// hierarchy with its reference pose. Otherwise the mesh must fit: its root is the skeleton's
	// root, and every bone the skeleton has keeps the same parent; a new bone joins below its
	// parent. A mesh that does not fit (or has no bones) changes nothing and gives false.
	ENGINE_API bool MergeAllBonesToBoneTree(const USkeletalMesh* InSkelMesh, bool bShowProgress = true);

	// The mesh the skeleton is shown with in the editor.
	ENGINE_API void SetPreviewMesh(USkeletalMesh* PreviewMesh, bool bMarkAsDirty = true);
	// Loads the mesh when it is not in memory. The stand-in does not search the asset registry
	// for a mesh, so bFindIfNotSet must be false.
	ENGINE_API USkeletalMesh* GetPreviewMesh(bool bFindIfNotSet = false);
	// Only a mesh already in memory; null for one not loaded yet.
	ENGINE_API USkeletalMesh* GetPreviewMesh() const;

	// The meshes the animation editor shows beside the preview mesh: a data asset that lists them
	// through IPreviewCollectionInterface (a preview mesh collection). Null when there is none.
	ENGINE_API void SetAdditionalPreviewSkeletalMeshes(UDataAsset* InPreviewCollectionAsset);
	ENGINE_API UDataAsset* GetAdditionalPreviewSkeletalMeshes() const;

private:
#if WITH_EDITORONLY_DATA
	UPROPERTY(EditAnywhere, Category = Skeleton)
	TSoftObjectPtr<USkeletalMesh> PreviewSkeletalMesh;

	UPROPERTY(EditAnywhere, Category = Skeleton)
	TSoftObjectPtr<UDataAsset> AdditionalPreviewSkeletalMeshes;
#endif

	FReferenceSkeleton ReferenceSkeleton;
	TArray<FBoneNode> BoneTree;
};
