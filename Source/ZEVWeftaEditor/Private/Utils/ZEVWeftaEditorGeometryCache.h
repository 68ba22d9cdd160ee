// Copyright ZEV. All Rights Reserved.

#pragma once

// The pieces of saving a mesh animation as a geometry cache: the per-frame sample, the fur grown on
// the cache's first sample, the grooms' hair materials and their bindings to the cache. Only the
// geometry-cache saving and its tests include this header.

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "Utils/ZEVWeftaEditorFur.h"
#include "WeftaMaterialTypes.h"

#include <vector>

class UGeometryCache;
class UGroomAsset;
class UMaterialInterface;
class UTexture2D;
struct FGeometryCacheMeshData;

namespace ZevWeftaCore
{
struct MeshFrame;
struct SurfaceMesh;
} // namespace ZevWeftaCore

namespace UE::ZEVWeftaEditor::GeometryCache
{
/**
 * Rewrites the positions, normals and tangents of a sample from one animation frame, keeping the
 * texture coordinates, triangles and batches the base mesh gave it. Its buffers are kept from
 * frame to frame, so one writer serves a whole animation.
 */
class FZEVFrameSampleWriter
{
public:
	/** Takes the texture coordinates and triangles the tangents are computed from. */
	explicit FZEVFrameSampleWriter(const FGeometryCacheMeshData& BaseMeshData);

	/**
	 * Fills MeshData's positions, tangents Z (the frame's normals) and tangents X from the frame, and
	 * its bounds from the frame's positions. False, with MeshData untouched, when the frame does not
	 * hold one position and one normal per vertex of the base mesh.
	 */
	bool Write(const ZevWeftaCore::MeshFrame& Frame, FGeometryCacheMeshData& MeshData);

	int32 GetNumVertices() const { return NumVertices; }

private:
	int32 NumVertices = 0;
	std::vector<ZevWeftaCore::Vec2> UVs;
	std::vector<int32_t> Indices;
	TArray<FVector3f> TangentsX;
	TArray<FVector3f> TangentsY;
};

/**
 * The geometry cache's materials, one per material of the mesh in ascending id order: each made as
 * the preview makes it (translucent where a translucent surface uses it) from the project's
 * textures, then saved into the folder PackagePath/Name with its subsurface profile. A material
 * that cannot be made or saved keeps its slot empty, with a line in the log, so that the batches'
 * material indices still name the right slots.
 */
TArray<UMaterialInterface*> SaveMaterials(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& PackagePath,
	const FString& Name, const TMap<uint32, TObjectPtr<UTexture2D>>& Textures);

/** A groom grown on the fabric of one fur material, with that material's index. */
struct FZEVKeyedGroom
{
	int32 MaterialIndex = INDEX_NONE;
	UGroomAsset* Groom = nullptr;
};

/**
 * The fabric of a material index in a decoded sample: every vertex of the sample (the normal and
 * tangent X as stored, tangent Y derived from them and the normal's bitangent sign, as the engine
 * does for a static mesh's vertices) and the triangles of every batch of that material, in batch
 * order. No triangles when no batch uses the material; a batch or index reaching past the sample's
 * arrays leaves the fabric empty, with a line in the log.
 */
Fur::FZEVFurFabric GatherGeometryCacheFabric(const FGeometryCacheMeshData& MeshData, int32 MaterialIndex);

/**
 * One groom per fur material whose fabric in the cache's first sample grows strands, in the order of
 * FurSettingsByMaterial: the groom PackagePath/<Name>_<index>, public, standalone and reported to the
 * asset registry. Fabrics over the fur vertex limit are listed in one message dialog at the end.
 */
TArray<FZEVKeyedGroom> BuildGeometryCacheFur(FString PackagePath, FString Name, UGeometryCache* Cache,
	const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterial, const TArray<FString>& FurMaterialNames,
	const Fur::FImageMap& Images);

/**
 * Gives each groom its own new hair material instance PackagePath/MI_<Name>_Fur_<i>, with the fur
 * settings of the fabric it grew on, in the slot "ZEVFur". The instances and the grooms are marked
 * dirty and the instances reported as created, so that a save writes them together.
 */
void DressSavedGrooms(const FString& PackagePath, const FString& Name, const TArray<FZEVKeyedGroom>& Grooms,
	const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterial);

/** Binds the groom to the cache as the asset PackagePath/<BindingName>_Binding, built, dirty and reported. */
void CreateGroomBinding(FString PackagePath, FString BindingName, UGeometryCache* Cache, UGroomAsset* Groom);
} // namespace UE::ZEVWeftaEditor::GeometryCache
