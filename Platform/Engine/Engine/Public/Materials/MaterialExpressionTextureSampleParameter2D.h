/*
 * Declares a concrete 2D texture parameter node that adds nothing to its abstract parent's name,
 * group, texture and value reporting.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionTextureSampleParameter.h"
#include "MaterialExpressionTextureSampleParameter2D.generated.h"

// A 2D texture parameter.
UCLASS(MinimalAPI)
class UMaterialExpressionTextureSampleParameter2D : public UMaterialExpressionTextureSampleParameter
{
	GENERATED_BODY()
};
