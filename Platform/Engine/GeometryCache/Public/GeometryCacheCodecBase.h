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
	// Appends the encoding of one sample to OutBytes.
	GEOMETRYCACHE_API virtual void EncodeSample(const FGeometryCacheMeshData& MeshData, TArray<uint8>& OutBytes) const;
	// False when the bytes are not a whole sample of this codec (OutMeshData is then undefined).
	GEOMETRYCACHE_API virtual bool DecodeSample(
		TArrayView<const uint8> Bytes, FGeometryCacheMeshData& OutMeshData) const;
};
