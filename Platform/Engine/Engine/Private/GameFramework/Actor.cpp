/*
 * Keeps an actor's root component and owned components, and routes destruction to the world found
 * as the actor's outer.
 */
#include "GameFramework/Actor.h"

#include "Engine/World.h"

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// Null clears the root; a component owned by another actor fails the check.
	checkf(!NewRootComponent || NewRootComponent->GetOwner() == this, TEXT("SetRootComponent: %s is not owned by %s"),
		*NewRootComponent->GetName(), *GetName());
	RootComponent = NewRootComponent;
	return true;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	checkf(Component && Component->GetOwner() == this, TEXT("AddOwnedComponent: %s is not owned by %s"),
		Component ? *Component->GetName() : TEXT("null"), *GetName());
	// Adding the same component twice keeps a single entry.
	OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
}

UWorld* AActor::GetWorld() const
{
	return GetTypedOuter<UWorld>();
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	checkf(!bNetForce, TEXT("Destroy: network forcing is not supported (%s)"), *GetName());
	// An actor that is already being destroyed returns true before any world is needed.
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	UWorld* World = GetWorld();
	checkf(World, TEXT("Destroy: %s was not spawned in a world"), *GetName());
	return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}
