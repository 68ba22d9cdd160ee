// Copyright ZEV. All Rights Reserved.

#include "AnimationEditorPreviewScene.h"

#include "Animation/AnimationAsset.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Engine/DataAsset.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PreviewCollectionInterface.h"
#include "UObject/UObjectGlobals.h"

// The constructor spawns the scene's one actor in the preview world, makes a debug skeletal mesh
// component owned by that actor as its root, and registers it with the scene at the identity
// transform. Every other method dereferences Actor and PreviewMeshComponent, so this setup has to
// come first.
FAnimationEditorPreviewScene::FAnimationEditorPreviewScene()
	: IPersonaPreviewScene(ConstructionValues())
{
	Actor = GetWorld()->SpawnActor<AActor>();
	PreviewMeshComponent = NewObject<UDebugSkelMeshComponent>(Actor);
	Actor->AddOwnedComponent(PreviewMeshComponent);
	Actor->SetRootComponent(PreviewMeshComponent);
	AddComponent(PreviewMeshComponent, FTransform::Identity);
}

// bAllowOverrideBaseMesh is ignored. After the mesh changes, the stored animation asset is applied
// again so that the new mesh shows the same preview.
void FAnimationEditorPreviewScene::SetPreviewMesh(USkeletalMesh* NewPreviewMesh, bool bAllowOverrideBaseMesh)
{
	(void)bAllowOverrideBaseMesh;
	PreviewMeshComponent->SetSkeletalMesh(NewPreviewMesh);
	ShowPreviewAnimationPose();
}

// bEnablePreview is ignored: the preview is always enabled, with whatever asset is stored,
// including null.
void FAnimationEditorPreviewScene::SetPreviewAnimationAsset(UAnimationAsset* AnimAsset, bool bEnablePreview)
{
	(void)bEnablePreview;
	PreviewAnimationAsset = AnimAsset;
	ShowPreviewAnimationPose();
}

void FAnimationEditorPreviewScene::ShowPreviewAnimationPose()
{
	PreviewMeshComponent->EnablePreview(true, PreviewAnimationAsset);
}

void FAnimationEditorPreviewScene::SetAdditionalMeshes(UDataAsset* InAdditionalMeshes)
{
	// Each earlier additional component is unregistered from the scene, detached and removed from
	// the actor before the list is cleared, so repeated calls do not pile up components.
	for (USkeletalMeshComponent* Component : AdditionalMeshComponents)
	{
		RemoveComponent(Component);
		Component->SetupAttachment(nullptr);
		Actor->RemoveOwnedComponent(Component);
	}
	AdditionalMeshComponents.Reset();

	// A null asset, or one that does not implement the preview collection interface, leaves the
	// scene with no additional meshes.
	const IPreviewCollectionInterface* Collection = Cast<IPreviewCollectionInterface>(InAdditionalMeshes);
	if (Collection == nullptr)
	{
		return;
	}
	TArray<USkeletalMesh*> Meshes;
	Collection->GetPreviewSkeletalMeshes(Meshes);
	for (USkeletalMesh* Mesh : Meshes)
	{
		// Each listed mesh gets its own component, owned by the actor and registered at identity.
		// It is attached under the preview mesh component so it follows that component.
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(Actor);
		Component->SetSkeletalMesh(Mesh);
		Actor->AddOwnedComponent(Component);
		AddComponent(Component, FTransform::Identity);
		Component->SetupAttachment(PreviewMeshComponent);
		AdditionalMeshComponents.Add(Component);
	}
}

// Reports every UObject the scene holds, so that garbage collection keeps the actor, the
// components and the previewed asset alive.
void FAnimationEditorPreviewScene::AddReferencedObjects(FReferenceCollector& Collector)
{
	IPersonaPreviewScene::AddReferencedObjects(Collector);
	Collector.AddReferencedObject(Actor);
	Collector.AddReferencedObject(PreviewMeshComponent);
	Collector.AddReferencedObject(PreviewAnimationAsset);
	Collector.AddReferencedObjects(AdditionalMeshComponents);
}
