#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "Rendering/MultiSizeIndexContainer.h"
#include "Rendering/SkinWeightVertexBuffer.h"
#include "SkeletalMeshDuplicatedVerticesBuffer.h"
#include "SkeletalMeshTypes.h"
#include "StaticMeshResources.h"

class FSkeletalMeshLODModel;

// How a skeletal mesh LOD's vertex streams are stored.
enum class ESkeletalMeshVertexFlags : uint8
{
	None = 0x0,
	// UVs in single rather than half precision.
	UseFullPrecisionUVs = 0x1,
	HasVertexColors = 0x2,
	// Tangents in 16 rather than 8 bits per component.
	UseHighPrecisionTangentBasis = 0x4,
};
ENUM_CLASS_FLAGS(ESkeletalMeshVertexFlags)

// A section of a skeletal mesh LOD as the renderer draws it: NumTriangles triangles from BaseIndex
// of the LOD's index buffer, over the LOD's vertices BaseVertexIndex to BaseVertexIndex +
// NumVertices - 1, skinned through BoneMap.
struct FSkelMeshRenderSection
{
	uint16 MaterialIndex = 0;
	uint32 BaseIndex = 0;
	uint32 NumTriangles = 0;
	bool bRecomputeTangent = false;
	ESkinVertexColorChannel RecomputeTangentsVertexMaskChannel = ESkinVertexColorChannel::None;
	bool bCastShadow = true;
	bool bVisibleInRayTracing = true;
	bool bDisabled = false;
	uint32 BaseVertexIndex = 0;
	TArray<TArray<FMeshToMeshVertData>> ClothMappingDataLODs;
	TArray<FBoneIndexType> BoneMap;
	uint32 NumVertices = 0;
	int32 MaxBoneInfluences = 4;
	int16 CorrespondClothAssetIndex = INDEX_NONE;
	FClothingSectionData ClothingData;
	FDuplicatedVerticesBuffer DuplicatedVerticesBuffer;

	bool HasClothingData() const { return ClothMappingDataLODs.Num() > 0 && ClothMappingDataLODs[0].Num() > 0; }
};

// One level of detail of a skeletal mesh as the renderer draws it. The stand-in keeps every
// buffer readable on the CPU, also after its resources are released.
class FSkeletalMeshLODRenderData
{
public:
	TArray<FSkelMeshRenderSection> RenderSections;
	FMultiSizeIndexContainer MultiSizeIndexContainer;
	FStaticMeshVertexBuffers StaticVertexBuffers;
	FSkinWeightVertexBuffer SkinWeightVertexBuffer;
	TArray<FBoneIndexType> ActiveBoneIndices;
	TArray<FBoneIndexType> RequiredBones;

	// Fills the LOD from an imported LOD model: the sections' vertices at their places in the
	// LOD's numbering, the index buffer as it is, one render section per section.
	ENGINE_API void BuildFromLODModel(const FSkeletalMeshLODModel* ImportedModel, ESkeletalMeshVertexFlags BuildFlags);

	uint32 GetNumVertices() const { return StaticVertexBuffers.PositionVertexBuffer.GetNumVertices(); }
	uint32 GetNumTexCoords() const { return StaticVertexBuffers.StaticMeshVertexBuffer.GetNumTexCoords(); }
	FSkinWeightVertexBuffer* GetSkinWeightVertexBuffer() { return &SkinWeightVertexBuffer; }
	const FSkinWeightVertexBuffer* GetSkinWeightVertexBuffer() const { return &SkinWeightVertexBuffer; }

	void InitResources() { bResourcesInitialized = true; }
	void ReleaseResources() { bResourcesInitialized = false; }
	// The stand-in's record for tests: whether the GPU resources are up.
	bool AreResourcesInitialized() const { return bResourcesInitialized; }

private:
	bool bResourcesInitialized = false;
};
