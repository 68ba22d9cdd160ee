/*
 * Declares a colour parameter node that reports its default value, as a vector, together with its
 * editor group.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionParameter.h"
#include "MaterialExpressionVectorParameter.generated.h"

// A colour (four floats) parameter.
UCLASS(MinimalAPI)
class UMaterialExpressionVectorParameter : public UMaterialExpressionParameter
{
	GENERATED_BODY()

public:
	// Opaque black by default: alpha is 1, unlike the all-zero colour of an unset
	// FMaterialParameterValue.
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionVectorParameter")
	FLinearColor DefaultValue = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);

	virtual bool GetParameterValue(FMaterialParameterMetadata& OutMeta) const override
	{
		OutMeta.Value = FMaterialParameterValue(DefaultValue);
		OutMeta.Group = Group;
		return true;
	}
};
