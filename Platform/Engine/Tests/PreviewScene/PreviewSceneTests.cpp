/*
 * Covers preview scenes. Components added to a scene are registered with the scene's own world.
 * The scene keeps that world and its components alive across garbage collection until the scene
 * goes out of scope. Destroying an actor in that world unregisters the actor's components. The
 * helpers create components owned by an actor and count the actors in a world.
 */
#include "AdvancedPreviewScene.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
USceneComponent* NewOwnedComponent(AActor* Actor, const TCHAR* Name)
{
	USceneComponent* Component = NewObject<USceneComponent>(Actor, FName(Name), RF_Transient);
	// The actor is the outer, but the component must also be added as owned for GetOwner to report
	// the actor.
	Actor->AddOwnedComponent(Component);
	return Component;
}

int32 CountActors(const UWorld* World)
{
	int32 Count = 0;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		++Count;
	}
	return Count;
}
}

TEST(PreviewSceneTest, AddedComponentsAreRegisteredWithTheSceneWorldUntilRemoved)
{
	FAdvancedPreviewScene Scene(FPreviewScene::ConstructionValues(), 0.0f);
	UWorld* World = Scene.GetWorld();
	ASSERT_NE(World, nullptr);
	AActor* Actor = World->SpawnActor<AActor>();
	USceneComponent* Component = NewOwnedComponent(Actor, TEXT("Placed"));

	// The transform given to AddComponent sets where the component ends up, which is read back as
	// the location (1, 2, 3).
	Scene.AddComponent(Component, FTransform(FVector(1.0, 2.0, 3.0)), false);
	EXPECT_TRUE(Component->IsRegistered());
	EXPECT_EQ(Component->GetWorld(), World);
	EXPECT_EQ(Component->GetOwner(), Actor);
	EXPECT_EQ(Component->GetComponentLocation(), FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(World->GetRegisteredComponents(), TArray<UActorComponent*>({Component}));

	Scene.RemoveComponent(Component);
	EXPECT_FALSE(Component->IsRegistered());
	// RemoveComponent both unregisters the component and drops it from the scene's own list.
	EXPECT_TRUE(World->GetRegisteredComponents().IsEmpty());
	EXPECT_TRUE(Scene.GetComponents().IsEmpty());
}

TEST(PreviewSceneTest, SceneKeepsItsWorldAndComponentsThroughGarbageCollection)
{
	TWeakObjectPtr<UWorld> WeakWorld;
	TWeakObjectPtr<USceneComponent> WeakComponent;
	{
		FPreviewScene Scene;
		WeakWorld = Scene.GetWorld();
		USceneComponent* Component = NewObject<USceneComponent>(GetTransientPackage(), FName(), RF_Transient);
		WeakComponent = Component;
		Scene.AddComponent(Component, FTransform::Identity);
		// Nothing but the scene refers to the transient component, yet it survives this collection
		// while the scene exists.
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		EXPECT_TRUE(WeakWorld.IsValid());
		EXPECT_TRUE(WeakComponent.IsValid());
	}
	// Once the scene has been destroyed, the same collection frees both the world and the
	// component.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_FALSE(WeakWorld.IsValid());
	EXPECT_FALSE(WeakComponent.IsValid());
}

TEST(PreviewSceneTest, DestroyingAnActorUnregistersItsComponentsOnceAndKeepsTheirAttachments)
{
	FPreviewScene Scene;
	UWorld* World = Scene.GetWorld();
	AActor* Actor = World->SpawnActor<AActor>();
	USceneComponent* Parent = NewOwnedComponent(Actor, TEXT("Parent"));
	USceneComponent* Child = NewOwnedComponent(Actor, TEXT("Child"));
	Child->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform);
	Scene.AddComponent(Parent, FTransform::Identity);
	Scene.AddComponent(Child, FTransform::Identity);
	EXPECT_TRUE(Actor->SetRootComponent(Parent));
	int32 DestroyedCount = 0;
	const FDelegateHandle Handle = World->AddOnActorDestroyedHandler(
		UWorld::FOnActorDestroyed::FDelegate::CreateLambda([&DestroyedCount](AActor*) {
			++DestroyedCount;
		}));

	// The second Destroy also returns true, but the destroyed handler fires only once, as
	// DestroyedCount shows.
	EXPECT_TRUE(Actor->Destroy());
	EXPECT_TRUE(Actor->Destroy());
	World->RemoveOnActorDestroyededHandler(Handle);

	EXPECT_EQ(DestroyedCount, 1);
	EXPECT_TRUE(Actor->IsActorBeingDestroyed());
	EXPECT_EQ(CountActors(World), 0);
	EXPECT_FALSE(Parent->IsRegistered());
	EXPECT_FALSE(Child->IsRegistered());
	EXPECT_FALSE(IsValid(Parent));
	// The engine leaves attachments of a destroyed actor's components as they were, so code that
	// walks a destroyed component's children still finds them.
	EXPECT_EQ(Parent->GetNumChildrenComponents(), 1);
	EXPECT_EQ(Parent->GetChildComponent(0), Child);
	// Removing the components from the scene afterwards is allowed.
	Scene.RemoveComponent(Child);
	Scene.RemoveComponent(Parent);
	EXPECT_TRUE(Scene.GetComponents().IsEmpty());
}

TEST(PreviewSceneTest, SpawnedActorsGetUniqueNamesInTheirWorld)
{
	FPreviewScene Scene;
	AActor* First = Scene.GetWorld()->SpawnActor<AActor>();
	AActor* Second = Scene.GetWorld()->SpawnActor<AActor>();
	// Two spawns of the same class in one world get different names.
	EXPECT_NE(First->GetFName(), Second->GetFName());
	EXPECT_EQ(First->GetWorld(), Scene.GetWorld());
	EXPECT_EQ(CountActors(Scene.GetWorld()), 2);
}

TEST(PreviewSceneTest, AdvancedSceneStartsWithTheEngineDefaultsAndTheProjectProfile)
{
	FAdvancedPreviewScene Scene(FPreviewScene::ConstructionValues(), 12.5f);
	const FPreviewScene::ConstructionValues& Values = Scene.GetConstructionValues();
	// The expected engine defaults are a light pitch of -40 and yaw of -67.5, sky brightness 1 and
	// light brightness pi. The floor offset is the 12.5 passed to the constructor, the first
	// profile is active and the world runs at SM5.
	EXPECT_EQ(Values.LightRotation, FRotator(-40.0, -67.5, 0.0));
	EXPECT_FLOAT_EQ(Values.SkyBrightness, 1.0f);
	EXPECT_FLOAT_EQ(Values.LightBrightness, UE_PI);
	EXPECT_FLOAT_EQ(Scene.GetFloorOffset(), 12.5f);
	EXPECT_EQ(Scene.GetCurrentProfileIndex(), 0);
	EXPECT_EQ(Scene.GetWorld()->GetFeatureLevel(), ERHIFeatureLevel::SM5);
}
