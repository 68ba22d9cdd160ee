#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "Actor.generated.h"

class UWorld;

// An object placed in a world: the components it owns and the root component that places it.
// Actors are made by UWorld::SpawnActor with their world as outer and end with Destroy, which
// unregisters their components and marks the actor and its components as garbage. Attachments
// between components are left as they were, as the engine leaves them.
UCLASS()
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	USceneComponent* GetRootComponent() const { return RootComponent; }
	// The component must be owned by this actor (created with it as outer); null clears the root.
	bool SetRootComponent(USceneComponent* NewRootComponent);

	// Adds a component created with this actor as outer to the actor's components (once).
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	const TArray<TObjectPtr<UActorComponent>>& GetComponents() const { return OwnedComponents; }

	// The world the actor was spawned in.
	UWorld* GetWorld() const;

	// Asks the actor's world to destroy it; true once the actor is destroyed (also when it already
	// was). Network forcing is not supported.
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	// Called once, when the world begins destroying the actor.
	virtual void Destroyed() {}

private:
	friend class UWorld;

	UPROPERTY()
	TObjectPtr<USceneComponent> RootComponent;

	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> OwnedComponents;

	bool bActorIsBeingDestroyed = false;
};
