#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StreamableRenderAsset.generated.h"

// An asset whose render data can be streamed: the base of textures and meshes.
UCLASS(Abstract, MinimalAPI)
class UStreamableRenderAsset : public UObject
{
	GENERATED_BODY()
};
