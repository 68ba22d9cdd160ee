#pragma once

#include "CoreMinimal.h"
#include "GroomAssetInterpolation.h"
#include "UObject/Object.h"
#include "GroomImportOptions.generated.h"

// The settings of a groom import. By default there are no interpolation settings: the importer
// needs one per hair group, so the caller fills them once the groups are known.
UCLASS(BlueprintType)
class HAIRSTRANDSEDITOR_API UGroomImportOptions : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Interpolation")
	TArray<FHairGroupsInterpolation> InterpolationSettings;
};
