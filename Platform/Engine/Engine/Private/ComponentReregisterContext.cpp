/*
 * Unregisters a registered component for the life of the context and registers it again on
 * destruction. It goes back into the same world if that world listed it, and is skipped if the
 * component is gone or being destroyed by then.
 */
#include "ComponentReregisterContext.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"

FComponentReregisterContext::FComponentReregisterContext(UActorComponent* InComponent)
{
	if (!IsValid(InComponent) || !InComponent->IsRegistered())
	{
		return;
	}
	Component = InComponent;
	UWorld* ComponentWorld = InComponent->GetWorld();
	if (ComponentWorld && ComponentWorld->GetRegisteredComponents().Contains(InComponent))
	{
		World = ComponentWorld;
	}
	InComponent->UnregisterComponent();
}

FComponentReregisterContext::~FComponentReregisterContext()
{
	UActorComponent* Target = Component.Get();
	if (!IsValid(Target) || Target->IsBeingDestroyed())
	{
		return;
	}
	// With no recorded world, plain registration is used, which adds the component to no world's
	// list.
	if (UWorld* TargetWorld = World.Get())
	{
		Target->RegisterComponentWithWorld(TargetWorld);
	}
	else
	{
		Target->RegisterComponent();
	}
}
