/*
 * Holds a geometry cache's tracks and frame range; its duration is the longest track's, and its
 * mesh data at a time has one entry per non-null track that returns data for it.
 */
#include "GeometryCache.h"

void UGeometryCache::AddTrack(UGeometryCacheTrack* Track)
{
	checkf(Track != nullptr, TEXT("%s gets a null track"), *GetName());
	Tracks.Add(Track);
}

void UGeometryCache::SetFrameStartEnd(int32 InStartFrame, int32 InEndFrame)
{
	checkf(InStartFrame <= InEndFrame, TEXT("%s gets the frames %d to %d"), *GetName(), InStartFrame, InEndFrame);
	StartFrame = InStartFrame;
	EndFrame = InEndFrame;
}

float UGeometryCache::CalculateDuration() const
{
	float Duration = 0.0f;
	for (const UGeometryCacheTrack* Track : Tracks)
	{
		if (Track != nullptr)
		{
			Duration = FMath::Max(Duration, Track->GetDuration());
		}
	}
	return Duration;
}

void UGeometryCache::GetMeshDataAtTime(float Time, TArray<FGeometryCacheMeshData>& OutMeshDatas)
{
	OutMeshDatas.Empty();
	for (UGeometryCacheTrack* Track : Tracks)
	{
		FGeometryCacheMeshData MeshData;
		// So the output can be shorter than Tracks, and its entries need not line up with track
		// indices.
		if (Track != nullptr && Track->GetMeshDataAtTime(Time, MeshData))
		{
			OutMeshDatas.Add(MoveTemp(MeshData));
		}
	}
}
