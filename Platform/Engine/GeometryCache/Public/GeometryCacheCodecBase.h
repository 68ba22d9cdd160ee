#pragma once

#include "CoreMinimal.h"
#include "GeometryCacheMeshData.h"
#include "UObject/Object.h"
#include "GeometryCacheCodecBase.generated.h"

// Turns the samples of a streamable track into bytes and back. A codec lives inside the geometry
// cache whose track uses it, and is saved with it.
UCLASS(MinimalAPI)
class UGeometryCacheCodecBase : public UObject
{
	GENERATED_BODY()

public:
	// Appends the encoding of one sample to OutBytes. With bKeyTopology false the sample leaves out
	// its texture coordinates, indices and batches: they are those of its key sample, the last
	// earlier sample of the track that carries them, which its track vouches are the same.
	GEOMETRYCACHE_API virtual void EncodeSample(
		const FGeometryCacheMeshData& MeshData, TArray<uint8>& OutBytes, bool bKeyTopology = true) const;
	// Whether the bytes are a sample that carries its own texture coordinates, indices and batches.
	GEOMETRYCACHE_API virtual bool IsKeySample(TArrayView<const uint8> Bytes) const;
	// False when the bytes are not a whole sample of this codec (OutMeshData is then undefined). A
	// sample that is not a key takes the texture coordinates, indices and batches of KeyMeshData, its
	// key sample decoded; without one it cannot be decoded.
	GEOMETRYCACHE_API virtual bool DecodeSample(TArrayView<const uint8> Bytes, FGeometryCacheMeshData& OutMeshData,
		const FGeometryCacheMeshData* KeyMeshData = nullptr) const;
};
