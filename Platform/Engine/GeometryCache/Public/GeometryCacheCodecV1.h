#pragma once

#include "CoreMinimal.h"
#include "GeometryCacheCodecBase.h"
#include "GeometryCacheCodecV1.generated.h"

// The geometry cache's quantising codec. Positions are kept on a grid whose step is the vertex
// precision and texture coordinates with a fixed number of bits per component over each sample's
// range; normals, tangents, colours, indices and batches are kept as they are. The byte layout
// is written down in the README.md beside this module.
UCLASS(MinimalAPI)
class UGeometryCacheCodecV1 : public UGeometryCacheCodecBase
{
	GENERATED_BODY()

public:
	// Must be called before a track codes its first sample. The precision is the largest step
	// between two positions the codec can tell apart (so a decoded position lies within half of it
	// of the original); the bit range is the number of bits per texture coordinate component, 1
	// to 31.
	GEOMETRYCACHE_API void InitializeEncoder(float InVertexQuantizationPrecision, int32 InUVQuantizationBitRange);

	float GetVertexQuantizationPrecision() const { return VertexQuantizationPrecision; }
	int32 GetUVQuantizationBitRange() const { return UVQuantizationBitRange; }

	GEOMETRYCACHE_API void EncodeSample(
		const FGeometryCacheMeshData& MeshData, TArray<uint8>& OutBytes, bool bKeyTopology = true) const override;
	GEOMETRYCACHE_API bool IsKeySample(TArrayView<const uint8> Bytes) const override;
	GEOMETRYCACHE_API bool DecodeSample(TArrayView<const uint8> Bytes, FGeometryCacheMeshData& OutMeshData,
		const FGeometryCacheMeshData* KeyMeshData = nullptr) const override;

private:
	// Zero until the encoder is initialised; decoding needs neither, each sample carries its own.
	UPROPERTY(VisibleAnywhere, Category = "Encoder")
	float VertexQuantizationPrecision = 0.0f;

	UPROPERTY(VisibleAnywhere, Category = "Encoder")
	int32 UVQuantizationBitRange = 0;
};
