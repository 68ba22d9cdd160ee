/*
 * Declares a float parameter node that reports its default value, as a scalar, together with its
 * editor group.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionParameter.h"
#include "MaterialExpressionScalarParameter.generated.h"

// A float parameter.
UCLASS(MinimalAPI)
class UMaterialExpressionScalarParameter : public UMaterialExpressionParameter
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionScalarParameter")
	float DefaultValue = 0.0f;

	virtual bool GetParameterValue(FMaterialParameterMetadata& OutMeta) const override
	{
		// The float constructor sets Type to Scalar, so readers can tell this value from colours,
		// textures and switches.
		OutMeta.Value = FMaterialParameterValue(DefaultValue);
		OutMeta.Group = Group;
		return true;
	}
};
