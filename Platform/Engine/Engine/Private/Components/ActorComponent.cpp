/*
 * Tracks whether a component is registered and with which world. It calls the OnRegister and
 * OnUnregister hooks around the flag changes and keeps the world's list of registered components
 * in step. Destruction sets a flag that blocks later registration.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

void UActorComponent::RegisterComponent()
{
	if (bRegistered)
	{
		return;
	}
	// Registration is refused once destruction has begun.
	checkf(!bIsBeingDestroyed && IsValid(this), TEXT("RegisterComponent on %s, which is being destroyed"), *GetName());
	bRegistered = true;
	OnRegister();
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	checkf(InWorld, TEXT("RegisterComponentWithWorld on %s without a world"), *GetName());
	// Registering again with the same world does nothing. Doing it with a different world fails
	// the check.
	checkf(!bRegistered || WorldPrivate == InWorld, TEXT("%s is registered with another world"), *GetName());
	if (bRegistered)
	{
		return;
	}
	WorldPrivate = InWorld;
	RegisterComponent();
	// The world's list is updated only after OnRegister has run.
	InWorld->AddRegisteredComponent(this);
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	OnUnregister();
	bRegistered = false;
	if (WorldPrivate)
	{
		WorldPrivate->RemoveRegisteredComponent(this);
		WorldPrivate = nullptr;
	}
}

AActor* UActorComponent::GetOwner() const
{
	return GetTypedOuter<AActor>();
}

UWorld* UActorComponent::GetWorld() const
{
	// A world set at registration wins. Otherwise the owning actor's world is used, or null when
	// there is no owner.
	if (WorldPrivate)
	{
		return WorldPrivate;
	}
	const AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	checkf(!bPromoteChildren, TEXT("DestroyComponent: promoting children to the parent is not supported"));
	if (bIsBeingDestroyed)
	{
		return;
	}
	// Set first so repeated calls return early and RegisterComponent refuses this component.
	bIsBeingDestroyed = true;
	UnregisterComponent();
	OnComponentDestroyed(false);
	MarkAsGarbage();
}

void UActorComponent::BeginDestroy()
{
	// A component collected or replaced while registered still gets its OnUnregister.
	UnregisterComponent();
	Super::BeginDestroy();
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	(void)bDestroyingHierarchy;
}
