// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVWeftaEditorSaving.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/SubsurfaceProfile.h"
#include "Engine/Texture.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialInterface.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"

namespace UE::ZEVWeftaEditor::Saving
{
namespace
{
// A copied subsurface profile is named SSP_ plus the material's name and is saved in the
// material's folder.
const TCHAR* const SubsurfaceProfilePrefix = TEXT("SSP_");

// A material instance needs its override flag set for the profile to apply, while a base material
// takes the profile directly. A material of any other class is left unchanged.
void SetSubsurfaceProfile(UMaterialInterface& Material, USubsurfaceProfile* Profile)
{
	if (UMaterialInstance* Instance = Cast<UMaterialInstance>(&Material))
	{
		Instance->bOverrideSubsurfaceProfile = true;
		Instance->SubsurfaceProfile = Profile;
	}
	else if (UMaterial* BaseMaterial = Cast<UMaterial>(&Material))
	{
		BaseMaterial->SubsurfaceProfile = Profile;
	}
}

/** Points every texture the instance overrides at a saved copy, saving each texture once. */
void SaveOverriddenTextures(UMaterialInstanceConstant& Copy, const FString& Folder, FSavedTextures& SavedTextures)
{
	// The parameters are read from the copy, which is duplicated from the source instance, so they
	// are the source's texture parameters.
	TArray<FMaterialParameterInfo> Parameters;
	TArray<FGuid> ParameterIds;
	Copy.GetAllTextureParameterInfo(Parameters, ParameterIds);
	for (const FMaterialParameterInfo& Parameter : Parameters)
	{
		UTexture* Texture = nullptr;
		// The true limits the lookup to overridden values, so textures inherited from the parent
		// are not copied. Unset or null values are skipped.
		if (!Copy.GetTextureParameterValue(Parameter, Texture, true) || Texture == nullptr)
		{
			continue;
		}
		UTexture* TextureCopy = nullptr;
		// A texture already copied during this save is reused, so a texture shared by several
		// materials is saved once and all of them point to the same copy.
		if (UTexture* const* Saved = SavedTextures.Find(Texture))
		{
			TextureCopy = *Saved;
		}
		else
		{
			// A failed copy is cached as null as well, so later materials do not retry it and
			// leave that parameter as it was.
			TextureCopy = SaveCopy<UTexture>(Texture, Folder, Texture->GetName());
			SavedTextures.Add(Texture, TextureCopy);
		}
		if (TextureCopy)
		{
			Copy.SetTextureParameterValueEditorOnly(Parameter, TextureCopy);
		}
	}
}
} // namespace

FString JoinPath(const FString& Folder, const FString& Name)
{
	// FString's /= operator inserts one separator between the two parts.
	FString Result = Folder;
	Result /= Name;
	return Result;
}

UObject* CopyIntoPackage(const UObject* Source, const FString& PackagePath, const FString& Name)
{
	if (Source == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Nothing to save as %s: the preview has no object there."),
			*JoinPath(PackagePath, Name));
		return nullptr;
	}
	// The package name and the object name both come from Name: the package name through the
	// asset-creation helper, the object name through sanitising.
	const FString PackageName = AssetCreation::Private::MakeAssetPackageName(PackagePath, Name);
	const FString ObjectName = ObjectTools::SanitizeObjectName(Name);
	// This lambda is handed to MakeRoomForAsset so that it can fetch the package of the same name
	// again.
	const auto GetPackage = [&PackageName] {
		return CreatePackage(*PackageName);
	};
	UPackage* Package = GetPackage();
	if (!AssetCreation::Private::MakeRoomForAsset(Package, Source->GetClass(), ObjectName, GetPackage))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s not saved as %s.%s: another asset there is still in use."),
			*Source->GetName(), *PackageName, *ObjectName);
		return nullptr;
	}
	// The duplicate is placed in the package under the sanitised name; Source itself is not
	// changed.
	UObject* Copy = StaticDuplicateObject(Source, Package, FName(*ObjectName));
	// The transient flag is cleared so the copy is saved to disk, and public and standalone are
	// set so the copy stays loaded even with no references to it.
	Copy->ClearFlags(RF_Transient);
	Copy->SetFlags(RF_Public | RF_Standalone);
	return Copy;
}

void FinishSavedAsset(UObject* Asset)
{
	// Both steps are needed for the editor to save and list the asset, and CopyIntoPackage does
	// neither.
	Asset->MarkPackageDirty();
	FAssetRegistryModule::AssetCreated(Asset);
}

UMaterialInterface* SaveMaterialCopy(const UMaterialInterface* Source, const FString& Folder,
	ESubsurfaceProfileCopy ProfileCopy, FSavedTextures& SavedTextures)
{
	if (Source == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("An empty material slot is not saved into %s."), *Folder);
		return nullptr;
	}
	// The source's own name is used, so the copy, its profile and its textures carry the preview
	// objects' names.
	const FString MaterialName = Source->GetName();
	UMaterialInterface* Copy = CopyIntoPackage<UMaterialInterface>(Source, Folder, MaterialName);
	if (Copy == nullptr)
	{
		return nullptr;
	}
	if (ProfileCopy == ESubsurfaceProfileCopy::Copy)
	{
		// The profile is read from the copy, which refers to the same profile as Source until it
		// is replaced below.
		if (const USubsurfaceProfile* Profile = Copy->GetSubsurfaceProfile_Internal())
		{
			const FString ProfileName = SubsurfaceProfilePrefix + MaterialName;
			// If the profile copy fails, the material keeps its original profile.
			if (USubsurfaceProfile* ProfileCopyAsset = SaveCopy<USubsurfaceProfile>(Profile, Folder, ProfileName))
			{
				SetSubsurfaceProfile(*Copy, ProfileCopyAsset);
			}
		}
	}
	// The material is finished before its textures are copied; SaveOverriddenTextures then edits
	// the parameters of the copy that is already registered.
	FinishSavedAsset(Copy);
	// Only constant instances get their overridden textures copied; base materials and other
	// instance types keep their textures as they are.
	if (UMaterialInstanceConstant* Instance = Cast<UMaterialInstanceConstant>(Copy))
	{
		SaveOverriddenTextures(*Instance, Folder, SavedTextures);
	}
	return Copy;
}

TArray<UMaterialInterface*> SaveMaterialCopies(
	TConstArrayView<UMaterialInterface*> Sources, const FString& Folder, ESubsurfaceProfileCopy ProfileCopy)
{
	// There is one texture cache per call, so textures are shared among the materials of one list
	// but not across calls.
	FSavedTextures SavedTextures;
	TArray<UMaterialInterface*> Copies;
	Copies.Reserve(Sources.Num());
	for (const UMaterialInterface* Source : Sources)
	{
		// Null results are added as well, so that Copies stays index-aligned with Sources.
		Copies.Add(SaveMaterialCopy(Source, Folder, ProfileCopy, SavedTextures));
	}
	return Copies;
}
} // namespace UE::ZEVWeftaEditor::Saving
