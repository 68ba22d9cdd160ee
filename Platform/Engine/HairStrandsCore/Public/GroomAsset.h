#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GroomAsset.generated.h"

// A groom: hair strands with their groups and rendering settings. Only the
// class exists so far; its content comes with the code that builds grooms.
UCLASS(BlueprintType)
class HAIRSTRANDSCORE_API UGroomAsset : public UObject
{
	GENERATED_BODY()
};
