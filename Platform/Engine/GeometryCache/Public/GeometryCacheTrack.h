#pragma once

#include "CoreMinimal.h"
#include "GeometryCacheMeshData.h"
#include "UObject/Object.h"
#include "GeometryCacheTrack.generated.h"

GEOMETRYCACHE_API DECLARE_LOG_CATEGORY_EXTERN(LogGeometryCache, Log, All);

// One animated mesh of a geometry cache: its samples over time and the transform samples that
// place it.
UCLASS(MinimalAPI)
class UGeometryCacheTrack : public UObject
{
	GENERATED_BODY()

public:
	// The mesh of the sample in effect at Time; false when the track has none.
	GEOMETRYCACHE_API virtual bool GetMeshDataAtTime(float Time, FGeometryCacheMeshData& OutMeshData);

	// The time of the track's last sample.
	float GetDuration() const { return Duration; }
	// One more than the largest material index the samples' batches use.
	uint32 GetNumMaterials() const { return NumMaterials; }

	// Replaces the transform samples; one time per matrix, in ascending order.
	GEOMETRYCACHE_API void SetMatrixSamples(const TArray<FMatrix>& Matrices, const TArray<float>& SampleTimes);
	const TArray<FMatrix>& GetMatrixSamples() const { return MatrixSamples; }
	const TArray<float>& GetMatrixSampleTimes() const { return MatrixSampleTimes; }

protected:
	UPROPERTY(VisibleAnywhere, Category = "GeometryCache")
	float Duration = 0.0f;

	UPROPERTY(VisibleAnywhere, Category = "GeometryCache")
	uint32 NumMaterials = 0;

	UPROPERTY()
	TArray<FMatrix> MatrixSamples;

	UPROPERTY()
	TArray<float> MatrixSampleTimes;
};
