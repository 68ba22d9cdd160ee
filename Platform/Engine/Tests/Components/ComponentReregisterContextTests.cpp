/*
 * Tests FComponentReregisterContext using UTestRecordingComponent, whose counters show how many
 * register and unregister hooks ran. Each test opens the context inside braces, so its destructor
 * runs before the checks that follow the block. The destructor is where the component is put back.
 * TearDown runs a full garbage collection, so the transient components of one test are gone before
 * the next.
 */
#include "ComponentReregisterContext.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "TestComponents.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

// A re-register context takes a registered component out of its scene for its lifetime and puts it
// back at the end; other components are left alone.

namespace
{
class ComponentReregisterContextTest : public testing::Test
{
protected:
	void TearDown() override { CollectGarbage(RF_NoFlags); }

	static UTestRecordingComponent* MakeComponent()
	{
		return NewObject<UTestRecordingComponent>(GetTransientPackage(), NAME_None, RF_Transient);
	}
};
} // namespace

TEST_F(ComponentReregisterContextTest, ARegisteredComponentIsUnregisteredForTheScopeAndRegisteredAfter)
{
	UTestRecordingComponent* Component = MakeComponent();
	Component->RegisterComponent();
	{
		FComponentReregisterContext Context(Component);
		EXPECT_FALSE(Component->IsRegistered());
		// The unregister happens in the constructor, not at the end of the scope.
		EXPECT_EQ(Component->UnregisterCount, 1);
	}
	EXPECT_TRUE(Component->IsRegistered());
	// 2 counts the explicit RegisterComponent plus the one done when the context was destroyed.
	EXPECT_EQ(Component->RegisterCount, 2);
}

TEST_F(ComponentReregisterContextTest, AComponentOfAWorldGoesBackIntoThatWorld)
{
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), NAME_None, RF_Transient);
	UTestRecordingComponent* Component = MakeComponent();
	Component->RegisterComponentWithWorld(World);
	{
		FComponentReregisterContext Context(Component);
		// The world's registered list drops the component while the context lives. Afterwards it
		// returns to that same world, not to a default one.
		EXPECT_FALSE(World->GetRegisteredComponents().Contains(Component));
	}
	EXPECT_TRUE(Component->IsRegistered());
	EXPECT_EQ(Component->GetWorld(), World);
	EXPECT_TRUE(World->GetRegisteredComponents().Contains(Component));
}

TEST_F(ComponentReregisterContextTest, AComponentThatWasNotRegisteredStaysSo)
{
	UTestRecordingComponent* Component = MakeComponent();
	{
		FComponentReregisterContext Context(Component);
	}
	EXPECT_FALSE(Component->IsRegistered());
	EXPECT_EQ(Component->RegisterCount, 0);
	EXPECT_EQ(Component->UnregisterCount, 0);
	// A null component is accepted; constructing and destroying this context must do nothing.
	FComponentReregisterContext NullContext(nullptr);
}

TEST_F(ComponentReregisterContextTest, AComponentDestroyedMeanwhileIsNotRegisteredAgain)
{
	UTestRecordingComponent* Component = MakeComponent();
	Component->RegisterComponent();
	{
		FComponentReregisterContext Context(Component);
		// Destroying inside the scope means the context's end must skip re-registering, so
		// RegisterCount stays at 1 from the first call.
		Component->DestroyComponent();
	}
	EXPECT_FALSE(Component->IsRegistered());
	EXPECT_EQ(Component->RegisterCount, 1);
}
