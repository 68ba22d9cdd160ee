#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"
#include "MaterialExpressionParameter.generated.h"

// A node whose value a material instance may override by the parameter's name.
UCLASS(Abstract, MinimalAPI)
class UMaterialExpressionParameter : public UMaterialExpression
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionParameter")
	FName ParameterName;

#if WITH_EDITORONLY_DATA
	// The group the material editor lists the parameter under.
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionParameter")
	FName Group;
#endif

	virtual FName GetParameterName() const override
	{
		return ParameterName;
	}
};
