// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/Texture2D.h"
#include "ZEVMaterialData.h"
#include "ZEVSkeletalMeshData.generated.h"

/** A received object with a skeleton: the skeletal mesh, its own skeleton, materials and textures. */
USTRUCT(BlueprintType)
struct ZEVWEFTARUNTIME_API FZEVSkeletalMeshData
{
	GENERATED_BODY()

	UPROPERTY()
	FString Name;

	/** In the order of the mesh's material indices. */
	UPROPERTY()
	TArray<FZEVMaterialData> Materials;

	/** Image key of the link to the texture made from that image. */
	UPROPERTY()
	TMap<uint32, TObjectPtr<UTexture2D>> Textures;

	UPROPERTY()
	TObjectPtr<USkeletalMesh> SkeletalMesh;

	UPROPERTY()
	TObjectPtr<USkeleton> Skeleton;
};
