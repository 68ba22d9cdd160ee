// Copyright ZEV. All Rights Reserved.

// The static-mesh road of the animation-editor extension: the preview's skeletal meshes frozen
// in their current pose as one transient static mesh, optionally shown beside the preview, and a
// dialog that shows it.

#include "Animation/Skeleton.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DataAsset.h"
#include "Engine/StaticMesh.h"
#include "Export/StaticMeshWeftaExportDialog.h"
#include "Export/ZEVAnimationToolbarExtensionHelper.h"
#include "GameFramework/Actor.h"
#include "IAnimationEditor.h"
#include "IPersonaPreviewScene.h"
#include "IPersonaToolkit.h"
#include "Misc/MessageDialog.h"
#include "PreviewCollectionInterface.h"
#include "ProceduralMeshComponent.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"

#define LOCTEXT_NAMESPACE "FZEVAnimationToolbarExtensionHelper"

namespace
{
// Beside the preview rather than inside it.
const FTransform DisplayedMeshPlacement(FQuat(0.0, 0.0, 0.0, 1.0), FVector(100.0, 0.0, 0.0), FVector(1.0, 1.0, 1.0));
}

void FZEVAnimationToolbarExtensionHelper::ExportStaticMeshAsWefta(bool bInShowInScene)
{
	UStaticMesh* StaticMesh = ConvertAdditionalMeshes();
	if (StaticMesh == nullptr)
	{
		return;
	}
	const TSharedPtr<IAnimationEditor> Editor = AnimationEditor.Pin();
	if (!Editor)
	{
		return;
	}
	if (bInShowInScene)
	{
		AActor* PreviewActor = Editor->GetPersonaToolkit()->GetPreviewScene()->GetActor();
		UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(PreviewActor);
		Component->SetStaticMesh(StaticMesh);
		DisplayMeshInScene(Component, DisplayedMeshPlacement);
	}
	const TSharedRef<StaticMeshWeftaExportDialog> Dialog =
		SNew(StaticMeshWeftaExportDialog)
			.Title(LOCTEXT("ZEVWeftaExportTitle", "ZEVWefta Exporter"))
			.StaticMesh(StaticMesh);
	Dialog->ShowModal();
}

void FZEVAnimationToolbarExtensionHelper::DisplayMeshInScene(USceneComponent* Component, FTransform Transform)
{
	const TSharedPtr<IAnimationEditor> Editor = AnimationEditor.Pin();
	if (!Editor)
	{
		return;
	}
	// No animation instance runs headless, so there are no montages of shown skeletal meshes to
	// stop before they go.
	const TSharedRef<IPersonaPreviewScene> PreviewScene = Editor->GetPersonaToolkit()->GetPreviewScene();
	for (USceneComponent* Displayed : DisplayedComponents)
	{
		PreviewScene->RemoveComponent(Displayed);
	}
	DisplayedComponents.Reset();
	PreviewScene->AddComponent(Component, Transform, false);
	DisplayedComponents.Add(Component);
}

UStaticMesh* FZEVAnimationToolbarExtensionHelper::ConvertAdditionalMeshes()
{
	const TSharedPtr<IAnimationEditor> Editor = AnimationEditor.Pin();
	if (!Editor)
	{
		return nullptr;
	}
	const USkeleton* Skeleton = Editor->GetPersonaToolkit()->GetSkeleton();
	UDataAsset* Collection = Skeleton ? Skeleton->GetAdditionalPreviewSkeletalMeshes() : nullptr;
	if (Collection == nullptr)
	{
		FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(TEXT("Unable to convert. No Mesh Collection.")));
		return nullptr;
	}
	if (Cast<IPreviewCollectionInterface>(Collection) == nullptr)
	{
		FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(TEXT("Unable to convert. No AddtionalMeshes.")));
		return nullptr;
	}
	// Only holds the geometry on its way to the static mesh: never registered or attached.
	UProceduralMeshComponent* ProceduralMesh = NewObject<UProceduralMeshComponent>(GetTransientPackage());
	ZEVEditorUtils::MergeSkeletalMeshesToProceduralMesh(
		GetPersonaSkeletalMeshComponents(AnimationEditor), 0, ProceduralMesh);
	return ZEVEditorUtils::ConvertProceduralMeshToStaticMesh(ProceduralMesh);
}

#undef LOCTEXT_NAMESPACE
