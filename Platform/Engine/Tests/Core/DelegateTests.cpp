/*
 * Exercises single-cast, multicast and event delegates against every binding kind: raw pointers,
 * shared pointers, static functions, UObjects, and plain, weak and shared-pointer lambdas. Payload
 * arguments given at bind time are appended after the call arguments. A local UObject with a
 * bAlive flag and a matching TWeakObjectPtr let a test mark an object dead without destroying it.
 * Listener types record each value they receive, and GStaticSum accumulates static calls; each
 * test that reads GStaticSum resets it first.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

// The engine's object system is not linked into these tests: a minimal
// object with a weak pointer stands in for it, honouring the declared
// TWeakObjectPtr interface (Get returns null once the object is gone).
class UObject
{
public:
	bool bAlive = true;
};

template <class T, class TWeakObjectPtrBase>
struct TWeakObjectPtr
{
	TWeakObjectPtr(T* InObject = nullptr)
		: Object(InObject)
	{
	}
	// Null is returned both for a null pointer and for an object whose bAlive was cleared, which
	// is how the tests make a UObject binding go stale.
	T* Get() const { return Object && Object->bAlive ? Object : nullptr; }

	T* Object;
};

namespace
{
class UTestObject : public UObject
{
public:
	void OnValue(int32 Value) { Received.Add(Value); }
	TArray<int32> Received;
};

class FListener : public TSharedFromThis<FListener>
{
public:
	void OnValue(int32 Value) { Received.Add(Value); }
	// Folds all three arguments into one number. For Value 2, Tag "ab" and Extra 7 it stores 2*100
	// + 7 + 2 = 209.
	void OnValueWithPayload(int32 Value, FString Tag, int32 Extra) { Received.Add(Value * 100 + Extra + Tag.Len()); }
	int32 Doubled(int32 Value) const { return Value * 2; }
	// Passes a raw this pointer to BindSP. This relies on TSharedFromThis, so the object must
	// already be owned by a shared pointer, as Shared is in the test.
	void BindThisTo(TDelegate<void(int32)>& Delegate) { Delegate.BindSP(this, &FListener::OnValue); }

	TArray<int32> Received;
};

struct FRawListener
{
	void OnValue(int32 Value) { Received.Add(Value); }
	int32 Add(int32 Value, int32 Payload) const { return Value + Payload; }
	TArray<int32> Received;
};

int32 GStaticSum = 0;
void AddToStaticSum(int32 Value, int32 Payload)
{
	GStaticSum += Value + Payload;
}

DECLARE_DELEGATE_RetVal_OneParam(int32, FIntTransform, int32);
DECLARE_DELEGATE_OneParam(FOnValue, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnValueMulticast, int32);
DECLARE_DELEGATE_TwoParams(FOnTwo, const FString&, int32);

// Holds only when Broadcast(1) can be called from outside the type. This lets the event test check
// at compile time that an event hides Broadcast.
template <typename DelegateType>
concept CanBroadcast = requires(DelegateType& Delegate)
{
	Delegate.Broadcast(1);
};

class FEventOwner
{
public:
	// The owner class is part of the declaration, so only FEventOwner can broadcast; Change is the
	// public way to fire it.
	DECLARE_EVENT_OneParam(FEventOwner, FOnChanged, int32);
	FOnChanged& OnChanged() { return ChangedEvent; }
	void Change(int32 Value) { ChangedEvent.Broadcast(Value); }

private:
	FOnChanged ChangedEvent;
};
} // namespace

TEST(TDelegateTest, EveryBindingKindWithPayloads)
{
	FRawListener Raw;
	TSharedRef<FListener> Shared = MakeShared<FListener>();
	UTestObject Object;
	GStaticSum = 0;

	FIntTransform RawConst = FIntTransform::CreateRaw(&Raw, &FRawListener::Add, 5);
	EXPECT_EQ(RawConst.Execute(1), 6);
	FIntTransform SPConst = FIntTransform::CreateSP(Shared, &FListener::Doubled);
	EXPECT_EQ(SPConst.Execute(21), 42);
	FIntTransform Lambda = FIntTransform::CreateLambda(
		[](int32 Value, int32 Offset) {
		return Value - Offset;
		},
		3);
	EXPECT_EQ(Lambda.Execute(10), 7);

	FOnValue Delegate;
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(1));

	Delegate.BindRaw(&Raw, &FRawListener::OnValue);
	EXPECT_TRUE(Delegate.ExecuteIfBound(1));
	// Each Bind replaces the previous target, so Raw receives only the 1. Here 2 with payload "ab"
	// and 7 stores 209 in Shared.
	Delegate.BindSP(Shared, &FListener::OnValueWithPayload, FString(TEXT("ab")), 7);
	Delegate.ExecuteIfBound(2);
	// The payload 1000 is added to the value: 3 + 1000 gives the 1003 checked below.
	Delegate.BindStatic(&AddToStaticSum, 1000);
	Delegate.ExecuteIfBound(3);
	Delegate.BindUObject(&Object, &UTestObject::OnValue);
	Delegate.ExecuteIfBound(4);
	int32 LambdaTotal = 0;
	Delegate.BindLambda([&LambdaTotal](int32 Value) {
		LambdaTotal += Value;
	});
	Delegate.ExecuteIfBound(5);
	// Binds through a raw this pointer; value 6 lands in Shared->Received after the 209.
	Shared->BindThisTo(Delegate);
	Delegate.ExecuteIfBound(6);
	Delegate.BindWeakLambda(&Object, [&LambdaTotal](int32 Value) {
		LambdaTotal += Value * 10;
	});
	Delegate.ExecuteIfBound(7);
	Delegate.BindSPLambda(Shared, [&LambdaTotal](int32 Value) {
		LambdaTotal += Value * 100;
	});
	Delegate.ExecuteIfBound(8);

	EXPECT_EQ(Raw.Received, (TArray<int32>{1}));
	EXPECT_EQ(Shared->Received, (TArray<int32>{209, 6}));
	EXPECT_EQ(GStaticSum, 1003);
	EXPECT_EQ(Object.Received, (TArray<int32>{4}));
	// Only the lambdas add to LambdaTotal: the plain lambda adds 5, the weak lambda 7*10, and the
	// shared-pointer lambda 8*100.
	EXPECT_EQ(LambdaTotal, 5 + 70 + 800);

	int32 Calls = 0;
	auto Counter = [&Calls](const FString& Name, int32 Number) {
		Calls += Name.Len() * Number;
	};
	// With "abc" (length 3) and 2, Counter adds 3*2 = 6.
	FOnTwo Two = FOnTwo::CreateLambda(Counter);
	Two.Execute(TEXT("abc"), 2);
	EXPECT_EQ(Calls, 6);
}

TEST(TDelegateTest, DeadTargetsAreNotBoundAndNotExecuted)
{
	FOnValue Delegate;
	{
		TSharedRef<FListener> Shared = MakeShared<FListener>();
		Delegate.BindSP(Shared, &FListener::OnValue);
		EXPECT_TRUE(Delegate.IsBound());
		EXPECT_TRUE(Delegate.IsBoundToObject(&Shared.Get()));
	}
	// The last shared reference died at the end of the block, so the binding reports unbound.
	// ExecuteIfBound returns false, and Execute aborts with the message below.
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(1));
	EXPECT_DEATH(Delegate.Execute(1), "Execute called on a delegate that is not bound");

	UTestObject Object;
	Delegate.BindUObject(&Object, &UTestObject::OnValue);
	EXPECT_EQ(Delegate.GetUObject(), &Object);
	// Clearing bAlive makes TWeakObjectPtr::Get return null, so the UObject binding counts as
	// unbound and OnValue is never reached.
	Object.bAlive = false;
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(2));
	EXPECT_TRUE(Object.Received.IsEmpty());

	int32 Calls = 0;
	{
		TSharedRef<FListener> Owner = MakeShared<FListener>();
		// The lambda is tied to Owner's lifetime. Owner dies at the end of the block, so the
		// lambda never runs even though the captured Calls still exists.
		Delegate.BindSPLambda(Owner, [&Calls](int32) {
			++Calls;
		});
	}
	EXPECT_FALSE(Delegate.ExecuteIfBound(3));
	EXPECT_EQ(Calls, 0);
}

TEST(TDelegateTest, CopiesKeepTheBindingAndItsHandle)
{
	int32 Total = 0;
	FOnValue Original = FOnValue::CreateLambda([&Total](int32 Value) {
		Total += Value;
	});
	// The copy carries the same binding and handle, so unbinding the original leaves the copy
	// callable.
	FOnValue Copy = Original;
	EXPECT_EQ(Copy.GetHandle(), Original.GetHandle());
	EXPECT_TRUE(Copy.GetHandle().IsValid());
	Original.Unbind();
	EXPECT_FALSE(Original.IsBound());
	Copy.Execute(4);
	EXPECT_EQ(Total, 4);
}

TEST(TMulticastDelegateTest, BroadcastSkipsDeadTargetsAndRemovesByHandleOrObject)
{
	FOnValueMulticast Multicast;
	EXPECT_FALSE(Multicast.IsBound());
	FRawListener Raw;
	TArray<int32> LambdaValues;
	UTestObject Object;
	GStaticSum = 0;

	const FDelegateHandle RawHandle = Multicast.AddRaw(&Raw, &FRawListener::OnValue);
	const FDelegateHandle LambdaHandle = Multicast.AddLambda([&LambdaValues](int32 Value) {
		LambdaValues.Add(Value);
	});
	Multicast.AddStatic(&AddToStaticSum, 10);
	Multicast.AddUObject(&Object, &UTestObject::OnValue);
	TWeakPtr<FListener> WeakShared;
	{
		TSharedRef<FListener> Shared = MakeShared<FListener>();
		WeakShared = Shared;
		Multicast.AddSP(Shared, &FListener::OnValue);
		// Broadcast 1 reaches all five targets; the static function adds 1 + 10, so GStaticSum is
		// 11.
		Multicast.Broadcast(1);
		EXPECT_EQ(Shared->Received, (TArray<int32>{1}));
	}
	// The shared listener is gone, so Broadcast 2 skips it while the others receive 2; GStaticSum
	// becomes 11 + 12 = 23.
	Multicast.Broadcast(2);
	EXPECT_EQ(Raw.Received, (TArray<int32>{1, 2}));
	EXPECT_EQ(LambdaValues, (TArray<int32>{1, 2}));
	EXPECT_EQ(GStaticSum, 23);
	EXPECT_EQ(Object.Received, (TArray<int32>{1, 2}));

	EXPECT_TRUE(Multicast.Remove(LambdaHandle));
	EXPECT_FALSE(Multicast.Remove(LambdaHandle));
	// RemoveAll returns how many bindings it removed for that object: one here.
	EXPECT_EQ(Multicast.RemoveAll(&Raw), 1);
	EXPECT_FALSE(Multicast.IsBoundToObject(&Raw));
	Object.bAlive = false;
	// Only the static binding is still live. Raw and the lambda were removed and the UObject is
	// marked dead, so GStaticSum rises by 3 + 10 to 36.
	Multicast.Broadcast(3);
	EXPECT_EQ(Raw.Received, (TArray<int32>{1, 2}));
	EXPECT_EQ(LambdaValues, (TArray<int32>{1, 2}));
	EXPECT_EQ(Object.Received, (TArray<int32>{1, 2}));
	EXPECT_EQ(GStaticSum, 36);
	// RemoveAll already dropped the raw binding, so its handle no longer matches anything.
	EXPECT_FALSE(Multicast.Remove(RawHandle));

	Multicast.Clear();
	EXPECT_FALSE(Multicast.IsBound());
	EXPECT_FALSE(Multicast.Add(FOnValueMulticast::FDelegate()).IsValid()) << "an unbound delegate is not added";
}

TEST(TMulticastDelegateTest, HandlersMayRemoveThemselvesAndOthersDuringBroadcast)
{
	FOnValueMulticast Multicast;
	TArray<FString> Calls;
	FDelegateHandle SelfRemoving;
	FDelegateHandle Victim;
	// Broadcast calls the most recently added first.
	Victim = Multicast.AddLambda([&Calls](int32) {
		Calls.Add(TEXT("victim"));
	});
	SelfRemoving = Multicast.AddLambda([&Calls, &Multicast, &SelfRemoving, &Victim](int32) {
		Calls.Add(TEXT("self"));
		Multicast.Remove(SelfRemoving);
		Multicast.Remove(Victim);
		Multicast.AddLambda([&Calls](int32) {
			Calls.Add(TEXT("added"));
		});
	});
	// "self" runs first, removes itself and the victim, and adds a new handler. The victim is then
	// skipped, and the new handler does not run during this broadcast.
	Multicast.Broadcast(1);
	EXPECT_EQ(Calls, (TArray<FString>{TEXT("self")}));

	Calls.Reset();
	// Only the handler added during the first broadcast is left.
	Multicast.Broadcast(2);
	EXPECT_EQ(Calls, (TArray<FString>{TEXT("added")}));
}

TEST(TMulticastDelegateTest, RemoveAllFromTheTargetsDestructor)
{
	FOnValueMulticast Multicast;
	struct FSelfUnregistering : TSharedFromThis<FSelfUnregistering>
	{
		explicit FSelfUnregistering(FOnValueMulticast& InMulticast)
			: Multicast(InMulticast)
		{
		}
		// Unregisters from inside the destructor, which runs when the last shared reference in the
		// block below is released.
		~FSelfUnregistering() { Multicast.RemoveAll(this); }
		void OnValue(int32) {}
		FOnValueMulticast& Multicast;
	};
	{
		TSharedRef<FSelfUnregistering> Listener = MakeShared<FSelfUnregistering>(Multicast);
		Multicast.AddSP(Listener, &FSelfUnregistering::OnValue);
		EXPECT_TRUE(Multicast.IsBoundToObject(&Listener.Get()));
	}
	// The destructor's RemoveAll left no binding behind.
	EXPECT_FALSE(Multicast.IsBound());
}

TEST(TEventTest, OnlyTheOwnerBroadcasts)
{
	FEventOwner Owner;
	int32 Last = 0;
	Owner.OnChanged().AddLambda([&Last](int32 Value) {
		Last = Value;
	});
	Owner.Change(9);
	EXPECT_EQ(Last, 9);
	// Outsiders may subscribe to an event but cannot broadcast it, unlike a plain multicast
	// delegate.
	static_assert(!CanBroadcast<FEventOwner::FOnChanged>, "events are broadcast by their owner only");
	static_assert(CanBroadcast<FOnValueMulticast>);
}

TEST(FSimpleDelegateTest, SimpleForms)
{
	int32 Calls = 0;
	FSimpleDelegate Simple = FSimpleDelegate::CreateLambda([&Calls]() {
		++Calls;
	});
	FSimpleMulticastDelegate Multi;
	// The same delegate added twice runs twice per broadcast; with the direct call below that
	// makes 3.
	Multi.Add(Simple);
	Multi.Add(Simple);
	Multi.Broadcast();
	Simple.ExecuteIfBound();
	EXPECT_EQ(Calls, 3);
}
