/*
 * Codes a streamable track's samples and reads them back. BeginCoding resets the track,
 * AddMeshSample hands each mesh to the codec and records its time, bounds and counts, and
 * EndCoding derives the duration. KeyTopology carries the topology of the last key sample from one
 * AddMeshSample call to the next. Reading finds the sample by a binary search over the times and,
 * for a sample that is not a key, decodes the nearest earlier key first. The encoded samples are
 * saved as one named bulk blob per sample.
 */
#include "GeometryCacheTrackStreamable.h"

#include "UObject/BulkBlobs.h"

#include <cstring>

namespace
{
// Blobs are named by sample position, so saving and loading must number samples alike: sample 3 is
// stored as Sample3.
FString SampleBlobName(int32 SampleIndex)
{
	return FString::Printf(TEXT("Sample%d"), SampleIndex);
}

template <typename T>
bool AreSameBytes(const TArray<T>& A, const TArray<T>& B)
{
	static_assert(std::is_trivially_copyable_v<T>);
	// Compares raw bytes, so floats such as -0 and +0 count as different; two empty arrays are
	// equal without calling memcmp.
	return A.Num() == B.Num() && (A.Num() == 0 || std::memcmp(A.GetData(), B.GetData(), A.Num() * sizeof(T)) == 0);
}
}

bool UGeometryCacheTrackStreamable::SharesKeyTopology(const FGeometryCacheMeshData& MeshData) const
{
	const FGeometryCacheVertexInfo& Info = MeshData.VertexInfo;
	const FGeometryCacheVertexInfo& KeyInfo = KeyTopology.VertexInfo;
	// Of the vertex info only bHasUV0 is compared, and the texture coordinates count only when the
	// sample carries them.
	return Info.bHasUV0 == KeyInfo.bHasUV0 &&
		(!Info.bHasUV0 || AreSameBytes(MeshData.TextureCoordinates, KeyTopology.TextureCoordinates)) &&
		AreSameBytes(MeshData.Indices, KeyTopology.Indices) &&
		AreSameBytes(MeshData.BatchesInfo, KeyTopology.BatchesInfo);
}

void UGeometryCacheTrackStreamable::BeginCoding(UGeometryCacheCodecBase* InCodec, bool bForceSingleOptimization,
	bool bCalculateMotionVectors, bool bOptimizeIndexBuffers)
{
	(void)bForceSingleOptimization;
	checkf(InCodec != nullptr, TEXT("%s begins coding without a codec"), *GetName());
	checkf(!bCoding, TEXT("%s begins coding twice"), *GetName());
	checkf(!bCalculateMotionVectors, TEXT("Motion vectors of geometry cache tracks are not supported"));
	checkf(!bOptimizeIndexBuffers, TEXT("Index buffer optimisation of geometry cache tracks is not supported"));
	Codec = InCodec;
	// Clears what an earlier coding left, so coding again starts from no samples.
	SampleInfos.Empty();
	EncodedSamples.Empty();
	KeyTopology.Empty();
	NumMaterials = 0;
	Duration = 0.0f;
	bCoding = true;
}

void UGeometryCacheTrackStreamable::AddMeshSample(
	const FGeometryCacheMeshData& MeshData, const float SampleTime, bool bSameTopologyAsPrevious)
{
	checkf(bCoding, TEXT("%s adds a sample outside BeginCoding and EndCoding"), *GetName());
	// The ordering checks need a previous sample, so the first sample skips them.
	if (SampleInfos.Num() > 0)
	{
		const FGeometryCacheTrackStreamableSampleInfo& Previous = SampleInfos.Last();
		// Times must strictly increase, so two samples at one time fail; the binary search in
		// FindSampleIndexFromTime depends on this order.
		checkf(SampleTime > Previous.SampleTime, TEXT("%s adds a sample at %g after one at %g"), *GetName(), SampleTime,
			Previous.SampleTime);
		checkf(!bSameTopologyAsPrevious ||
				(MeshData.Positions.Num() == Previous.NumVertices && MeshData.Indices.Num() == Previous.NumIndices),
			TEXT("%s adds a sample of %d vertices and %d indices as the topology of one of %d and %d"), *GetName(),
			MeshData.Positions.Num(), MeshData.Indices.Num(), Previous.NumVertices, Previous.NumIndices);
	}

	// An animation's frames mostly move their vertices only: their topology is stored once.
	const bool bKeyTopology = !bSameTopologyAsPrevious || SampleInfos.Num() == 0 || !SharesKeyTopology(MeshData);
	// Appended in step with SampleInfos below, so encoded entry N belongs to info entry N.
	TArray<uint8>& Bytes = EncodedSamples.AddDefaulted_GetRef();
	Codec->EncodeSample(MeshData, Bytes, bKeyTopology);
	// KeyTopology changes only for keys, so later samples are compared against the last sample
	// that stored its topology.
	if (bKeyTopology)
	{
		KeyTopology.TextureCoordinates = MeshData.TextureCoordinates;
		KeyTopology.Indices = MeshData.Indices;
		KeyTopology.BatchesInfo = MeshData.BatchesInfo;
		KeyTopology.VertexInfo = MeshData.VertexInfo;
	}

	FGeometryCacheTrackStreamableSampleInfo& Info = SampleInfos.AddDefaulted_GetRef();
	Info.SampleTime = SampleTime;
	Info.BoundingBox = MeshData.BoundingBox;
	Info.NumVertices = MeshData.Positions.Num();
	Info.NumIndices = MeshData.Indices.Num();
	for (const FGeometryCacheMeshBatchInfo& Batch : MeshData.BatchesInfo)
	{
		// Grows to one more than the largest material index seen: batches using slots 0 and 4 give
		// 5.
		NumMaterials = FMath::Max(NumMaterials, Batch.MaterialIndex + 1);
	}
}

