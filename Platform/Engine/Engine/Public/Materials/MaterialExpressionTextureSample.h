#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpressionTextureBase.h"
#include "MaterialExpressionTextureSample.generated.h"

// Samples its texture at the mesh's texture coordinates.
UCLASS(MinimalAPI)
class UMaterialExpressionTextureSample : public UMaterialExpressionTextureBase
{
	GENERATED_BODY()
};
