// Copyright ZEV. All Rights Reserved.

#include "ZEVWeftaMiscModule.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "Misc/FileHelper.h"
#include "Modules/ModuleManager.h"
#include "SubstanceCoreHelpers.h"
#include "SubstanceGraphInstance.h"
#include "SubstanceInstanceFactory.h"
#include "SubstanceSettings.h"
#include "UObject/Package.h"
#include "ZEVSubstanceAssetNaming.h"
#include "ZEVSubstanceFactory.h"
#include "ZEVSubstanceMaterialSetup.h"
#include "ZEVSubstancePreset.h"

namespace UE::ZEVWeftaMisc
{
namespace
{
const TCHAR* TemplateMaterialFolder = TEXT("/ZEVWefta/Material/Substance");
const TCHAR* TemplateMaterialName = TEXT("ZEVSubstance_Standard_Template");

UMaterial* LoadTemplateMaterial()
{
	// LoadObject needs the full object path "folder/name.name": the package, then the asset inside
	// it.
	const FString ObjectPath =
		FString::Printf(TEXT("%s/%s.%s"), TemplateMaterialFolder, TemplateMaterialName, TemplateMaterialName);
	return LoadObject<UMaterial>(nullptr, *ObjectPath);
}

void RenderAndStoreOutputs(USubstanceGraphInstance& GraphInstance)
{
	// The order matters. Outputs are prepared for saving, the graph is rendered synchronously, and
	// only then are the rendered outputs stored in the output textures.
	GraphInstance.PrepareOutputsForSave();
	Substance::Helpers::RenderSync(GraphInstance.Instance, true);
	GraphInstance.SaveAllOutputs(false);
}

/** Leaves engine content as it was on disk: the packages of what was made here are not marked for saving. */
void ClearEngineContentDirtyFlags(
	USubstanceInstanceFactory& Factory, USubstanceGraphInstance& GraphInstance, UMaterialInstance* Material)
{
	Factory.GetOutermost()->SetDirtyFlag(false);
	GraphInstance.GetOutermost()->SetDirtyFlag(false);
	if (Material)
	{
		Material->GetOutermost()->SetDirtyFlag(false);
	}
	for (const UTexture2D* Texture : GraphInstance.OutputTextures)
	{
		if (Texture)
		{
			Texture->GetOutermost()->SetDirtyFlag(false);
		}
	}
}

/** The graph instance and material of one graph; OutMaterial receives the material or nothing. */
void CreateGraphAssets(USubstanceInstanceFactory& Factory, const SubstanceAir::FGraphDesc& Graph,
	const FString& PresetXml, const FTransform3f& UVTransform, const FString& PackagePath, const FString& MaterialName,
	bool bEngineContent, TWeakObjectPtr<UMaterialInstance>& OutMaterial)
{
	// Names are made afresh for each graph that CreateSubstanceMaterial passes in.
	const FZEVSubstanceAssetNames Names = MakeSubstanceAssetNames(PackagePath, MaterialName);
	UMaterial* TemplateMaterial = LoadTemplateMaterial();

	UPackage* InstancePackage = CreatePackage(*(PackagePath + TEXT("/") + Names.GraphInstanceName));
	USubstanceGraphInstance* GraphInstance = Substance::Helpers::InstantiateGraph(
		&Factory, Graph, InstancePackage, Names.GraphInstanceName, true, RF_Public | RF_Standalone, TemplateMaterial);
	// The asset registry is told about the new graph instance before PostLoad runs and before its
	// parent material is set.
	FAssetRegistryModule::AssetCreated(GraphInstance);
	GraphInstance->PostLoad();
	GraphInstance->ParentMaterial = TemplateMaterial;

	const USubstanceSettings* Settings = GetDefault<USubstanceSettings>();
	// The output size comes from the project's Substance settings, cast to int32.
	GraphInstance->SetInputInt(TEXT("$outputsize"),
		{static_cast<int32>(Settings->DefaultOutputWidth), static_cast<int32>(Settings->DefaultOutputHeight)});
	RenderAndStoreOutputs(*GraphInstance);

	UPackage* MaterialPackage = CreatePackage(*(PackagePath + TEXT("/") + Names.MaterialName));
	// Each call overwrites OutMaterial. It ends up holding what the last call's CreateMaterial
	// returned, which may be null.
	OutMaterial = Substance::Helpers::CreateMaterial(GraphInstance, Names.MaterialName, MaterialPackage);
	UMaterialInstance* Material = OutMaterial.Get();
	if (Material)
	{
		SetUpSubstanceMaterial(*Material, UVTransform);
		// A preset is applied only after the material exists and its tiling is set. The outputs
		// are rendered a second time only when the preset changed an input, and an empty preset
		// skips this step.
		if (!PresetXml.IsEmpty() && ApplyFirstPreset(PresetXml, *GraphInstance->Instance))
		{
			RenderAndStoreOutputs(*GraphInstance);
		}
		// The package is marked dirty before PostEditChange, so that outside engine content the
		// edited material counts as unsaved.
		Material->MarkPackageDirty();
		Material->PostEditChange();
	}

	if (bEngineContent)
	{
		// This runs after all the work, because every step above may have dirtied a package.
		ClearEngineContentDirtyFlags(Factory, *GraphInstance, Material);
	}
}
} // namespace
} // namespace UE::ZEVWeftaMisc

