#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GeometryCache.generated.h"

// An asset of meshes that change from frame to frame.
UCLASS(BlueprintType, MinimalAPI)
class UGeometryCache : public UObject
{
	GENERATED_BODY()
};
