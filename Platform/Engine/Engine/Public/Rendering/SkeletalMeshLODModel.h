#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "GPUSkinPublicDefs.h"
#include "SkeletalMeshTypes.h"

#ifndef MAX_TEXCOORDS
// Texture coordinate channels a mesh vertex carries.
#define MAX_TEXCOORDS 4
#endif

// One vertex of a skeletal mesh section as the editor builds it: position,
// tangent frame (TangentZ is the normal; its W the bitangent's sign), texture
// coordinates, colour and up to MAX_TOTAL_INFLUENCES bone influences whose
// 16-bit weights sum to 65535. Every field starts at zero.
struct FSoftSkinVertex
{
	FVector3f Position = FVector3f::ZeroVector;
	FVector3f TangentX = FVector3f::ZeroVector;
	FVector3f TangentY = FVector3f::ZeroVector;
	FVector4f TangentZ = FVector4f(0.0f, 0.0f, 0.0f, 0.0f);
	FVector2f UVs[MAX_TEXCOORDS] = {};
	FColor Color = FColor(0, 0, 0, 0);
	FBoneIndexType InfluenceBones[MAX_TOTAL_INFLUENCES] = {};
	uint16 InfluenceWeights[MAX_TOTAL_INFLUENCES] = {};
};

// A run of triangles of one LOD drawn with one material. Its vertices are SoftVertices, which
// hold the places BaseVertexIndex to BaseVertexIndex + NumVertices - 1 of the LOD's vertices;
// its triangles are NumTriangles * 3 entries of the LOD's index buffer from BaseIndex on. A
// vertex's influence bones are positions in BoneMap, which holds skeleton bone indices.
struct FSkelMeshSection
{
	uint16 MaterialIndex = 0;
	uint32 BaseIndex = 0;
	uint32 NumTriangles = 0;
	uint32 BaseVertexIndex = 0;
	TArray<FSoftSkinVertex> SoftVertices;
	int32 NumVertices = 0;
	// Influences per vertex that skinning reads.
	int32 MaxBoneInfluences = 4;
	// Whether bone-map positions need 16 bits (some vertex uses a position above 255).
	bool bUse16BitBoneIndex = false;
	TArray<FBoneIndexType> BoneMap;

	// Drawing switches of the section.
	bool bRecomputeTangent = false;
	ESkinVertexColorChannel RecomputeTangentsVertexMaskChannel = ESkinVertexColorChannel::None;
	bool bCastShadow = true;
	bool bVisibleInRayTracing = true;
	bool bDisabled = false;
	// The last LOD generated from this section by reduction (INDEX_NONE: every LOD).
	int32 GenerateUpToLodIndex = INDEX_NONE;
	// The section of the imported data this one was made from, and the section it was split from
	// to keep under the bone limit (INDEX_NONE when it stands for itself).
	int32 OriginalDataSectionIndex = INDEX_NONE;
	int32 ChunkedParentSectionIndex = INDEX_NONE;

	// Clothing that drives the section: the asset's index among the mesh's clothing assets, the
	// asset itself, and per clothing LOD one mapping per vertex of the section. A section whose
	// first mapping is not empty is simulated as cloth.
	int16 CorrespondClothAssetIndex = INDEX_NONE;
	FClothingSectionData ClothingData;
	TArray<TArray<FMeshToMeshVertData>> ClothMappingDataLODs;

	// Per vertex of the section (by its index in SoftVertices), the other vertices of the section
	// at the same place, which recomputed tangents must treat as one.
	TMap<int32, TArray<int32>> OverlappingVertices;

	bool HasClothingData() const { return ClothMappingDataLODs.Num() > 0 && ClothMappingDataLODs[0].Num() > 0; }

	// Sets MaxBoneInfluences to the most influence slots any vertex uses (at least one): a
	// slot counts up to the last one with a weight.
	ENGINE_API void CalcMaxBoneInfluences();
	// Sets bUse16BitBoneIndex from the bone-map positions the vertices' weighted influences use.
	ENGINE_API void CalcUse16BitBoneIndex();
	bool Use16BitBoneIndex() const { return bUse16BitBoneIndex; }
};

// One level of detail of a skeletal mesh as the editor imports it, from which the render data is
// built.
class FMeshDescription;
class USkeletalMesh;

class FSkeletalMeshLODModel
{
public:
	TArray<FSkelMeshSection> Sections;
	// The vertices of all sections.
	uint32 NumVertices = 0;
	uint32 NumTexCoords = 0;
	// Three entries per triangle, each an index into the LOD's vertices.
	TArray<uint32> IndexBuffer;
	// The skeleton's bones that this LOD's vertices are skinned to, with their parents.
	TArray<FBoneIndexType> ActiveBoneIndices;
	// The bones this LOD needs updated, in ascending order.
	TArray<FBoneIndexType> RequiredBones;
	// For each imported corner or vertex, the vertex of the imported mesh it came from.
	TArray<int32> MeshToImportVertexMap;
	int32 MaxImportVertex = INDEX_NONE;

	// Writes the LOD into an empty description with the static mesh attributes, in the reference
	// pose: one vertex and one vertex instance per soft vertex (positions, normals, tangents,
	// bitangent signs, every UV channel, colours when the mesh has vertex colours), one polygon
	// group per material index (named after the mesh's imported slot name) and each section's
	// triangles in order. Skin weights and bones are not written.
	ENGINE_API void GetMeshDescription(
		const USkeletalMesh* InSkeletalMesh, const int32 InLODIndex, FMeshDescription& OutMeshDescription) const;
};
