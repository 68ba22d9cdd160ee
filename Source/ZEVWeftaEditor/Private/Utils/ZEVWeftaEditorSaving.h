// Copyright ZEV. All Rights Reserved.

#pragma once

// How a preview object becomes a project asset: a duplicate in a package of its own, public and
// standalone, its package dirty and the asset registry told. The preview objects themselves stay
// in the transient package untouched. Every save flow (meshes, animations, geometry caches) copies
// its materials through the one material rule below, so that a saved material always brings its
// subsurface profile and the textures it overrides along and never points back into the preview.

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"

class UMaterialInterface;
class USkeletalMesh;
class UTexture;

namespace UE::ZEVWeftaEditor::Saving
{
/** The engine's path join: exactly one "/" between Folder and Name. */
FString JoinPath(const FString& Folder, const FString& Name);

/**
 * Duplicates Source into the package PackagePath/Name under the object name Name (both sanitised),
 * public and standalone and never transient, since a transient copy would not reach the disk.
 * An object of Source's class already there is replaced in place; one of another class is deleted
 * first. Null, with a log line, for a null Source or when that other object is still in use.
 * The package is neither marked dirty nor reported: see FinishSavedAsset.
 */
UObject* CopyIntoPackage(const UObject* Source, const FString& PackagePath, const FString& Name);

template <typename T>
T* CopyIntoPackage(const T* Source, const FString& PackagePath, const FString& Name)
{
	return static_cast<T*>(CopyIntoPackage(static_cast<const UObject*>(Source), PackagePath, Name));
}

/** Marks the asset's package dirty and reports the asset to the asset registry as created. */
void FinishSavedAsset(UObject* Asset);

/** CopyIntoPackage, then FinishSavedAsset on the copy. */
template <typename T>
T* SaveCopy(const T* Source, const FString& PackagePath, const FString& Name)
{
	T* Copy = CopyIntoPackage(Source, PackagePath, Name);
	if (Copy)
	{
		FinishSavedAsset(Copy);
	}
	return Copy;
}

/** Whether a material copy brings its own copy of its subsurface profile. */
enum class ESubsurfaceProfileCopy : uint8
{
	Copy,
	Keep,
};

/** The textures copied so far, by source texture: a texture shared by materials is saved once. */
using FSavedTextures = TMap<const UTexture*, UTexture*>;

/**
 * Saves a copy of the material Source into Folder/(its name). With ESubsurfaceProfileCopy::Copy
 * its subsurface profile is saved as Folder/"SSP_"+(its name) and becomes the copy's profile.
 * A material instance's overridden textures are saved into Folder/(texture name), or taken from
 * SavedTextures when an earlier material of the same save already copied them, and the copy's
 * parameters point to those copies. Null, with a log line, when Source is null or its name is
 * held by an asset still in use.
 */
UMaterialInterface* SaveMaterialCopy(const UMaterialInterface* Source, const FString& Folder,
	ESubsurfaceProfileCopy ProfileCopy, FSavedTextures& SavedTextures);

/**
 * SaveMaterialCopy for each of Sources, in order, sharing one texture cache: one entry per source,
 * null where the source was empty or could not be saved.
 */
TArray<UMaterialInterface*> SaveMaterialCopies(
	TConstArrayView<UMaterialInterface*> Sources, const FString& Folder, ESubsurfaceProfileCopy ProfileCopy);

/**
 * Saves a skeletal mesh with a skeleton and materials of its own: the mesh as PackagePath/MeshName,
 * its skeleton as PackagePath/SkeletonName (the skeleton's preview mesh), and Materials (one per
 * material slot, in slot order) by the material rule into MaterialFolder with their subsurface
 * profiles, the i-th copy in the i-th slot. The saved mesh is built with its inverse reference
 * matrices. Materials beyond the mesh's slots are skipped with a log line, and a slot whose
 * material is empty or could not be saved is left empty, so that the mesh never points back into
 * the preview. A mesh without a skeleton is saved without one, with a log line. Null, with a log
 * line, when Source is null or the mesh's name is held by an asset still in use.
 */
USkeletalMesh* SaveSkeletalMeshWithSkeleton(const USkeletalMesh* Source, TConstArrayView<UMaterialInterface*> Materials,
	const FString& PackagePath, const FString& MeshName, const FString& SkeletonName, const FString& MaterialFolder);
} // namespace UE::ZEVWeftaEditor::Saving
