// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "Engine/Texture2D.h"
#include "GroomAsset.h"
#include "ZEVMaterialData.h"
#include "ZEVDynamicMeshData.generated.h"

/** A received object without skeleton, as the preview shows it: a dynamic mesh with its materials, textures and fur. */
USTRUCT(BlueprintType)
struct ZEVWEFTARUNTIME_API FZEVDynamicMeshData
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

	TSharedPtr<UE::Geometry::FDynamicMesh3> DynamicMesh;

	UPROPERTY()
	TArray<TObjectPtr<UGroomAsset>> Grooms;
};
