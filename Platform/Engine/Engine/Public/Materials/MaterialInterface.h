#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

// The base of materials and material instances.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UMaterialInterface : public UObject
{
	GENERATED_BODY()
};
