// Copyright ZEV. All Rights Reserved.

// Callback registries: ids, order of calls, removal.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeftaCallbackRegistry.h"

namespace ZevWeftaCoreTests
{
namespace
{
using namespace ZevWeftaCore;

TEST(CallbackIdSource, StartsAfterItsStartValueAndCounts)
{
	CallbackIdSource Ids;
	EXPECT_EQ(Ids.Next(), 2u);
	EXPECT_EQ(Ids.Next(), 3u);
}

TEST(CallbackIdSource, SkipsZeroWhenItWrapsAround)
{
	CallbackIdSource Ids(std::numeric_limits<uint64_t>::max() - 1);
	EXPECT_EQ(Ids.Next(), std::numeric_limits<uint64_t>::max());
	EXPECT_EQ(Ids.Next(), 1u);
	EXPECT_EQ(Ids.Next(), 2u);
}

TEST(CallbackRegistry, RegistriesSharingASourceNeverShareAnId)
{
	CallbackIdSource Ids;
	WeftaCallbackRegistry<int> First(Ids);
	WeftaCallbackRegistry<> Second(Ids);
	const DelegateHandle A = First.Add([](int) {});
	const DelegateHandle B = Second.Add([] {});
	const DelegateHandle C = First.Add([](int) {});
	EXPECT_EQ(A.GetId(), 2u);
	EXPECT_EQ(B.GetId(), 3u);
	EXPECT_EQ(C.GetId(), 4u);
}

TEST(CallbackRegistry, CallsInRegistrationOrderWithTheSameValue)
{
	CallbackIdSource Ids;
	WeftaCallbackRegistry<const std::string&> Registry(Ids);
	std::vector<std::string> Calls;
	for (const char* Name : {"A", "B", "C"})
	{
		Registry.Add([&Calls, Name](const std::string& Value) {
			Calls.push_back(std::string(Name) + ":" + Value);
		});
	}
	Registry.Broadcast(std::string("x"));
	EXPECT_EQ(Calls, (std::vector<std::string>{"A:x", "B:x", "C:x"}));
}

TEST(CallbackRegistry, RemovalOnlyTouchesItsOwnEntry)
{
	CallbackIdSource Ids;
	WeftaCallbackRegistry<> Registry(Ids);
	WeftaCallbackRegistry<> Other(Ids);
	int Calls = 0;
	const DelegateHandle Kept = Registry.Add([&Calls] {
		++Calls;
	});
	const DelegateHandle Removed = Registry.Add([&Calls] {
		Calls += 10;
	});
	const DelegateHandle Foreign = Other.Add([] {});

	Registry.Remove(Removed);
	Registry.Remove(Removed);
	Registry.Remove(Foreign);
	Registry.Remove(DelegateHandle());
	EXPECT_EQ(Registry.Num(), 1u);
	EXPECT_EQ(Other.Num(), 1u);
	Registry.Broadcast();
	EXPECT_EQ(Calls, 1);

	// The handle still names the kept entry.
	Registry.Remove(Kept);
	EXPECT_EQ(Registry.Num(), 0u);
}

TEST(CallbackRegistry, AnEmptyCallbackIsStoredAndThrowsWhenCalled)
{
	CallbackIdSource Ids;
	WeftaCallbackRegistry<int> Registry(Ids);
	const DelegateHandle Handle = Registry.Add(nullptr);
	EXPECT_TRUE(Handle.IsValid());
	EXPECT_EQ(Registry.Num(), 1u);
	EXPECT_THROW(Registry.Broadcast(1), std::bad_function_call);
}
// A callback may change the registry that calls it: the running dispatch keeps to the callbacks
// that were registered when it began, the next one sees the change.
TEST(CallbackRegistry, ChangesFromInsideADispatchTakeEffectWithTheNextOne)
{
	CallbackIdSource Ids;
	WeftaCallbackRegistry<int> Registry(Ids);
	std::vector<std::string> Calls;
	DelegateHandle First;
	DelegateHandle Second;
	First = Registry.Add([&](int Value) {
		Calls.push_back("first:" + std::to_string(Value));
		if (Value == 1)
		{
			Registry.Remove(First);
			Registry.Remove(Second);
			Registry.Add([&Calls](int Next) {
				Calls.push_back("added:" + std::to_string(Next));
			});
		}
	});
	Second = Registry.Add([&Calls](int Value) {
		Calls.push_back("second:" + std::to_string(Value));
	});

	Registry.Broadcast(1);
	EXPECT_EQ(Calls, (std::vector<std::string>{"first:1", "second:1"}));
	Calls.clear();
	Registry.Broadcast(2);
	EXPECT_EQ(Calls, (std::vector<std::string>{"added:2"}));
}

// Emptying the registry from inside a dispatch (as an endpoint's Destroy does) does not cut the
// dispatch short or free a callback while it runs.
TEST(CallbackRegistry, ClearingFromInsideADispatchLetsItFinish)
{
	CallbackIdSource Ids;
	WeftaCallbackRegistry<> Registry(Ids);
	std::vector<std::string> Calls;
	const auto Owned = std::make_shared<std::string>("kept alive");
	Registry.Add([&Registry, &Calls, Owned] {
		Registry.Clear();
		// Reads what the callback owns after its registry let it go.
		Calls.push_back(*Owned);
	});
	Registry.Add([&Calls] {
		Calls.push_back("second");
	});
	Registry.Broadcast();
	EXPECT_EQ(Calls, (std::vector<std::string>{"kept alive", "second"}));
	EXPECT_EQ(Registry.Num(), 0u);
	EXPECT_EQ(Owned.use_count(), 1) << "the cleared callback is released once the dispatch is over";
}
} // namespace
} // namespace ZevWeftaCoreTests
