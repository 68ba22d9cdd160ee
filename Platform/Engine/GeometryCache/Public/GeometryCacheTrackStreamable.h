#pragma once

#include "CoreMinimal.h"
#include "GeometryCacheCodecBase.h"
#include "GeometryCacheTrack.h"
#include "UObject/ObjectPtr.h"
#include "GeometryCacheTrackStreamable.generated.h"

// What a streamable track knows of one sample without decoding it.
USTRUCT()
struct FGeometryCacheTrackStreamableSampleInfo
{
	GENERATED_BODY()

	UPROPERTY()
	float SampleTime = 0.0f;

	UPROPERTY()
	FBox3f BoundingBox = FBox3f(ForceInit);

	UPROPERTY()
	int32 NumVertices = 0;

	UPROPERTY()
	int32 NumIndices = 0;
};

// A track whose samples are kept encoded by its codec and decoded on request. Samples are added
// between BeginCoding and EndCoding, in ascending time; the encoded samples are saved as the
// package's bulk data.
UCLASS(MinimalAPI)
class UGeometryCacheTrackStreamable : public UGeometryCacheTrack
{
	GENERATED_BODY()

public:
	// Starts coding with the codec, dropping any samples from before. The stand-in never reorders
	// vertices or indices, so a single optimisation pass is all it offers either way; motion
	// vectors and index buffer optimisation are not supported.
	GEOMETRYCACHE_API void BeginCoding(UGeometryCacheCodecBase* InCodec, bool bForceSingleOptimization,
		bool bCalculateMotionVectors, bool bOptimizeIndexBuffers);
	// Encodes a sample at SampleTime (seconds, later than the previous sample's). A sample of the
	// same topology as the previous one must have its vertex and index counts; when its texture
	// coordinates, indices and batches are also those of the last sample that stored them, it is
	// stored without them.
	GEOMETRYCACHE_API void AddMeshSample(
		const FGeometryCacheMeshData& MeshData, const float SampleTime, bool bSameTopologyAsPrevious);
	// Ends coding: the duration and the material count follow from the samples. False when no
	// sample was added.
	GEOMETRYCACHE_API bool EndCoding();

	// The sample in effect at Time is the last one whose time is not after it; before the first
	// sample it is the first. Samples are not blended.
	GEOMETRYCACHE_API bool GetMeshDataAtTime(float Time, FGeometryCacheMeshData& OutMeshData) override;
	// INDEX_NONE without samples.
	GEOMETRYCACHE_API int32 FindSampleIndexFromTime(float Time) const;

	int32 GetNumSamples() const { return SampleInfos.Num(); }
	const FGeometryCacheTrackStreamableSampleInfo& GetSampleInfo(int32 SampleIndex) const
	{
		return SampleInfos[SampleIndex];
	}
	UGeometryCacheCodecBase* GetCodec() const { return Codec; }

	GEOMETRYCACHE_API void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	GEOMETRYCACHE_API void LoadBulkBlobs(const FBulkBlobReader& Reader) override;

private:
	UPROPERTY()
	TObjectPtr<UGeometryCacheCodecBase> Codec;

	UPROPERTY()
	TArray<FGeometryCacheTrackStreamableSampleInfo> SampleInfos;

	// One encoded sample per entry of SampleInfos.
	TArray<TArray<uint8>> EncodedSamples;
	// While coding: the texture coordinates, indices, batches and vertex info of the last sample
	// that stored them, which later samples of the same topology leave out.
	FGeometryCacheMeshData KeyTopology;
	bool bCoding = false;

	bool SharesKeyTopology(const FGeometryCacheMeshData& MeshData) const;
};
