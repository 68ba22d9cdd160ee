#pragma once

#include "CoreMinimal.h"
#include "PackedNormal.h"

// A run of triangles of one sample drawn with one material of the cache.
struct FGeometryCacheMeshBatchInfo
{
	// The first of the batch's indices in the sample's index list.
	uint32 StartIndex = 0;
	uint32 NumTriangles = 0;
	// The slot in the geometry cache's material list.
	uint32 MaterialIndex = 0;
};

// Which per-vertex arrays a sample carries beside its positions.
struct FGeometryCacheVertexInfo
{
	bool bHasTangentX = false;
	bool bHasTangentZ = false;
	bool bHasUV0 = false;
	bool bHasColor0 = false;
};

// The mesh of one track at one sample: positions and the per-vertex arrays the vertex info names
// (each as long as the positions), a triangle list and the batches that share it out among the
// materials.
struct FGeometryCacheMeshData
{
	TArray<FVector3f> Positions;
	TArray<FVector2f> TextureCoordinates;
	TArray<FPackedNormal> TangentsX;
	// The normals; W holds the sign of the bitangent.
	TArray<FPackedNormal> TangentsZ;
	TArray<FColor> Colors;
	TArray<uint32> Indices;
	TArray<FGeometryCacheMeshBatchInfo> BatchesInfo;
	FBox3f BoundingBox = FBox3f(ForceInit);
	FGeometryCacheVertexInfo VertexInfo;

	void Empty()
	{
		Positions.Empty();
		TextureCoordinates.Empty();
		TangentsX.Empty();
		TangentsZ.Empty();
		Colors.Empty();
		Indices.Empty();
		BatchesInfo.Empty();
		BoundingBox = FBox3f(ForceInit);
		VertexInfo = FGeometryCacheVertexInfo();
	}
};
