#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

// The base of components: reusable behaviour that a scene (an actor, a
// preview scene) holds. A component is registered while its scene shows it:
// OnRegister and OnUnregister bracket that time. DestroyComponent ends it for
// good: the component is unregistered, told so, and marked as garbage.
UCLASS(Abstract, DefaultToInstanced, BlueprintType)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	// Registers the component once; registering it again changes nothing.
	void RegisterComponent();
	// Unregisters a registered component; otherwise does nothing.
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	// Registers the component as part of InWorld; a component registered with another world stops.
	void RegisterComponentWithWorld(UWorld* InWorld);

	// The actor that owns the component: the first actor among its outers, or null.
	AActor* GetOwner() const;
	// The world the component is registered with, else its owner's world, else null.
	UWorld* GetWorld() const;

	// Unregisters the component, calls OnComponentDestroyed and marks it as
	// garbage; a second call does nothing.
	void DestroyComponent(bool bPromoteChildren = false);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	virtual void BeginDestroy() override;

protected:
	virtual void OnRegister();
	virtual void OnUnregister();
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);

private:
	bool bRegistered = false;
	UWorld* WorldPrivate = nullptr;
	bool bIsBeingDestroyed = false;
};
