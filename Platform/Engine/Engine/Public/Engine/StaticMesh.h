#pragma once

#include "CoreMinimal.h"
#include "Engine/StreamableRenderAsset.h"
#include "StaticMesh.generated.h"

// A mesh asset without skinning.
UCLASS(MinimalAPI, BlueprintType)
class UStaticMesh : public UStreamableRenderAsset
{
	GENERATED_BODY()
};
