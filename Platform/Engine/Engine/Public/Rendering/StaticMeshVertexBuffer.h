#pragma once

#include "CoreMinimal.h"

// The greatest number of texture coordinate channels of a static mesh vertex.
#define MAX_STATIC_TEXCOORDS 8

// The tangent frames and texture coordinates of a static mesh LOD's vertices, kept in the
// precision the GPU reads them in: tangents as signed normalised 8-bit components (16-bit with
// the high-precision tangent basis), UVs as half floats (single with full-precision UVs). The
// accessors return the stored values, so what is read back has that precision.
//
// Tangent Z (the normal) carries in its W the sign of the basis: tangent Y is not stored but
// derived as (Z x X) * W.
class FStaticMeshVertexBuffer
{
public:
	// Set before Init: the storage of the tangents and UVs.
	void SetUseHighPrecisionTangentBasis(bool bInUseHighPrecisionTangentBasis)
	{
		bUseHighPrecisionTangentBasis = bInUseHighPrecisionTangentBasis;
	}
	void SetUseFullPrecisionUVs(bool bInUseFullPrecisionUVs) { bUseFullPrecisionUVs = bInUseFullPrecisionUVs; }
	bool GetUseHighPrecisionTangentBasis() const { return bUseHighPrecisionTangentBasis; }
	bool GetUseFullPrecisionUVs() const { return bUseFullPrecisionUVs; }

	// Makes room for the vertices, each with zero tangents and zero UVs in every channel.
	ENGINE_API void Init(uint32 InNumVertices, uint32 InNumTexCoords, bool bNeedsCPUAccess = true);

	uint32 GetNumVertices() const { return NumVertices; }
	uint32 GetNumTexCoords() const { return NumTexCoords; }

	// Stores X and Z, and in Z's W the sign of the determinant of the basis (X, Y, Z): -1 when it
	// is negative, else +1.
	ENGINE_API void SetVertexTangents(uint32 VertexIndex, FVector3f X, FVector3f Y, FVector3f Z);
	ENGINE_API FVector4f VertexTangentX(uint32 VertexIndex) const;
	ENGINE_API FVector4f VertexTangentZ(uint32 VertexIndex) const;
	ENGINE_API FVector3f VertexTangentY(uint32 VertexIndex) const;

	ENGINE_API void SetVertexUV(uint32 VertexIndex, uint32 UVIndex, const FVector2f& UV);
	ENGINE_API FVector2f GetVertexUV(uint32 VertexIndex, uint32 UVIndex) const;

private:
	void CheckVertex(uint32 VertexIndex) const;

	TArray<FVector4f> TangentsX;
	TArray<FVector4f> TangentsZ;
	TArray<FVector2f> UVs;
	uint32 NumVertices = 0;
	uint32 NumTexCoords = 0;
	bool bUseHighPrecisionTangentBasis = false;
	bool bUseFullPrecisionUVs = false;
};
