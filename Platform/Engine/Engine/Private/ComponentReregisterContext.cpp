#include "ComponentReregisterContext.h"

#include "Components/ActorComponent.h"

FComponentReregisterContext::FComponentReregisterContext(UActorComponent* InComponent)
{
	if (IsValid(InComponent) && InComponent->IsRegistered())
	{
		Component = InComponent;
		InComponent->UnregisterComponent();
	}
}

FComponentReregisterContext::~FComponentReregisterContext()
{
	UActorComponent* Target = Component.Get();
	if (IsValid(Target) && !Target->IsBeingDestroyed())
	{
		Target->RegisterComponent();
	}
}
