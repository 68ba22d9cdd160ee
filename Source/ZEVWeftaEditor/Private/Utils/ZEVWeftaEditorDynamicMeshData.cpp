// Copyright ZEV. All Rights Reserved.

#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorDynamicMesh.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVDynamicMeshData.h"
#include "ZEVRuntimeUtils.h"

void ZEVEditorUtils::SurfaceMeshToDynamicMeshData(
	const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name, FZEVDynamicMeshData* OutData)
{
	using namespace UE::ZEVWeftaEditor;

	if (!OutData)
	{
		return;
	}

	OutData->Materials.Empty();
	const TMap<uint32, TObjectPtr<UTexture2D>> TextureSet = CreateTextureSet(Mesh, Name);
	OutData->Textures.Append(TextureSet);

	FZEVMeshMaterials::AppendMeshMaterials(Mesh, Name, TextureSet, OutData->Materials);
	TMap<int32, ZevWeftaCore::FurSettings> FurSettingsByMaterialIndex;
	TArray<FString> FurMaterialNames;
	int32 MaterialIndex = 0;
	for (const auto& [MaterialId, Material] : Mesh.Materials)
	{
		OutData->Materials[MaterialIndex].SubstanceUVTransform =
			ZEVRuntimeUtils::ToSubstanceUV(Material.SubstanceUVTransform);
		if (Material.Type == ZevWeftaCore::MaterialType::Fur)
		{
			FurSettingsByMaterialIndex.Add(MaterialIndex, Material.Fur);
			FurMaterialNames.Add(UTF8_TO_TCHAR(Material.Name.c_str()));
		}
		++MaterialIndex;
	}

	DynamicMesh::FDroppedTriangles Dropped;
	TSharedPtr<UE::Geometry::FDynamicMesh3> NewMesh = DynamicMesh::BuildDynamicMesh(Mesh, Dropped);
	if (Dropped.OutsideSurfaceOrMesh > 0 || Dropped.MissingNormalOrUV > 0)
	{
		UE_LOG(LogTemp, Warning,
			TEXT("Mesh %s: dropped %d triangles with a corner outside their surface or the mesh and %d whose "
				 "vertices came without a normal or UV."),
			*Name, Dropped.OutsideSurfaceOrMesh, Dropped.MissingNormalOrUV);
	}

	UStaticMesh* FurBaseMesh = DynamicMesh::BuildFurBaseMesh(*NewMesh);
	(void)FurBaseMesh;
	OutData->Grooms.Reset();

	OutData->Name = Name;
	OutData->DynamicMesh = NewMesh;
}
