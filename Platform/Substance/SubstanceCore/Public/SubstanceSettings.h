#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SubstanceSettings.generated.h"

// The plug-in's settings; its class default object holds the values in effect.
UCLASS(Config = Engine)
class SUBSTANCECORE_API USubstanceSettings : public UObject
{
	GENERATED_BODY()

public:
	// Default output width and height of new graph instances, as log2 values (8 = 256 pixels).
	UPROPERTY(Config, EditAnywhere, Category = "Output")
	uint8 DefaultOutputWidth = 8;

	UPROPERTY(Config, EditAnywhere, Category = "Output")
	uint8 DefaultOutputHeight = 8;
};
