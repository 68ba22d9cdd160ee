#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionParameter.h"
#include "MaterialExpressionStaticBoolParameter.generated.h"

// A bool parameter fixed when the material is compiled: each value makes its own shader permutation.
UCLASS(MinimalAPI)
class UMaterialExpressionStaticBoolParameter : public UMaterialExpressionParameter
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionStaticBoolParameter")
	uint32 DefaultValue : 1;

	UMaterialExpressionStaticBoolParameter()
		: DefaultValue(false)
	{
	}

	virtual bool GetParameterValue(FMaterialParameterMetadata& OutMeta) const override
	{
		OutMeta.Value = FMaterialParameterValue(static_cast<bool>(DefaultValue));
		OutMeta.Group = Group;
		return true;
	}
};
