/*
 * Checks that single and multicast delegates bound to an engine object stop being bound once
 * garbage collection removes that object. Also checks that the post-collection event fires once
 * per collection, after the collection ends.
 */
#include "ObjectTestFixture.h"
#include "TestObjects.h"

#include "Delegates/Delegate.h"

namespace
{
DECLARE_DELEGATE_RetVal_OneParam(int32, FTestNumberDelegate, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FTestNumberEvent, int32);
}

using FDelegateBindingTest = FObjectTest;

// Core's delegates hold engine objects through TWeakObjectPtr: once the
// object is collected, the binding is gone.
TEST_F(FDelegateBindingTest, DelegatesBoundToObjectsDieWithThem)
{
	UTestObject* Object = NewObject<UTestObject>(Package);
	FTestNumberDelegate Single = FTestNumberDelegate::CreateUObject(Object, &UTestObject::AddToNumber);
	FTestNumberEvent Event;
	Event.AddUObject(Object, &UTestObject::IncreaseNumber);

	// Number goes from 0 to 2 through the single delegate, then to 5 through the broadcast.
	EXPECT_EQ(Single.Execute(2), 2);
	Event.Broadcast(3);
	EXPECT_EQ(Object->Number, 5);

	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(Single.IsBound());
	// Broadcasting after the collection drops the dead binding, so the event is unbound
	// afterwards.
	Event.Broadcast(1);
	EXPECT_FALSE(Event.IsBound());
}

TEST_F(FDelegateBindingTest, PostGarbageCollectIsBroadcastAfterEachCollection)
{
	int32 Collections = 0;
	const FDelegateHandle Handle = FCoreUObjectDelegates::GetPostGarbageCollect().AddLambda([&Collections]() {
		EXPECT_FALSE(IsGarbageCollecting());
		++Collections;
	});
	CollectGarbage(RF_NoFlags);
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	// Removed before the check so the lambda never outlives the local it captures.
	FCoreUObjectDelegates::GetPostGarbageCollect().Remove(Handle);
	EXPECT_EQ(Collections, 2);
}
