// Copyright ZEV. All Rights Reserved.

// The materials of a saved geometry cache.

#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "Utils/ZEVWeftaEditorSaving.h"
#include "WeftaMeshTypes.h"

namespace UE::ZEVWeftaEditor::GeometryCache
{
TArray<UMaterialInterface*> SaveMaterials(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& PackagePath,
	const FString& Name, const TMap<uint32, TObjectPtr<UTexture2D>>& Textures)
{
	TArray<FZEVMaterialData> Made;
	FZEVMeshMaterials::AppendMeshMaterials(Mesh, Name, Textures, Made);

	// The textures are project assets already, in the very folder the materials go to: the copies
	// keep pointing at them instead of copying them onto themselves.
	Saving::FSavedTextures SavedTextures;
	for (const TPair<uint32, TObjectPtr<UTexture2D>>& Entry : Textures)
	{
		if (UTexture2D* Texture = Entry.Value)
		{
			SavedTextures.Add(Texture, Texture);
		}
	}

	const FString Folder = Saving::JoinPath(PackagePath, Name);
	TArray<UMaterialInterface*> Materials;
	for (int32 MaterialIndex = 0; MaterialIndex < Made.Num(); ++MaterialIndex)
	{
		UMaterialInterface* Saved = nullptr;
		if (const UMaterialInterface* Source = Made[MaterialIndex].Material)
		{
			Saved = Saving::SaveMaterialCopy(Source, Folder, Saving::ESubsurfaceProfileCopy::Copy, SavedTextures);
		}
		if (!Saved)
		{
			UE_LOG(LogTemp, Warning, TEXT("Geometry cache %s: material %d not saved; its slot stays empty."), *Name,
				MaterialIndex);
		}
		Materials.Add(Saved);
	}
	return Materials;
}
} // namespace UE::ZEVWeftaEditor::GeometryCache