bool FZEVWeftaMiscModule::CreateSubstanceMaterial(FString SbsarFilePath, FString PresetXml, FTransform3f UVTransform,
	FString PackagePath, FString MaterialName, TWeakObjectPtr<UMaterialInstance>& OutMaterial)
{
	using namespace UE::ZEVWeftaMisc;

	TArray<uint8> Archive;
	// On a read failure, nothing has been created and OutMaterial keeps what the caller passed in.
	if (!FFileHelper::LoadFileToArray(Archive, *SbsarFilePath))
	{
		UE_LOG(LogTemp, Error, TEXT("The Substance archive %s could not be read."), *SbsarFilePath);
		return false;
	}
	// The Substance framework reads the archive up to a terminating zero.
	Archive.Add(0);

	// Engine content is checked once here and passed to every graph. The factory itself is named
	// after MaterialName.
	const bool bEngineContent = IsEngineContentPath(PackagePath);
	USubstanceInstanceFactory* Factory = CreateOrReplaceSubstanceFactory(PackagePath, MaterialName);
	if (!Factory)
	{
		return false;
	}
	// Archive.Num() counts the added zero.
	Factory->Initialize(Substance::Helpers::InstantiatePackage(Archive.GetData(), Archive.Num()));
	const TArray<const SubstanceAir::FGraphDesc*> Graphs = Factory->GetGraphDescs();
	if (Graphs.Num() == 0)
	{
		UE_LOG(LogTemp, Error, TEXT("The Substance archive %s holds no graph."), *SbsarFilePath);
		// Nothing refers to a factory without graphs; the next garbage collection takes it.
		Factory->ClearFlags(RF_Standalone);
		// OutMaterial is not touched on this path.
		return false;
	}
	// Lets the factory tell later whether its archive changed on disk.
	Factory->SourceFilePath = SbsarFilePath;
	// Both the path and the time stamp are stored, with the time stamp kept as text.
	Factory->SourceFileTimestamp = IFileManager::Get().GetTimeStamp(*Factory->SourceFilePath).ToString();

	// Graphs are built in the order the factory lists them.
	for (const SubstanceAir::FGraphDesc* Graph : Graphs)
	{
		CreateGraphAssets(
			*Factory, *Graph, PresetXml, UVTransform, PackagePath, MaterialName, bEngineContent, OutMaterial);
	}

	// The call still returns true when no material came out: the caller then gets a default
	// surface material instance.
	if (!OutMaterial.IsValid())
	{
		OutMaterial = MakeDefaultMaterialInstance();
	}
	return true;
}

// The module registers under the name "ZEVWeftaMisc", the ModuleName the editor module loads it
// by.
IMPLEMENT_MODULE(FZEVWeftaMiscModule, ZEVWeftaMisc)
