// Copyright ZEV. All Rights Reserved.

#include "AssetRegistry/AssetRegistryModule.h"
#include "MaterialEditingLibrary.h"
#include "MaterialShared.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorMaterialRoads.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMaterialTypes.h"
#include "ZEVRuntimeUtils.h"
#include "ZEVSubstanceMaterialBridge.h"

// Both stay false until UpdateSubstanceStatus is called, and CreateSubstanceMaterial does nothing
// unless both are true.
bool ZEVEditorUtils::SubstanceInstalled = false;
bool ZEVEditorUtils::SubstanceEnabled = false;

void ZEVEditorUtils::UpdateSubstanceStatus(bool Installed, bool Enabled)
{
	SubstanceInstalled = Installed;
	SubstanceEnabled = Enabled;
}

bool ZEVEditorUtils::CreateSubstanceMaterial(FString SbsarFilePath, FString PresetXml, FTransform3f UVTransform,
	FString PackagePath, FString MaterialName, TWeakObjectPtr<UMaterialInstance>& OutMaterial)
{
	// Returns false without touching OutMaterial, which sends the caller to its fallback.
	if (!(SubstanceInstalled && SubstanceEnabled))
	{
		return false;
	}
	// The bridge ships with the plug-in, but a broken installation must cost a material, not the editor.
	IZEVSubstanceMaterialBridge* Bridge =
		FModuleManager::LoadModulePtr<IZEVSubstanceMaterialBridge>(IZEVSubstanceMaterialBridge::ModuleName);
	if (!Bridge)
	{
		UE_LOG(LogTemp, Error, TEXT("The Substance material bridge (module %s) could not be loaded: %s is not made."),
			IZEVSubstanceMaterialBridge::ModuleName, *MaterialName);
		return false;
	}
	// A true result does not by itself promise a live material in OutMaterial;
	// CreateSubstanceOrDefaultMaterial checks that separately.
	return Bridge->CreateSubstanceMaterial(
		SbsarFilePath, PresetXml, UVTransform, PackagePath, MaterialName, OutMaterial);
}

namespace UE::ZEVWeftaEditor::Materials
{
namespace
{
/** A copy of the engine's default surface material in Outer, for a Substance material that cannot be built. */
UMaterial* CreateDefaultMaterialCopy(UObject* Outer, int32 MaterialId)
{
	// The engine's default material is duplicated, not changed; the copy is named TempMaterial
	// followed by the id, e.g. TempMaterial7.
	UMaterial* Copy = DuplicateObject<UMaterial>(
		UMaterial::GetDefaultMaterial(MD_Surface), Outer, *(TEXT("TempMaterial") + FString::FromInt(MaterialId)));
	UMaterialEditingLibrary::LayoutMaterialExpressions(Copy);
	// Standalone keeps the copy from being garbage collected while nothing refers to it;
	// registering it makes it appear as an asset.
	Copy->SetFlags(RF_Standalone);
	Copy->MarkPackageDirty();
	Copy->PostEditChange();
	FAssetRegistryModule::AssetCreated(Copy);
	return Copy;
}

/** Whether the bridge's instance takes its opacity from a map. */
bool HasOpacityMap(const UMaterialInstance& Instance)
{
	UTexture* Opacity = nullptr;
	// The final true counts only a texture set on the instance itself, not one inherited from its
	// parent, and a null texture does not count.
	return Instance.GetTextureParameterValue(FMaterialParameterInfo(TEXT("opacity")), Opacity, true) && Opacity;
}
} // namespace

UMaterialInterface* CreateSubstanceOrDefaultMaterial(
	UObject* Outer, const FString& Name, const ZevWeftaCore::Material& Mat)
{
	// E.g. name Shirt and id 7 give Ds_Shirt_7.
	const FString MaterialName = TEXT("Ds_") + Name + TEXT("_") + FString::FromInt(Mat.Id);
	const FString PackagePath = FPackageName::GetLongPackagePath(Outer->GetOutermost()->GetName());
	const FTransform3f UVTransform = ZEVRuntimeUtils::ToSubstanceUV(Mat.SubstanceUVTransform);

	TWeakObjectPtr<UMaterialInstance> Created;
	if (!ZEVEditorUtils::CreateSubstanceMaterial(UTF8_TO_TCHAR(Mat.SubstanceFilePath.c_str()),
			UTF8_TO_TCHAR(Mat.SubstancePreset.c_str()), UVTransform, PackagePath, MaterialName, Created))
	{
		// Reached when Substance is not installed or not enabled, the bridge will not load, or the
		// bridge reports failure.
		return CreateDefaultMaterialCopy(Outer, Mat.Id);
	}
	UMaterialInstance* Instance = Created.Get();
	if (!Instance)
	{
		UE_LOG(LogTemp, Error, TEXT("The Substance material bridge reported %s as made but handed back no material."),
			*MaterialName);
		return CreateDefaultMaterialCopy(Outer, Mat.Id);
	}
	if (HasOpacityMap(*Instance))
	{
		OverrideBlendModeForOpacity(*Instance);
		// The update context refreshes the instance when it goes out of scope at the end of this
		// block.
		FMaterialUpdateContext UpdateContext(FMaterialUpdateContext::EOptions::Default, GMaxRHIShaderPlatform);
		UpdateContext.AddMaterialInstance(Instance);
		Instance->MarkPackageDirty();
	}
	return Instance;
}
} // namespace UE::ZEVWeftaEditor::Materials
