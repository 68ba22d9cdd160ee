#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

// A material asset.
UCLASS(MinimalAPI, BlueprintType)
class UMaterial : public UMaterialInterface
{
	GENERATED_BODY()
};
