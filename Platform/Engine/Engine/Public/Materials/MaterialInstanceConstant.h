/*
 * Declares a saved material instance's setters, which are compiled only in editor builds
 * (WITH_EDITOR), so game builds cannot change its values through them. Each setter names its
 * parameter by FMaterialParameterInfo, unlike the FName setters of the dynamic instance.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceConstant.generated.h"

// A material instance whose parameters are set in the editor and saved with it.
UCLASS(MinimalAPI, BlueprintType)
class UMaterialInstanceConstant : public UMaterialInstance
{
	GENERATED_BODY()

public:
#if WITH_EDITOR
	ENGINE_API void SetParentEditorOnly(UMaterialInterface* NewParent, bool RecacheShader = true);
	ENGINE_API void SetScalarParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, float Value);
	ENGINE_API void SetVectorParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, FLinearColor Value);
	ENGINE_API void SetTextureParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, UTexture* Value);
	// Static switches have a setter only here; the dynamic instance offers none.
	ENGINE_API void SetStaticSwitchParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, bool Value);
#endif
};
