#pragma once

#include "CoreMinimal.h"
#include "GeometryCacheMeshData.h"
#include "GeometryCacheTrack.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "GeometryCache.generated.h"

// An asset of meshes that change from frame to frame: tracks of mesh samples over time, the
// materials their batches index, and the frame range it plays.
UCLASS(BlueprintType, MinimalAPI)
class UGeometryCache : public UObject
{
	GENERATED_BODY()

public:
	GEOMETRYCACHE_API void AddTrack(UGeometryCacheTrack* Track);
	// The frames played, both included.
	GEOMETRYCACHE_API void SetFrameStartEnd(int32 InStartFrame, int32 InEndFrame);
	int32 GetStartFrame() const { return StartFrame; }
	int32 GetEndFrame() const { return EndFrame; }
	// The longest duration of the tracks; 0 without tracks.
	GEOMETRYCACHE_API float CalculateDuration() const;
	// Replaces OutMeshDatas by the mesh of each track at Time, in track order; a track without
	// samples gives no entry.
	GEOMETRYCACHE_API void GetMeshDataAtTime(float Time, TArray<FGeometryCacheMeshData>& OutMeshDatas);

	// The slots the tracks' batches index.
	UPROPERTY(EditAnywhere, Category = "Materials")
	TArray<TObjectPtr<UMaterialInterface>> Materials;

	UPROPERTY(VisibleAnywhere, Category = "GeometryCache")
	TArray<TObjectPtr<UGeometryCacheTrack>> Tracks;

protected:
	UPROPERTY(VisibleAnywhere, Category = "GeometryCache")
	int32 StartFrame = 0;

	UPROPERTY(VisibleAnywhere, Category = "GeometryCache")
	int32 EndFrame = 0;
};