bool UGeometryCacheTrackStreamable::EndCoding()
{
	checkf(bCoding, TEXT("%s ends coding it did not begin"), *GetName());
	bCoding = false;
	KeyTopology.Empty();
	// The duration is the last sample's time, not the span: samples from 0.5 to 2 give 2.
	Duration = SampleInfos.Num() > 0 ? SampleInfos.Last().SampleTime : 0.0f;
	return SampleInfos.Num() > 0;
}

int32 UGeometryCacheTrackStreamable::FindSampleIndexFromTime(float Time) const
{
	if (SampleInfos.Num() == 0)
	{
		return INDEX_NONE;
	}
	// Rounding the middle up keeps Low moving when High is Low + 1. With times 0, 1, 2 and Time
	// 1.5: Middle 1 sets Low 1, Middle 2 sets High 1, giving 1. A Time before the first sample
	// gives 0.
	int32 Low = 0;
	int32 High = SampleInfos.Num() - 1;
	while (Low < High)
	{
		const int32 Middle = (Low + High + 1) / 2;
		if (SampleInfos[Middle].SampleTime <= Time)
		{
			Low = Middle;
		}
		else
		{
			High = Middle - 1;
		}
	}
	return Low;
}

bool UGeometryCacheTrackStreamable::GetMeshDataAtTime(float Time, FGeometryCacheMeshData& OutMeshData)
{
	checkf(!bCoding, TEXT("%s is read while it is coding"), *GetName());
	const int32 SampleIndex = FindSampleIndexFromTime(Time);
	if (SampleIndex == INDEX_NONE)
	{
		return false;
	}
	checkf(Codec != nullptr, TEXT("%s has samples but no codec"), *GetName());
	const TArray<uint8>& Bytes = EncodedSamples[SampleIndex];
	bool bDecoded = false;
	if (Codec->IsKeySample(Bytes))
	{
		bDecoded = Codec->DecodeSample(Bytes, OutMeshData);
	}
	else
	{
		// Walks back to the nearest earlier key; when none is found, the sample cannot be decoded.
		int32 KeyIndex = SampleIndex - 1;
		while (KeyIndex >= 0 && !Codec->IsKeySample(EncodedSamples[KeyIndex]))
		{
			--KeyIndex;
		}
		FGeometryCacheMeshData KeyMeshData;
		// The key is decoded again on every call, and if it fails the dependent sample is not
		// tried.
		bDecoded = KeyIndex >= 0 && Codec->DecodeSample(EncodedSamples[KeyIndex], KeyMeshData) &&
			Codec->DecodeSample(Bytes, OutMeshData, &KeyMeshData);
	}
	if (!bDecoded)
	{
		UE_LOG(LogGeometryCache, Error, TEXT("Sample %d of %s cannot be decoded"), SampleIndex, *GetPathName());
		return false;
	}
	return true;
}

void UGeometryCacheTrackStreamable::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	// The base class writes its blobs first.
	Super::SaveBulkBlobs(Writer);
	checkf(!bCoding, TEXT("%s is saved while it is coding"), *GetName());
	for (int32 SampleIndex = 0; SampleIndex < EncodedSamples.Num(); ++SampleIndex)
	{
		Writer.Write(SampleBlobName(SampleIndex), EncodedSamples[SampleIndex]);
	}
}

void UGeometryCacheTrackStreamable::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	EncodedSamples.Empty();
	// SampleInfos fixes how many blobs are looked for.
	for (int32 SampleIndex = 0; SampleIndex < SampleInfos.Num(); ++SampleIndex)
	{
		if (!Reader.Read(SampleBlobName(SampleIndex), EncodedSamples.AddDefaulted_GetRef()))
		{
			UE_LOG(LogGeometryCache, Error,
				TEXT("%s lost its samples from %d on: the package has no bulk data for them"), *GetPathName(),
				SampleIndex);
			// The empty entry is dropped and SampleInfos is cut to match: with 10 infos and
			// Sample6 missing, 6 samples remain.
			EncodedSamples.Pop();
			SampleInfos.SetNum(SampleIndex);
			break;
		}
	}
}
