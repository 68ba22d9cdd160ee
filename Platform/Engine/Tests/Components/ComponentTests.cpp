/*
 * Tests component life cycles through UTestRecordingComponent. Registration hooks fire once per
 * change, and destroying a component unregisters it while leaving freeing to the garbage
 * collector. Relative transforms compose with the parent's, and attachment refuses cycles. These
 * fixture-less tests have no TearDown, so most of them destroy their components and run
 * CollectGarbage themselves. Death tests match part of the message of the failing check.
 */
#include "CoreMinimal.h"
#include "TestComponents.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
UTestRecordingComponent* NewComponent(const TCHAR* Name)
{
	return NewObject<UTestRecordingComponent>(GetTransientPackage(), FName(Name), RF_Transient);
}

// Compares each axis within 1e-6 and tags a failure with the axis name. Locations that pass
// through rotations pick up float rounding, so exact equality would fail.
void ExpectNear(const FVector& Actual, const FVector& Expected)
{
	EXPECT_NEAR(Actual.X, Expected.X, 1e-6) << "X";
	EXPECT_NEAR(Actual.Y, Expected.Y, 1e-6) << "Y";
	EXPECT_NEAR(Actual.Z, Expected.Z, 1e-6) << "Z";
}
}

TEST(ActorComponentTest, RegistrationCallsEachHookOncePerChange)
{
	UTestRecordingComponent* Component = NewComponent(TEXT("Registered"));
	EXPECT_FALSE(Component->IsRegistered());
	Component->RegisterComponent();
	// A second register on a registered component is a no-op, so the count stays at 1; the same
	// holds for the repeated unregister below.
	Component->RegisterComponent();
	EXPECT_TRUE(Component->IsRegistered());
	EXPECT_EQ(Component->RegisterCount, 1);

	Component->UnregisterComponent();
	Component->UnregisterComponent();
	EXPECT_FALSE(Component->IsRegistered());
	EXPECT_EQ(Component->UnregisterCount, 1);
	Component->DestroyComponent();
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
}

TEST(ActorComponentTest, DestroyComponentUnregistersAndLeavesTheObjectToTheCollector)
{
	UTestRecordingComponent* Component = NewComponent(TEXT("Destroyed"));
	Component->RegisterComponent();
	const TWeakObjectPtr<UTestRecordingComponent> Weak(Component);

	Component->DestroyComponent();
	// The destroyed object is still in memory until collection. It is flagged as being destroyed,
	// so IsValid already reports false.
	EXPECT_TRUE(Component->IsBeingDestroyed());
	EXPECT_FALSE(Component->IsRegistered());
	EXPECT_EQ(Component->UnregisterCount, 1);
	EXPECT_EQ(Component->DestroyedCount, 1);
	EXPECT_FALSE(IsValid(Component));

	// A second destroy does nothing, and DestroyedCount stays at 1.
	Component->DestroyComponent();
	EXPECT_EQ(Component->DestroyedCount, 1);

	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	// Only the collector frees the object, which the expired weak pointer then shows.
	EXPECT_FALSE(Weak.IsValid());
}

TEST(ActorComponentTest, ACollectedRegisteredComponentIsUnregisteredFirst)
{
	// The static total is read first because earlier tests have already added to it. The new
	// component is unreachable right after the next statement, so collecting it must unregister it
	// once.
	const int32 UnregistersBefore = UTestRecordingComponent::TotalUnregisterCount;
	NewComponent(TEXT("Collected"))->RegisterComponent();
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_EQ(UTestRecordingComponent::TotalUnregisterCount, UnregistersBefore + 1);
}

TEST(ActorComponentDeathTest, ADestroyedComponentCannotBeRegisteredAgain)
{
	UTestRecordingComponent* Component = NewComponent(TEXT("Dead"));
	Component->DestroyComponent();
	EXPECT_DEATH(Component->RegisterComponent(), "being destroyed");
}

