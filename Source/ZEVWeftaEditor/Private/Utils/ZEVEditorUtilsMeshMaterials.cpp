// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVEditorUtilsMeshMaterials.h"

#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"

// Surfaces with any other transparency add nothing. An id used by several translucent groups
// appears once.
TSet<int32> FZEVMeshMaterials::FindTranslucentMaterialIds(const ZevWeftaCore::SurfaceMesh& Mesh)
{
	TSet<int32> Ids;
	for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
	{
		if (Surface.Transparency != ZevWeftaCore::TransparencyType::Translucent)
		{
			continue;
		}
		for (const ZevWeftaCore::SurfaceGroup& Group : Surface.Groups)
		{
			Ids.Add(Group.MaterialId);
		}
	}
	return Ids;
}

int32 FZEVMeshMaterials::FindMaterialIndex(const ZevWeftaCore::SurfaceMesh& Mesh, int32 MaterialId)
{
	// Index counts the entries passed over in the iteration order of Mesh.Materials, which is the
	// order AppendMeshMaterials and FindFurMaterials follow too.
	int32 Index = 0;
	for (const auto& Entry : Mesh.Materials)
	{
		if (Entry.first == MaterialId)
		{
			return Index;
		}
		++Index;
	}
	return INDEX_NONE;
}

void FZEVMeshMaterials::FindFurMaterials(const ZevWeftaCore::SurfaceMesh& Mesh,
	TMap<int32, ZevWeftaCore::FurSettings>& OutFurSettingsByMaterialIndex, TArray<FString>& OutFurMaterialNames)
{
	// The index counts every material, fur or not. For example, a fur material in third place is
	// stored under index 2.
	int32 MaterialIndex = 0;
	for (const auto& [MaterialId, Material] : Mesh.Materials)
	{
		if (Material.Type == ZevWeftaCore::MaterialType::Fur)
		{
			OutFurSettingsByMaterialIndex.Add(MaterialIndex, Material.Fur);
			OutFurMaterialNames.Add(UTF8_TO_TCHAR(Material.Name.c_str()));
		}
		++MaterialIndex;
	}
}

void FZEVMeshMaterials::AppendMeshMaterials(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name,
	const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, TArray<FZEVMaterialData>& OutMaterials)
{
	// An id used by any translucent surface makes its material translucent, even when opaque
	// surfaces share it.
	const TSet<int32> TranslucentIds = FindTranslucentMaterialIds(Mesh);
	for (const auto& [MaterialId, Material] : Mesh.Materials)
	{
		UMaterialInterface* EngineMaterial = nullptr;
		ZEVEditorUtils::CreateMaterialFromZEVMaterial(GetTransientPackage(), Name, RF_Public | RF_Standalone, Textures,
			&Material, EngineMaterial, TranslucentIds.Contains(MaterialId));

		// An entry is added for every material whatever CreateMaterialFromZEVMaterial returns, so
		// entry n stays at material index n.
		FZEVMaterialData& Data = OutMaterials.AddDefaulted_GetRef();
		Data.Material = EngineMaterial;
		Data.bIsSubstance = Material.bSubstance;
		Data.SubstanceFilePath = UTF8_TO_TCHAR(Material.SubstanceFilePath.c_str());
		Data.SubstancePreset = UTF8_TO_TCHAR(Material.SubstancePreset.c_str());
	}
}
