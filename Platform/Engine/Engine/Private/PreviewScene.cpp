/*
 * A standalone transient world in which components can be registered for previewing. The scene
 * tracks the components it registered, and on destruction it unregisters them, destroys the
 * world's actors and marks the world as garbage. AddReferencedObjects reports the world and the
 * components to the garbage collector, keeping them alive as long as the scene is.
 */
#include "PreviewScene.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

FPreviewScene::FPreviewScene(ConstructionValues CVS)
	: Values(CVS)
	, PreviewWorld(NewObject<UWorld>(GetTransientPackage(), NAME_None, RF_Transient))
{
}

FPreviewScene::~FPreviewScene()
{
	// Iterates a copy, because RemoveComponent removes entries from Components during the loop.
	const TArray<TObjectPtr<UActorComponent>> Remaining = Components;
	for (UActorComponent* Component : Remaining)
	{
		if (Component)
		{
			RemoveComponent(Component);
		}
	}
	if (PreviewWorld)
	{
		// Iterates a copy of the actor list, so the loop does not depend on DestroyActor leaving
		// the world's list unchanged.
		const TArray<TObjectPtr<AActor>> Actors = PreviewWorld->GetActors();
		for (AActor* Actor : Actors)
		{
			PreviewWorld->DestroyActor(Actor);
		}
		PreviewWorld->MarkAsGarbage();
	}
}

void FPreviewScene::AddComponent(UActorComponent* Component, const FTransform& LocalToWorld, bool bAttachToRoot)
{
	checkf(Component, TEXT("FPreviewScene::AddComponent without a component"));
	// Attaching to a root is refused, so bAttachToRoot must be false.
	checkf(!bAttachToRoot, TEXT("FPreviewScene::AddComponent: attaching %s to the scene's root is not supported"),
		*Component->GetName());
	// AddUnique keeps one entry per component even when it is added twice, although registration
	// runs again on each call.
	Components.AddUnique(Component);
	if (USceneComponent* SceneComponent = Cast<USceneComponent>(Component))
	{
		// LocalToWorld is applied as the relative transform; components that are not scene
		// components ignore it.
		SceneComponent->SetRelativeTransform(LocalToWorld);
	}
	Component->RegisterComponentWithWorld(PreviewWorld);
}

void FPreviewScene::RemoveComponent(UActorComponent* Component)
{
	checkf(Component, TEXT("FPreviewScene::RemoveComponent without a component"));
	Component->UnregisterComponent();
	// The component is unregistered before it leaves the tracked list.
	Components.Remove(Component);
}

void FPreviewScene::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(PreviewWorld);
	Collector.AddReferencedObjects(Components);
}
