#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceDynamic.generated.h"

// A material instance made and changed while the editor or game runs; never saved.
UCLASS(MinimalAPI, BlueprintType)
class UMaterialInstanceDynamic : public UMaterialInstance
{
	GENERATED_BODY()

public:
	// A transient instance of ParentMaterial inside InOuter (the transient package when null).
	ENGINE_API static UMaterialInstanceDynamic* Create(
		UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name = NAME_None);

	ENGINE_API void SetScalarParameterValue(FName ParameterName, float Value);
	ENGINE_API void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
	ENGINE_API void SetTextureParameterValue(FName ParameterName, UTexture* Value);
};
