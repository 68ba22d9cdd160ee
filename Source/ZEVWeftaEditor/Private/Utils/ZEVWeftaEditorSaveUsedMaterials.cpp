// Copyright ZEV. All Rights Reserved.

#include "Components/MeshComponent.h"
#include "Utils/ZEVWeftaEditorSaving.h"
#include "Utils/ZEVWeftaEditorUtils.h"

void ZEVEditorUtils::SaveUsedMaterials(
	const FString& PackagePath, const UMeshComponent* Component, TArray<UMaterialInterface*>& OutMaterials)
{
	using namespace UE::ZEVWeftaEditor::Saving;
	if (Component == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("No materials saved into %s: there is no component."), *PackagePath);
		return;
	}
	// Profiles are copied by the mesh saves only; these copies keep pointing at the profile they had.
	for (UMaterialInterface* Copy :
		SaveMaterialCopies(Component->GetMaterials(), PackagePath, ESubsurfaceProfileCopy::Keep))
	{
		if (Copy)
		{
			OutMaterials.Add(Copy);
		}
	}
}
