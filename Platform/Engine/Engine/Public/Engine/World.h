#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "RHIDefinitions.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "World.generated.h"

class UActorComponent;

// What SpawnActor takes besides the class and the placement.
struct FActorSpawnParameters
{
	// The actor's object name; none lets the world choose a unique one.
	FName Name;
	EObjectFlags ObjectFlags = RF_Transactional;
};

// A world: the actors spawned in it, the components registered with it (what its renderers see)
// and the feature level it renders at. Preview scenes make worlds of their own.
UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnActorDestroyed, AActor*);

	UWorld();

	// Makes an actor of Class (AActor or a subclass) with the world as outer and places its root
	// component, if the class makes one, at Transform.
	AActor* SpawnActor(UClass* Class, const FTransform* Transform = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

	template <typename T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}

	// Destroys an actor of this world: calls its Destroyed, tells the destroyed-actor handlers,
	// unregisters its components and marks the actor and its components as garbage. An actor
	// already being destroyed is left alone. Always true.
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	FDelegateHandle AddOnActorDestroyedHandler(const FOnActorDestroyed::FDelegate& Handler);
	void RemoveOnActorDestroyededHandler(FDelegateHandle Handle);

	ERHIFeatureLevel::Type GetFeatureLevel() const { return FeatureLevel; }
	// Changes the level the world renders at (no shaders exist to recompile headless).
	void ChangeFeatureLevel(
		ERHIFeatureLevel::Type InFeatureLevel, bool bShowSlowProgressDialog = true, bool bForceUpdate = false);

	// Advances the world's time; ticking actors and components is not supported, so only the
	// full level tick of a world whose actors have nothing to tick is accepted.
	void Tick(ELevelTick TickType, float DeltaSeconds);
	double GetTimeSeconds() const { return TimeSeconds; }

	// The actors alive in the world, in spawn order (the engine's persistent level holds them).
	const TArray<TObjectPtr<AActor>>& GetActors() const { return Actors; }
	// The components registered with the world, in registration order: what a renderer of the
	// world draws (the engine keeps them in the world's render scene).
	const TArray<UActorComponent*>& GetRegisteredComponents() const { return RegisteredComponents; }

	ERHIFeatureLevel::Type FeatureLevel;

private:
	friend class UActorComponent;
	void AddRegisteredComponent(UActorComponent* Component) { RegisteredComponents.AddUnique(Component); }
	void RemoveRegisteredComponent(UActorComponent* Component) { RegisteredComponents.Remove(Component); }

	UPROPERTY()
	TArray<TObjectPtr<AActor>> Actors;

	TArray<UActorComponent*> RegisteredComponents;
	FOnActorDestroyed ActorDestroyedHandlers;
	double TimeSeconds = 0.0;
};

// A world the engine keeps track of, with the role it plays (only the editor's main world exists).
struct FWorldContext
{
	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }

private:
	UWorld* ThisCurrentWorld = nullptr;
};