TEST(SceneComponentTest, TheRelativeTransformIsKeptAsSet)
{
	UTestRecordingComponent* Component = NewComponent(TEXT("Placed"));
	// Rotation, location and non-uniform scale together. With no parent, the component transform
	// equals the relative one.
	const FTransform Transform(FRotator(10.0, 20.0, 30.0), FVector(1.0, 2.0, 3.0), FVector(2.0, 1.0, 0.5));
	Component->SetRelativeTransform(Transform);
	EXPECT_TRUE(Component->GetRelativeTransform().Equals(Transform, 1e-6));
	EXPECT_TRUE(Component->GetComponentTransform().Equals(Transform, 1e-6));

	Component->SetRelativeLocation(FVector(5.0, 0.0, 0.0));
	ExpectNear(Component->GetComponentLocation(), FVector(5.0, 0.0, 0.0));
	Component->DestroyComponent();
}

// A child's place in the world follows its parent, also when the parent moves
// after the attachment or the child changes parents.
TEST(SceneComponentTest, AChildsComponentTransformComposesWithItsParents)
{
	UTestRecordingComponent* Root = NewComponent(TEXT("Root"));
	UTestRecordingComponent* OtherRoot = NewComponent(TEXT("OtherRoot"));
	UTestRecordingComponent* Child = NewComponent(TEXT("Child"));
	Root->SetRelativeTransform(FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(2.0)));
	Child->SetRelativeLocation(FVector(10.0, 0.0, 0.0));

	Child->SetupAttachment(Root);
	EXPECT_EQ(Child->GetAttachParent(), Root);
	ASSERT_EQ(Root->GetAttachChildren().Num(), 1);
	// Scaled by 2, turned 90 degrees about Z (X goes to Y), moved by the root's location.
	ExpectNear(Child->GetComponentLocation(), FVector(100.0, 20.0, 0.0));

	Root->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	// Root moved to (0,0,50). The child's (10,0,0) is scaled to (20,0,0) and turned to (0,20,0),
	// and adding (0,0,50) gives (0,20,50). The child's relative location is unchanged.
	ExpectNear(Child->GetComponentLocation(), FVector(0.0, 20.0, 50.0));
	ExpectNear(Child->GetRelativeLocation(), FVector(10.0, 0.0, 0.0));

	// Attaching an attached child moves it, so Root loses it. OtherRoot is unplaced, so the world
	// location equals the relative (10,0,0).
	Child->SetupAttachment(OtherRoot);
	EXPECT_TRUE(Root->GetAttachChildren().IsEmpty());
	EXPECT_EQ(OtherRoot->GetAttachChildren().Num(), 1);
	ExpectNear(Child->GetComponentLocation(), FVector(10.0, 0.0, 0.0));

	// Null detaches the child from OtherRoot.
	Child->SetupAttachment(nullptr);
	EXPECT_EQ(Child->GetAttachParent(), nullptr);
	EXPECT_TRUE(OtherRoot->GetAttachChildren().IsEmpty());

	for (UTestRecordingComponent* Component : {Root, OtherRoot, Child})
	{
		Component->DestroyComponent();
	}
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
}

TEST(SceneComponentTest, DestroyingAParentLetsItsChildrenGo)
{
	UTestRecordingComponent* Parent = NewComponent(TEXT("Parent"));
	UTestRecordingComponent* Child = NewComponent(TEXT("Orphan"));
	Parent->SetRelativeLocation(FVector(0.0, 0.0, 100.0));
	Child->SetRelativeLocation(FVector(1.0, 0.0, 0.0));
	Child->SetupAttachment(Parent);

	Parent->DestroyComponent();
	EXPECT_EQ(Child->GetAttachParent(), nullptr);
	// Detached, the child keeps only its own (1,0,0), not the (1,0,100) it had below the parent.
	ExpectNear(Child->GetComponentLocation(), FVector(1.0, 0.0, 0.0));
	Child->DestroyComponent();
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
}

TEST(SceneComponentDeathTest, AComponentCannotBeAttachedBelowItself)
{
	UTestRecordingComponent* Parent = NewComponent(TEXT("Loop"));
	UTestRecordingComponent* Child = NewComponent(TEXT("LoopChild"));
	Child->SetupAttachment(Parent);
	// A self-attach and an attach below one's own child are both rejected, so the attachment tree
	// cannot form a loop.
	EXPECT_DEATH(Parent->SetupAttachment(Child), "cannot be attached to itself or below itself");
	EXPECT_DEATH(Parent->SetupAttachment(Parent), "cannot be attached to itself or below itself");
}
