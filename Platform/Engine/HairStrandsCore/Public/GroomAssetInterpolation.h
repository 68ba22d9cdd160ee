#pragma once

#include "CoreMinimal.h"
#include "GroomAssetInterpolation.generated.h"

// How a hair group's guides are chosen from its strands. The stand-in makes no guides; it keeps
// the settings so that their number per group can be checked.
USTRUCT(BlueprintType)
struct FHairDecimationSettings
{
	GENERATED_BODY()

	/** The share of curves kept as guides. */
	UPROPERTY(EditAnywhere, Category = "Decimation")
	float CurveDecimation = 1.0f;

	/** The share of each guide's points kept. */
	UPROPERTY(EditAnywhere, Category = "Decimation")
	float VertexDecimation = 1.0f;
};

USTRUCT(BlueprintType)
struct FHairGroupsInterpolation
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Interpolation")
	FHairDecimationSettings DecimationSettings;
};
