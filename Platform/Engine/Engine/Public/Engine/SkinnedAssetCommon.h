#pragma once

#include "CoreMinimal.h"
#include "Engine/SkeletalMeshReductionSettings.h"
#include "PerPlatformProperties.h"
#include "UObject/ObjectPtr.h"
#include "SkinnedAssetCommon.generated.h"

class UMaterialInterface;

// One material slot of a skinned asset. Sections refer to slots by index.
USTRUCT(BlueprintType)
struct FSkeletalMaterial
{
	GENERATED_BODY()

	FSkeletalMaterial() = default;
	FSkeletalMaterial(UMaterialInterface* InMaterialInterface, FName InMaterialSlotName = NAME_None,
		FName InImportedMaterialSlotName = NAME_None)
		: MaterialInterface(InMaterialInterface)
		, MaterialSlotName(InMaterialSlotName)
		, ImportedMaterialSlotName(InImportedMaterialSlotName)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = SkeletalMesh)
	TObjectPtr<UMaterialInterface> MaterialInterface;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = SkeletalMesh)
	FName MaterialSlotName;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = SkeletalMesh)
	FName ImportedMaterialSlotName;
};

// The settings of one level of detail of a skinned asset.
USTRUCT()
struct FSkeletalMeshLODInfo
{
	GENERATED_BODY()

	// The share of the screen's height from which on this LOD is drawn.
	UPROPERTY(EditAnywhere, Category = SkeletalMeshLODInfo)
	FPerPlatformFloat ScreenSize = 1.0f;

	// How far past ScreenSize the view must move before the LOD switches back, against flicker.
	UPROPERTY(EditAnywhere, Category = SkeletalMeshLODInfo)
	float LODHysteresis = 0.0f;

	// Per section of the LOD, the material slot used instead of the section's own (INDEX_NONE
	// keeps it). Empty keeps every section's own.
	UPROPERTY(EditAnywhere, Category = SkeletalMeshLODInfo)
	TArray<int32> LODMaterialMap;

	UPROPERTY(EditAnywhere, Category = ReductionSettings)
	FSkeletalMeshOptimizationSettings ReductionSettings;
};
