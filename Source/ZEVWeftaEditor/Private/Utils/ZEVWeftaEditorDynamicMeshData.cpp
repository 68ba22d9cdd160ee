// Copyright ZEV. All Rights Reserved.

#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "GroomAsset.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "ObjectTools.h"
#include "UObject/Package.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorDynamicMesh.h"
#include "Utils/ZEVWeftaEditorFurGroom.h"
#include "Utils/ZEVWeftaEditorMaterialRoads.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVDynamicMeshData.h"
#include "ZEVRuntimeUtils.h"

namespace
{
using namespace UE::ZEVWeftaEditor;

/**
 * Gives each groom a new hair material instance with the fur settings of the fabric it grew on.
 * Grooms come in the order of their fabrics; fabrics that got none (over the strand vertex limit,
 * or without strands) are passed over.
 */
void DressGrooms(
	const TArray<UGroomAsset*>& Grooms, const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterialIndex)
{
	// Loaded once and shared as the parent of every instance.
	UMaterial* HairParent = Fur::LoadHairParentMaterial();
	const FString InstancePrefix = ObjectTools::SanitizeObjectName(TEXT("Sample"));
	// One iterator moves through the fabrics alongside the grooms: with fabrics 2, 5 and 7 and a
	// single groom named for fabric 5, the loop skips 2 and matches 5.
	auto Fabric = FurSettingsByMaterialIndex.CreateConstIterator();
	for (int32 GroomIndex = 0; GroomIndex < Grooms.Num(); ++GroomIndex)
	{
		UGroomAsset* Groom = Grooms[GroomIndex];
		// A groom is matched to its fabric by name; a groom that matches no remaining fabric
		// leaves the iterator at the end.
		while (Fabric && Fur::GroomName(Fabric.Key()) != Groom->GetFName())
		{
			++Fabric;
		}

		// The groom's index goes into the name, so instances of one call stay distinct.
		const FString InstanceName =
			FString::Format(TEXT("MI_{0}_{1}_{2}"), {InstancePrefix, FString(TEXT("Fur")), GroomIndex});
		UMaterialInstanceConstant* Instance =
			NewObject<UMaterialInstanceConstant>(GetTransientPackage(), FName(*InstanceName), RF_NoFlags);
		Instance->SetParentEditorOnly(HairParent);
		// Without a matched fabric the instance keeps its parent's parameter values.
		if (Fabric)
		{
			Fur::ApplyHairMaterialParameters(Fabric.Value(), Instance);
			++Fabric;
		}

		FHairGroupsMaterial Material;
		Material.Material = Instance;
		Material.SlotName = FName(TEXT("ZEVFur"));
		// Replaces every hair material the groom had with this single one.
		Groom->GetHairGroupsMaterials() = {Material};
	}
}
} // namespace

void ZEVEditorUtils::SurfaceMeshToDynamicMeshData(
	const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name, FZEVDynamicMeshData* OutData)
{
	// Without an output nothing is built.
	if (!OutData)
	{
		return;
	}

	// Materials start empty, while Textures is appended to and keeps any entries already there.
	OutData->Materials.Empty();
	const TMap<uint32, TObjectPtr<UTexture2D>> TextureSet = CreateTextureSet(Mesh, Name);
	OutData->Textures.Append(TextureSet);

	FZEVMeshMaterials::AppendMeshMaterials(Mesh, Name, TextureSet, OutData->Materials);
	int32 MaterialIndex = 0;
	// The n-th material of the received mesh is paired with the n-th entry in Materials.
	for (const auto& [MaterialId, Material] : Mesh.Materials)
	{
		OutData->Materials[MaterialIndex++].SubstanceUVTransform =
			ZEVRuntimeUtils::ToSubstanceUV(Material.SubstanceUVTransform);
	}
	TMap<int32, ZevWeftaCore::FurSettings> FurSettingsByMaterialIndex;
	TArray<FString> FurMaterialNames;
	FZEVMeshMaterials::FindFurMaterials(Mesh, FurSettingsByMaterialIndex, FurMaterialNames);

	DynamicMesh::FDroppedTriangles Dropped;
	TSharedPtr<UE::Geometry::FDynamicMesh3> NewMesh = DynamicMesh::BuildDynamicMesh(Mesh, Dropped);
	// Dropped triangles are only reported; the mesh is still built without them.
	if (Dropped.OutsideSurfaceOrMesh > 0 || Dropped.MissingNormalOrUV > 0)
	{
		UE_LOG(LogTemp, Warning,
			TEXT("Mesh %s: dropped %d triangles with a corner outside their surface or the mesh and %d whose "
				 "vertices came without a normal or UV."),
			*Name, Dropped.OutsideSurfaceOrMesh, Dropped.MissingNormalOrUV);
	}

	// The fur base mesh is made from the mesh built just above, so fur sits on the same triangles
	// that are kept.
	const UStaticMesh* FurBaseMesh = DynamicMesh::BuildFurBaseMesh(*NewMesh);
	const TArray<UGroomAsset*> Grooms =
		Fur::BuildStaticMeshFur(FurBaseMesh, FurSettingsByMaterialIndex, FurMaterialNames, Mesh.Images);
	// Cleared first so that grooms from an earlier call do not remain.
	OutData->Grooms.Reset();
	for (UGroomAsset* Groom : Grooms)
	{
		OutData->Grooms.Add(Groom);
	}
	DressGrooms(Grooms, FurSettingsByMaterialIndex);

	OutData->Name = Name;
	// The dynamic mesh is shared with the caller, not copied.
	OutData->DynamicMesh = NewMesh;
}
