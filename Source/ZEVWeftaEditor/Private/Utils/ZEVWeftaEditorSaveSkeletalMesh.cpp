// Copyright ZEV. All Rights Reserved.

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Utils/ZEVWeftaEditorSaving.h"
#include "Utils/ZEVWeftaEditorUtils.h"

void ZEVEditorUtils::SaveAsSkeletalMesh(
	const FString& PackagePath, const FString& Name, const TArray<USkeletalMeshComponent*>& Components)
{
	using namespace UE::ZEVWeftaEditor::Saving;
	// Every component is saved under the same mesh name, skeleton name Name_Skeleton and material
	// folder PackagePath/Name, so each later component's save lands on the names the earlier one
	// used.
	for (const USkeletalMeshComponent* Component : Components)
	{
		const USkeletalMesh* Source = Component ? Component->GetSkeletalMeshAsset() : nullptr;
		// A null component and a component that shows no mesh are both skipped with a warning, and
		// the loop goes on with the rest.
		if (Source == nullptr)
		{
			UE_LOG(LogTemp, Warning, TEXT("Nothing saved as %s for a component without a skeletal mesh."),
				*JoinPath(PackagePath, Name));
			continue;
		}
		SaveSkeletalMeshWithSkeleton(Source, Component->GetMaterials(), PackagePath, Name, Name + TEXT("_Skeleton"),
			JoinPath(PackagePath, Name));
	}
}
