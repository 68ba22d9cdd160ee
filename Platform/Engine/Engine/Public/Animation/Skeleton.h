#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Skeleton.generated.h"

// The bone hierarchy that skeletal meshes and animations share.
UCLASS(MinimalAPI, BlueprintType)
class USkeleton : public UObject
{
	GENERATED_BODY()
};
