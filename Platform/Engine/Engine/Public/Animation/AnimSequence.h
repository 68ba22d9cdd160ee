#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimSequence.generated.h"

// A sequence of bone poses over time for one skeleton.
UCLASS(MinimalAPI, BlueprintType)
class UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()
};
