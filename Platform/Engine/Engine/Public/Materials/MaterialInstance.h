#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "MaterialInstance.generated.h"

// A material that takes its graph from a parent and overrides parameters.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()
};
