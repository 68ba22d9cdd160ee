#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionTextureSample.h"
#include "MaterialExpressionTextureSampleParameter.generated.h"

// A texture parameter: the node's texture is the default, an instance may override it by name.
UCLASS(Abstract, MinimalAPI)
class UMaterialExpressionTextureSampleParameter : public UMaterialExpressionTextureSample
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionTextureSampleParameter")
	FName ParameterName;

#if WITH_EDITORONLY_DATA
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionTextureSampleParameter")
	FName Group;
#endif

	virtual FName GetParameterName() const override
	{
		return ParameterName;
	}
	virtual bool GetParameterValue(FMaterialParameterMetadata& OutMeta) const override
	{
		OutMeta.Value = FMaterialParameterValue(Texture.Get());
		OutMeta.Group = Group;
		return true;
	}
};
