// Copyright ZEV. All Rights Reserved.

#include "Animation/AnimSequence.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "ComponentReregisterContext.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/SkinnedAssetCommon.h"
#include "UObject/UObjectIterator.h"
#include "Utils/ZEVWeftaEditorAnimationKeys.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorSaving.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "ZEVSkeletalMeshData.h"

namespace
{
using namespace UE::ZEVWeftaEditor;

/** The transient mesh's materials, one per material slot, in slot order. */
TArray<UMaterialInterface*> GetSlotMaterials(const USkeletalMesh& Mesh)
{
	TArray<UMaterialInterface*> Materials;
	for (const FSkeletalMaterial& Slot : Mesh.GetMaterials())
	{
		Materials.Add(Slot.MaterialInterface);
	}
	return Materials;
}

/** Open viewports show a skeletal mesh through its component: registering it again picks up the new assets. */
void ReregisterSkeletalMeshComponents()
{
	for (TObjectIterator<USkeletalMeshComponent> It; It; ++It)
	{
		if (!It->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
		{
			FComponentReregisterContext ReregisterContext(*It);
		}
	}
}
} // namespace

void ZEVEditorUtils::SaveAsAnimSequence(
	FString PackagePath, FString Name, const ZevWeftaCore::JointAnimation& Animation)
{
	if (Animation.Frames.empty())
	{
		UE_LOG(LogTemp, Warning, TEXT("Animation %s not saved: it has no frames."), *Name);
		return;
	}

	const TSharedPtr<FZEVSkeletalMeshData> MeshData = MakeShared<FZEVSkeletalMeshData>();
	SurfaceMeshToSkeletalMeshData(Animation.Mesh, Name, MeshData.Get());
	if (MeshData->SkeletalMesh == nullptr || MeshData->Skeleton == nullptr)
	{
		UE_LOG(
			LogTemp, Error, TEXT("Animation %s not saved: its avatar could not be made into a skeletal mesh."), *Name);
		return;
	}

	USkeletalMesh* Mesh =
		Saving::SaveSkeletalMeshWithSkeleton(MeshData->SkeletalMesh, GetSlotMaterials(*MeshData->SkeletalMesh),
			PackagePath, Name + TEXT("_SkeletalMesh"), Name + TEXT("_Skeleton"), Saving::JoinPath(PackagePath, Name));
	USkeleton* Skeleton = Mesh ? Mesh->GetSkeleton() : nullptr;
	if (Skeleton == nullptr)
	{
		UE_LOG(
			LogTemp, Error, TEXT("Animation %s not saved: its skeletal mesh or skeleton could not be saved."), *Name);
		return;
	}

	// The name may hold an asset of another class from an earlier save (a mesh saved as Walk):
	// that one gives way unless it is still in use.
	UAnimSequence* Sequence =
		AssetCreation::CreateOrReplaceAsset<UAnimSequence>(PackagePath, Name, RF_Public | RF_Standalone);
	if (Sequence == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("Animation %s not saved: another asset at %s is still in use."), *Name,
			*Saving::JoinPath(PackagePath, Name));
		return;
	}
	Sequence->SetSkeleton(Skeleton);
	AnimationKeys::WriteAnimationData(*Sequence, Animation.Frames);

	ReregisterSkeletalMeshComponents();

	Sequence->SetPreviewMesh(Mesh, true);
	Sequence->MarkPackageDirty();
	FAssetRegistryModule::AssetCreated(Sequence);
}
