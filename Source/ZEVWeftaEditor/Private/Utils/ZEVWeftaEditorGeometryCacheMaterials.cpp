// Copyright ZEV. All Rights Reserved.

// The materials of a saved geometry cache.

#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "WeftaMeshTypes.h"

namespace UE::ZEVWeftaEditor::GeometryCache
{
TArray<UMaterialInterface*> SaveMaterials(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& PackagePath,
	const FString& Name, const TMap<uint32, TObjectPtr<UTexture2D>>& Textures)
{
	(void)PackagePath;
	TArray<FZEVMaterialData> Made;
	FZEVMeshMaterials::AppendMeshMaterials(Mesh, Name, Textures, Made);
	TArray<UMaterialInterface*> Materials;
	for (const FZEVMaterialData& Entry : Made)
	{
		Materials.Add(Entry.Material);
	}
	return Materials;
}
} // namespace UE::ZEVWeftaEditor::GeometryCache
