// Copyright ZEV. All Rights Reserved.

#include "AssetRegistry/AssetRegistryModule.h"
#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "DynamicMeshToMeshDescription.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "GroomAsset.h"
#include "GroomComponent.h"
#include "MeshDescription.h"
#include "Modules/ModuleManager.h"
#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshModel.h"
#include "StaticMeshAttributes.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorSaving.h"
#include "Utils/ZEVWeftaEditorUtils.h"

namespace
{
using namespace UE::ZEVWeftaEditor::Saving;

// Shows Text and reads the current completed count before adding one, so steps reported by
// separate calls accumulate.
void AdvanceProgress(const TCHAR* Text)
{
	SetProgressNotification(FText::FromString(Text), GetProgressNotificationCompleted() + 1, -1);
}

// Gives the new mesh the single source model (LOD 0) that later steps index, a fresh lighting GUID
// and a 64 lightmap on UV channel 1. Channel 1 matches the DstLightmapIndex set before the build.
void SetUpStaticMesh(UStaticMesh& Mesh)
{
	Mesh.AddSourceModel();
	Mesh.SetLightingGuid(FGuid::NewGuid());
	Mesh.SetLightMapResolution(64);
	Mesh.SetLightMapCoordinateIndex(1);
}

/**
 * One slot per material of the component, in order. A material that could not be saved leaves its
 * slot empty rather than out, so that every later slot keeps the index its triangles refer to.
 */
void SaveStaticMaterials(UStaticMesh& Mesh, const UMeshComponent& Component, const FString& MaterialFolder)
{
	// ESubsurfaceProfileCopy::Copy gives each saved material its own copy of its subsurface
	// profile, unlike SaveUsedMaterials, which keeps the original profile.
	for (UMaterialInterface* Copy :
		SaveMaterialCopies(Component.GetMaterials(), MaterialFolder, ESubsurfaceProfileCopy::Copy))
	{
		Mesh.GetStaticMaterials().Add(FStaticMaterial(Copy));
	}
}

/** Saves the grooms of the garment's fur, each with copies of its hair materials. */
void SaveGrooms(const UDynamicMeshComponent& Component, const FString& PackagePath, const FString& Name)
{
	// Hair materials go into the same PackagePath/Name folder as the garment's own materials, each
	// named with the garment name as a prefix.
	const FString HairMaterialFolder = JoinPath(PackagePath, Name);
	for (int32 ChildIndex = 0; ChildIndex < Component.GetNumChildrenComponents(); ++ChildIndex)
	{
		// ExactCast counts only children whose class is exactly UGroomComponent; subclasses and
		// other children are skipped.
		const UGroomComponent* GroomComponent = ExactCast<UGroomComponent>(Component.GetChildComponent(ChildIndex));
		if (GroomComponent == nullptr)
		{
			continue;
		}
		const UGroomAsset* Source = GroomComponent->GetGroomAsset();
		// The groom asset is named garment name plus component name. A null groom asset or a name
		// held by an asset still in use makes CopyIntoPackage log and return null, and this child
		// is skipped.
		UGroomAsset* Groom = CopyIntoPackage(Source, PackagePath, Name + GroomComponent->GetName());
		if (Groom == nullptr)
		{
			continue;
		}
		// The entries are rebuilt from the source's list, so each keeps its group settings while
		// its material is swapped for a saved copy. An entry whose copy fails ends up with a null
		// material.
		TArray<FHairGroupsMaterial> Entries;
		for (const FHairGroupsMaterial& Entry : Source->GetHairGroupsMaterials())
		{
			FHairGroupsMaterial& Saved = Entries.Add_GetRef(Entry);
			if (Entry.Material)
			{
				Saved.Material =
					SaveCopy<UMaterialInterface>(Entry.Material, HairMaterialFolder, Name + Entry.Material->GetName());
			}
		}
		// The material list is assigned before FinishSavedAsset, so the package is dirtied and
		// reported with the copied materials in place.
		Groom->GetHairGroupsMaterials() = MoveTemp(Entries);
		FinishSavedAsset(Groom);
	}
}

void WriteGarment(UStaticMesh& Mesh, FMeshDescription& Description, const UDynamicMeshComponent& Component,
	const FString& PackagePath, const FString& Name)
{
	// Grooms are saved first, then the garment's materials, then its geometry is converted into
	// Description.
	SaveGrooms(Component, PackagePath, Name);
	SaveStaticMaterials(Mesh, Component, JoinPath(PackagePath, Name));
	// ProcessMesh hands the component's dynamic mesh to the lambda, which converts it into
	// Description. Normals and tangents are later kept as converted, because the build settings do
	// not recompute them.
	Component.ProcessMesh([&Description](const UE::Geometry::FDynamicMesh3& DynamicMesh) {
		FDynamicMeshToMeshDescription Converter;
		Converter.Convert(&DynamicMesh, Description, true);
	});
}

void WriteAvatar(UStaticMesh& Mesh, FMeshDescription& Description, const USkeletalMeshComponent& Component,
	const FString& PackagePath, const FString& Name)
{
	// Only the avatar path reports a second progress step, after the "Saving Mesh" step.
	AdvanceProgress(TEXT("Creating skeletal meshes"));
	SaveStaticMaterials(Mesh, Component, JoinPath(PackagePath, Name));
	const USkeletalMesh* Source = Component.GetSkeletalMeshAsset();
	const FSkeletalMeshModel* Model = Source ? Source->GetImportedModel() : nullptr;
	// A missing mesh, model or LOD leaves Description with only its registered attributes. The
	// mesh then builds without geometry, and the material slots added above remain.
	if (Model == nullptr || Model->LODModels.IsEmpty())
	{
		UE_LOG(LogTemp, Warning, TEXT("%s is saved without geometry: its component shows no skeletal mesh."),
			*Mesh.GetPathName());
		return;
	}
	// The reference pose, whatever pose the component shows.
	Model->LODModels[0].GetMeshDescription(Source, 0, Description);
}

void SaveComponentAsStaticMesh(const USceneComponent* Component, const FString& PackagePath, const FString& Name)
{
	AdvanceProgress(TEXT("Saving Mesh"));
	// CreateOrReplaceAsset returns null when an asset still in use holds the name; nothing is
	// saved for this component then.
	UStaticMesh* Mesh = UE::ZEVWeftaEditor::AssetCreation::CreateOrReplaceAsset<UStaticMesh>(
		PackagePath, Name, RF_Public | RF_Standalone);
	if (Mesh == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("No static mesh saved as %s: another asset there is still in use."),
			*JoinPath(PackagePath, Name));
		return;
	}
	SetUpStaticMesh(*Mesh);
	// LOD 0's description is owned by the mesh. It is filled by WriteGarment or WriteAvatar and
	// committed before the build.
	FMeshDescription& Description = *Mesh->CreateMeshDescription(0);
	// Registered up front so that a mesh without geometry still builds, to no LOD.
	FStaticMeshAttributes(Description).Register();

