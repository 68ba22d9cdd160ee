#include "Components/ActorComponent.h"

void UActorComponent::RegisterComponent()
{
	if (bRegistered)
	{
		return;
	}
	checkf(!bIsBeingDestroyed && IsValid(this), TEXT("RegisterComponent on %s, which is being destroyed"), *GetName());
	bRegistered = true;
	OnRegister();
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	OnUnregister();
	bRegistered = false;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	checkf(!bPromoteChildren, TEXT("DestroyComponent: promoting children to the parent is not supported"));
	if (bIsBeingDestroyed)
	{
		return;
	}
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
