// Copyright ZEV. All Rights Reserved.

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/SkinnedAssetCommon.h"
#include "Utils/ZEVWeftaEditorSaving.h"

namespace UE::ZEVWeftaEditor::Saving
{
namespace
{
/** Puts the i-th material copy into the i-th slot; a slot without a copy is emptied. */
void AssignMaterialSlots(USkeletalMesh& Mesh, const TArray<UMaterialInterface*>& Copies)
{
	// GetMaterials hands back the mesh's own array, so the slots below are changed in place on the
	// new mesh.
	TArray<FSkeletalMaterial>& Slots = Mesh.GetMaterials();
	if (Copies.Num() > Slots.Num())
	{
		UE_LOG(LogTemp, Warning, TEXT("%s has %d material slots: %d material(s) past the last slot are not used."),
			*Mesh.GetPathName(), Slots.Num(), Copies.Num() - Slots.Num());
	}
	for (int32 SlotIndex = 0; SlotIndex < Slots.Num(); ++SlotIndex)
	{
		UMaterialInterface* Copy = Copies.IsValidIndex(SlotIndex) ? Copies[SlotIndex] : nullptr;
		// Warns only when a material is lost; a slot that was already empty is emptied without a
		// message.
		if (Copy == nullptr && Slots[SlotIndex].MaterialInterface)
		{
			UE_LOG(LogTemp, Warning, TEXT("Material slot %d of %s is left empty: its material was not saved."),
				SlotIndex, *Mesh.GetPathName());
		}
		Slots[SlotIndex].MaterialInterface = Copy;
	}
}
} // namespace

USkeletalMesh* SaveSkeletalMeshWithSkeleton(const USkeletalMesh* Source, TConstArrayView<UMaterialInterface*> Materials,
	const FString& PackagePath, const FString& MeshName, const FString& SkeletonName, const FString& MaterialFolder)
{
	// When the mesh cannot be copied, nothing else is copied or saved and the caller gets null.
	USkeletalMesh* Mesh = CopyIntoPackage(Source, PackagePath, MeshName);
	if (Mesh == nullptr)
	{
		return nullptr;
	}

	USkeleton* Skeleton = nullptr;
	if (const USkeleton* SourceSkeleton = Source->GetSkeleton())
	{
		Skeleton = CopyIntoPackage(SourceSkeleton, PackagePath, SkeletonName);
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("%s has no skeleton: it is saved without one."), *Source->GetName());
	}
	// Set even when Skeleton is null, so the mesh's skeleton is whatever this step produced.
	Mesh->SetSkeleton(Skeleton);

	AssignMaterialSlots(*Mesh, SaveMaterialCopies(Materials, MaterialFolder, ESubsurfaceProfileCopy::Copy));

	// Both run after the skeleton and material slots are set, so the built mesh carries them; the
	// skeleton is finished only afterwards, once its preview mesh is the saved mesh.
	Mesh->CalculateInvRefMatrices();
	Mesh->Build();
	FinishSavedAsset(Mesh);

	if (Skeleton)
	{
		Skeleton->SetPreviewMesh(Mesh, true);
		FinishSavedAsset(Skeleton);
	}
	return Mesh;
}
} // namespace UE::ZEVWeftaEditor::Saving
