#pragma once

#include "CoreMinimal.h"
#include "SkeletalMeshReductionSettings.generated.h"

// How far a skeletal mesh LOD may be reduced from its source. The stand-in reduces nothing; the
// settings are kept as the editor writes them.
USTRUCT()
struct FSkeletalMeshOptimizationSettings
{
	GENERATED_BODY()

	// Share of the source's triangles the LOD keeps (1 keeps all).
	UPROPERTY(EditAnywhere, Category = ReductionMethod)
	float NumOfTrianglesPercentage = 1.0f;

	// Share of the source's vertices the LOD keeps (1 keeps all).
	UPROPERTY(EditAnywhere, Category = ReductionMethod)
	float NumOfVertPercentage = 1.0f;

	// How far the reduced surface may move from the source, as a share of the mesh's size.
	UPROPERTY(EditAnywhere, Category = ReductionMethod)
	float MaxDeviationPercentage = 0.5f;
};
