#pragma once

#include "CoreMinimal.h"
#include "Engine/StreamableRenderAsset.h"
#include "Texture.generated.h"

// The base of every texture asset.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UTexture : public UStreamableRenderAsset
{
	GENERATED_BODY()
};
