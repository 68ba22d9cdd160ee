/*
 * Gives the base track its behaviour: it holds no mesh samples of its own, so reading one fails a
 * check, and it keeps transform samples after checking their times.
 */
#include "GeometryCacheTrack.h"

DEFINE_LOG_CATEGORY(LogGeometryCache);

bool UGeometryCacheTrack::GetMeshDataAtTime(float, FGeometryCacheMeshData&)
{
	checkf(false, TEXT("%s has no samples of its own: only streamable tracks are supported"), *GetName());
	return false;
}

void UGeometryCacheTrack::SetMatrixSamples(const TArray<FMatrix>& Matrices, const TArray<float>& SampleTimes)
{
	checkf(Matrices.Num() == SampleTimes.Num(), TEXT("%s gets %d matrix samples with %d times"), *GetName(),
		Matrices.Num(), SampleTimes.Num());
	// Equal neighbouring times pass and only a decrease fails, so times 0, 1, 1, 2 are accepted.
	for (int32 Index = 1; Index < SampleTimes.Num(); ++Index)
	{
		checkf(SampleTimes[Index - 1] <= SampleTimes[Index],
			TEXT("The matrix sample times of %s are not in ascending order"), *GetName());
	}
	MatrixSamples = Matrices;
	MatrixSampleTimes = SampleTimes;
}
