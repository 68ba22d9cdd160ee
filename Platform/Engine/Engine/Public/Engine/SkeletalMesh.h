#pragma once

#include "CoreMinimal.h"
#include "Engine/SkinnedAsset.h"
#include "SkeletalMesh.generated.h"

// A mesh asset skinned to a skeleton.
UCLASS(MinimalAPI, BlueprintType)
class USkeletalMesh : public USkinnedAsset
{
	GENERATED_BODY()
};
