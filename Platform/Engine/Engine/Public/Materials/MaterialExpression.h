#pragma once

#include "CoreMinimal.h"
#include "MaterialTypes.h"
#include "UObject/Object.h"
#include "MaterialExpression.generated.h"

// One node of a material's graph, at its place in the material editor.
UCLASS(Abstract, MinimalAPI)
class UMaterialExpression : public UObject
{
	GENERATED_BODY()

public:
#if WITH_EDITORONLY_DATA
	UPROPERTY()
	int32 MaterialExpressionEditorX = 0;

	UPROPERTY()
	int32 MaterialExpressionEditorY = 0;

	UPROPERTY(EditAnywhere, Category = "MaterialExpression")
	FString Desc;
#endif

	// The parameter the node exposes; None for a node that is not a parameter.
	virtual FName GetParameterName() const
	{
		return NAME_None;
	}
	// The exposed parameter's kind, default value and group; false for a node that is not a parameter.
	virtual bool GetParameterValue(FMaterialParameterMetadata& OutMeta) const
	{
		(void)OutMeta;
		return false;
	}
};
