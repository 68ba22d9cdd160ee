/*
 * Holds the world's actors. It spawns them as objects outered to the world and tears them down in
 * a fixed order. It also keeps a feature level and a running time that Tick advances.
 */
#include "Engine/World.h"

#include "Components/SceneComponent.h"
#include "RHIGlobals.h"

UWorld::UWorld()
	: FeatureLevel(GMaxRHIFeatureLevel)
{
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
	checkf(Class && Class->IsChildOf(AActor::StaticClass()), TEXT("SpawnActor in %s: %s is no actor class"), *GetName(),
		Class ? *Class->GetName() : TEXT("null"));
	// The world is the actor's outer, which is how AActor::GetWorld finds it again.
	AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
	// The transform is applied only to a root component the actor already has after construction;
	// without one, the transform is ignored.
	if (Transform && Actor->GetRootComponent())
	{
		Actor->GetRootComponent()->SetRelativeTransform(*Transform);
	}
	Actors.Add(Actor);
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	(void)bShouldModifyLevel;
	checkf(!bNetForce, TEXT("DestroyActor: network forcing is not supported"));
	checkf(Actor && Actor->GetWorld() == this, TEXT("DestroyActor: %s is not an actor of %s"),
		Actor ? *Actor->GetName() : TEXT("null"), *GetName());
	// Destroying the same actor a second time returns true without repeating any step.
	if (Actor->bActorIsBeingDestroyed)
	{
		return true;
	}
	// The flag is set before Destroyed and the handlers run, so an AActor::Destroy called from
	// them returns early instead of recursing.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();
	ActorDestroyedHandlers.Broadcast(Actor);
	for (UActorComponent* Component : Actor->OwnedComponents)
	{
		if (Component)
		{
			Component->UnregisterComponent();
			Component->MarkAsGarbage();
		}
	}
	Actors.Remove(Actor);
	Actor->MarkAsGarbage();
	return true;
}

FDelegateHandle UWorld::AddOnActorDestroyedHandler(const FOnActorDestroyed::FDelegate& Handler)
{
	return ActorDestroyedHandlers.Add(Handler);
}

void UWorld::RemoveOnActorDestroyededHandler(FDelegateHandle Handle)
{
	ActorDestroyedHandlers.Remove(Handle);
}

void UWorld::ChangeFeatureLevel(ERHIFeatureLevel::Type InFeatureLevel, bool bShowSlowProgressDialog, bool bForceUpdate)
{
	(void)bShowSlowProgressDialog;
	(void)bForceUpdate;
	// Accepts levels from ES3_1 up to but not including Num, except SM4_REMOVED.
	checkf(InFeatureLevel >= ERHIFeatureLevel::ES3_1 && InFeatureLevel < ERHIFeatureLevel::Num &&
			InFeatureLevel != ERHIFeatureLevel::SM4_REMOVED,
		TEXT("ChangeFeatureLevel: %d is no feature level"), static_cast<int32>(InFeatureLevel));
	FeatureLevel = InFeatureLevel;
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	checkf(TickType == LEVELTICK_All, TEXT("UWorld::Tick: only the full level tick is supported"));
	TimeSeconds += DeltaSeconds;
}
