// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GroomComponent.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"
#include "ZEVDynamicMeshData.h"
#include "ZEVSkeletalMeshData.h"

namespace ZEVWeftaEditorTests
{
/**
 * The preview components the window shows for the sample scene: the garment "Shirt" as a dynamic
 * mesh component with its materials and a groom component per groom ("GroomComponent<i>"), and
 * the avatar as a skeletal mesh component, all in the transient package.
 */
struct FSamplePreview
{
	FZEVDynamicMeshData GarmentData;
	FZEVSkeletalMeshData AvatarData;
	UDynamicMeshComponent* Garment = nullptr;
	USkeletalMeshComponent* Avatar = nullptr;

	void Build()
	{
		ZEVEditorUtils::SurfaceMeshToDynamicMeshData(ZevWeftaSample::BuildSampleGarment(), TEXT("Shirt"), &GarmentData);
		Garment = NewObject<UDynamicMeshComponent>(GetTransientPackage());
		Garment->SetMesh(UE::Geometry::FDynamicMesh3(*GarmentData.DynamicMesh));
		for (int32 Index = 0; Index < GarmentData.Materials.Num(); ++Index)
		{
			Garment->SetMaterial(Index, GarmentData.Materials[Index].Material);
		}
		for (int32 Index = 0; Index < GarmentData.Grooms.Num(); ++Index)
		{
			UGroomComponent* Groom =
				NewObject<UGroomComponent>(GetTransientPackage(), *FString::Printf(TEXT("GroomComponent%d"), Index));
			Groom->SetGroomAsset(GarmentData.Grooms[Index]);
			Groom->SetupAttachment(Garment);
		}

		ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(ZevWeftaSample::BuildSampleAvatar(), TEXT("Avatar"), &AvatarData);
		Avatar = NewObject<USkeletalMeshComponent>(GetTransientPackage());
		Avatar->SetSkeletalMesh(AvatarData.SkeletalMesh);
	}
};
} // namespace ZEVWeftaEditorTests
