#pragma once

#include "CoreMinimal.h"
#include "Engine/StreamableRenderAsset.h"
#include "SkinnedAsset.generated.h"

// The base of assets skinned to a skeleton.
UCLASS(Abstract, MinimalAPI)
class USkinnedAsset : public UStreamableRenderAsset
{
	GENERATED_BODY()
};
