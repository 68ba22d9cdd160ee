// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "PreviewCollectionInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "PreviewMeshCollection.generated.h"

class USkeletalMesh;
class USkeleton;

// One mesh of a preview mesh collection.
USTRUCT()
struct FPreviewMeshCollectionEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Skeletal Mesh")
	TSoftObjectPtr<USkeletalMesh> SkeletalMesh;
};

// The meshes an animation editor shows together with the preview mesh of a skeleton.
UCLASS(MinimalAPI)
class UPreviewMeshCollection : public UDataAsset, public IPreviewCollectionInterface
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = Skeleton)
	TObjectPtr<USkeleton> Skeleton;

	UPROPERTY(EditAnywhere, Category = "Skeletal Meshes")
	TArray<FPreviewMeshCollectionEntry> SkeletalMeshes;

	ENGINE_API void GetPreviewSkeletalMeshes(TArray<USkeletalMesh*>& OutList) const override;
};
