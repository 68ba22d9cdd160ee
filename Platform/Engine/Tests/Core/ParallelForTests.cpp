#include "Async/ParallelFor.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// ParallelFor runs every index once, on the pool's workers and the calling thread, and returns when
// all have run; nested loops and forced single-thread loops stay on the calling thread.

namespace
{
struct FLoopCase
{
	const char* Name;
	int32 Num;
	EParallelForFlags Flags;
};

void PrintTo(const FLoopCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}
}

class FParallelForTest : public testing::TestWithParam<FLoopCase>
{
};

TEST_P(FParallelForTest, EveryIndexRunsExactlyOnceBeforeTheCallReturns)
{
	const FLoopCase& Case = GetParam();
	std::vector<std::atomic<int32>> Runs(Case.Num > 0 ? Case.Num : 0);
	ParallelFor(
		Case.Num,
		[&](int32 Index) {
		ASSERT_GE(Index, 0);
		ASSERT_LT(Index, Case.Num);
		Runs[Index].fetch_add(1);
		},
		Case.Flags);
	for (int32 Index = 0; Index < (int32)Runs.size(); ++Index)
	{
		EXPECT_EQ(Runs[Index].load(), 1) << "index " << Index;
	}
}

INSTANTIATE_TEST_SUITE_P(Loops, FParallelForTest,
	testing::Values(FLoopCase{"None", 0, EParallelForFlags::None}, FLoopCase{"Negative", -3, EParallelForFlags::None},
		FLoopCase{"One", 1, EParallelForFlags::None}, FLoopCase{"Seven", 7, EParallelForFlags::None},
		FLoopCase{"Many", 100000, EParallelForFlags::None},
		FLoopCase{"ManyUnbalanced", 5000, EParallelForFlags::Unbalanced},
		FLoopCase{"ManySingleThread", 5000, EParallelForFlags::ForceSingleThread}),
	[](const testing::TestParamInfo<FLoopCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(ParallelFor, ASingleThreadLoopRunsInOrderOnTheCallingThread)
{
	const std::thread::id Caller = std::this_thread::get_id();
	std::vector<int32> Order;
	ParallelFor(
		50,
		[&](int32 Index) {
		EXPECT_EQ(std::this_thread::get_id(), Caller);
		Order.push_back(Index);
		},
		true);
	ASSERT_EQ(Order.size(), 50u);
	for (int32 Index = 0; Index < 50; ++Index)
	{
		EXPECT_EQ(Order[Index], Index);
	}
}

// A loop inside a loop runs on the thread of its outer index, so waiting for it cannot take a worker
// the outer loop needs.
TEST(ParallelFor, ANestedLoopRunsOnTheThreadOfItsOuterIndex)
{
	std::atomic<int32> Inner = 0;
	ParallelFor(16, [&](int32) {
		const std::thread::id Outer = std::this_thread::get_id();
		ParallelFor(100, [&](int32) {
			EXPECT_EQ(std::this_thread::get_id(), Outer);
			Inner.fetch_add(1);
		});
	});
	EXPECT_EQ(Inner.load(), 1600);
}

// While one thread's loop has the pool, another thread's loop runs on that thread; both finish.
TEST(ParallelFor, LoopsFromSeveralThreadsAtOnceAllFinish)
{
	std::vector<std::atomic<int64>> Sums(4);
	std::vector<std::thread> Threads;
	for (int32 Thread = 0; Thread < 4; ++Thread)
	{
		Threads.emplace_back([&Sums, Thread] {
			for (int32 Round = 0; Round < 50; ++Round)
			{
				ParallelFor(1000, [&](int32 Index) {
					Sums[Thread].fetch_add(Index);
				});
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (const std::atomic<int64>& Sum : Sums)
	{
		EXPECT_EQ(Sum.load(), 50 * (999 * 1000 / 2));
	}
}

// With workers in the pool, a loop whose indices wait for each other is spread over several threads.
TEST(ParallelFor, ALoopUsesTheWorkersWhenThereAreAny)
{
	if (UE::Core::ParallelFor::GetMaxConcurrency() < 2)
	{
		GTEST_SKIP() << "the process may run on one processor only";
	}
	std::mutex Mutex;
	std::set<std::thread::id> Threads;
	std::atomic<int32> Started = 0;
	ParallelFor(2, [&](int32) {
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Threads.insert(std::this_thread::get_id());
		}
		// Each index waits until both have started (for long at most): the caller alone could never
		// finish this loop in time.
		Started.fetch_add(1);
		const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (Started.load() < 2 && std::chrono::steady_clock::now() < GiveUp)
		{
			std::this_thread::yield();
		}
	});
	EXPECT_EQ(Threads.size(), 2u);
}