	// Both branches use ExactCast, so subclasses of either component type fall through to the last
	// warning. A null Component fails both casts and reaches the null branch.
	if (const UDynamicMeshComponent* Garment = ExactCast<const UDynamicMeshComponent>(Component))
	{
		WriteGarment(*Mesh, Description, *Garment, PackagePath, Name);
	}
	else if (const USkeletalMeshComponent* Avatar = ExactCast<const USkeletalMeshComponent>(Component))
	{
		WriteAvatar(*Mesh, Description, *Avatar, PackagePath, Name);
	}
	else if (Component == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("%s is saved without geometry: there is no component."), *Mesh->GetPathName());
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("%s is saved without geometry: a %s shows neither a garment nor an avatar."),
			*Mesh->GetPathName(), *Component->GetClass()->GetName());
	}

	// Normals and tangents are used as written in Description rather than recomputed. Lightmap UVs
	// are generated into channel 1, the lightmap coordinate index set in SetUpStaticMesh.
	FMeshBuildSettings& BuildSettings = Mesh->GetSourceModel(0).BuildSettings;
	BuildSettings.bRecomputeNormals = false;
	BuildSettings.bRecomputeTangents = false;
	BuildSettings.bUseMikkTSpace = false;
	BuildSettings.bGenerateLightmapUVs = true;
	BuildSettings.DstLightmapIndex = 1;

	// The description is committed before Build, because the build reads the committed
	// description. The body setup is then created for the built mesh, and the asset is dirtied and
	// reported last.
	Mesh->CommitMeshDescription(0);
	Mesh->Build();
	Mesh->CreateBodySetup();
	FinishSavedAsset(Mesh);
}
} // namespace

void ZEVEditorUtils::SaveAsStaticMesh(
	const FString& PackagePath, const FString& Name, const TArray<USceneComponent*>& Components)
{
	// An empty list returns before the asset registry rescan.
	if (Components.IsEmpty())
	{
		return;
	}
	// Each component is saved under the same PackagePath/Name, so with several components each
	// later save lands on the asset name the earlier one used.
	for (const USceneComponent* Component : Components)
	{
		SaveComponentAsStaticMesh(Component, PackagePath, Name);
	}
	// One forced, synchronous rescan of /Game runs after all the saves, so the registry sees every
	// asset written above.
	FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry"))
		.Get()
		.ScanPathsSynchronous({TEXT("/Game")}, true);
}
