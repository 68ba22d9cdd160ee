// Copyright ZEV. All Rights Reserved.

#pragma once

// The material steps that the dynamic and the skeletal mesh builders share: which materials a
// translucent surface forces to be translucent, where a material id sits in the mesh's material
// order, and the engine materials of a received mesh in that order.

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "WeftaMaterialTypes.h"
#include "ZEVMaterialData.h"

class UTexture2D;

namespace ZevWeftaCore
{
struct SurfaceMesh;
} // namespace ZevWeftaCore

struct FZEVMeshMaterials
{
	/** The material ids of every group of every translucent surface. */
	static TSet<int32> FindTranslucentMaterialIds(const ZevWeftaCore::SurfaceMesh& Mesh);

	/**
	 * The material index of an id: its position among the ascending keys of the mesh's materials,
	 * so material 0 is the one with the smallest id. INDEX_NONE for an id the mesh does not have.
	 */
	static int32 FindMaterialIndex(const ZevWeftaCore::SurfaceMesh& Mesh, int32 MaterialId);

	/**
	 * The fur settings of every fur material of the mesh under its material index, and the
	 * materials' names in the same order.
	 */
	static void FindFurMaterials(const ZevWeftaCore::SurfaceMesh& Mesh,
		TMap<int32, ZevWeftaCore::FurSettings>& OutFurSettingsByMaterialIndex, TArray<FString>& OutFurMaterialNames);

	/**
	 * Appends one entry per material of the mesh, in material-index order: the engine material made
	 * in the transient package for the mesh Name from the texture set, translucent when a translucent
	 * surface uses it, and the material's Substance file and preset. The Substance UV transform keeps
	 * its default.
	 */
	static void AppendMeshMaterials(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name,
		const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, TArray<FZEVMaterialData>& OutMaterials);
};
