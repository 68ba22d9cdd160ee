#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActorComponent.generated.h"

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
	bool bIsBeingDestroyed = false;
};
