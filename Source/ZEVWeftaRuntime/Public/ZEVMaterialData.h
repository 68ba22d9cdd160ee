// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "ZEVMaterialData.generated.h"

/** One material built from the link: the engine material and, for a Substance material, what rebuilds it. */
USTRUCT(BlueprintType)
struct ZEVWEFTARUNTIME_API FZEVMaterialData
{
	GENERATED_BODY()

	UPROPERTY()
	TObjectPtr<UMaterialInterface> Material;

	UPROPERTY()
	bool bIsSubstance = false;

	UPROPERTY()
	FString SubstanceFilePath;

	/** The preset as XML text; empty for none. */
	UPROPERTY()
	FString SubstancePreset;

	/** The tiling as ZEVRuntimeUtils::ToSubstanceUV gives it; identity by default. */
	UPROPERTY()
	FTransform3f SubstanceUVTransform;
};
