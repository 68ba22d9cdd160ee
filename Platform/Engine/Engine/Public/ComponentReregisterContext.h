#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UActorComponent;
class UWorld;

// Unregisters a registered component for the context's lifetime and registers it again at the end,
// so that it picks up changed assets; one registered with a world goes back into that world. A
// component that was not registered, or that is destroyed meanwhile, is left alone.
class FComponentReregisterContext
{
public:
	ENGINE_API explicit FComponentReregisterContext(UActorComponent* InComponent);
	ENGINE_API ~FComponentReregisterContext();

	FComponentReregisterContext(const FComponentReregisterContext&) = delete;
	FComponentReregisterContext& operator=(const FComponentReregisterContext&) = delete;

private:
	TWeakObjectPtr<UActorComponent> Component;
	TWeakObjectPtr<UWorld> World;
};
