/*
 * Tests AsyncTask aimed at the game thread. Work queued from any thread waits in the game thread's
 * queue until ProcessThreadUntilIdle drains it, and runs there in each thread's queue order. Tasks
 * queued during a drain run in that same drain, and captured move-only state is destroyed along
 * with its task. Death tests check that other named threads have no queue and that only the game
 * thread may drain it.
 */
#include "CoreMinimal.h"
#include "Async/Async.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
void ProcessGameThreadTasks()
{
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
}
}

// Work queued from worker threads runs on the game thread when the queue is
// processed, never inside AsyncTask, and in the order each thread queued it.
TEST(AsyncTaskTest, WorkFromOtherThreadsRunsOnTheGameThreadInQueueOrder)
{
	constexpr int32 ThreadCount = 4;
	constexpr int32 TasksPerThread = 200;
	// One list per worker, written only inside the queued tasks, which the test expects to run on
	// the game thread.
	std::vector<std::vector<int32>> RunOrder(ThreadCount);
	std::atomic<int32> RunOffGameThread = 0;
	std::vector<std::thread> Workers;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		Workers.emplace_back([&, ThreadIndex] {
			for (int32 Task = 0; Task < TasksPerThread; ++Task)
			{
				AsyncTask(ENamedThreads::GameThread, [&, ThreadIndex, Task] {
					if (!IsInGameThread())
					{
						++RunOffGameThread;
					}
					RunOrder[ThreadIndex].push_back(Task);
				});
			}
		});
	}
	for (std::thread& Worker : Workers)
	{
		Worker.join();
	}
	// All workers have joined, so every task is queued, and none may have run yet.
	for (const std::vector<int32>& Order : RunOrder)
	{
		EXPECT_TRUE(Order.empty()) << "a task ran before the game thread processed its queue";
	}

	ProcessGameThreadTasks();
	EXPECT_EQ(RunOffGameThread, 0);
	for (const std::vector<int32>& Order : RunOrder)
	{
		ASSERT_EQ(Order.size(), size_t(TasksPerThread));
		for (int32 Task = 0; Task < TasksPerThread; ++Task)
		{
			EXPECT_EQ(Order[Task], Task);
		}
	}
}

TEST(AsyncTaskTest, TasksQueuedOnTheGameThreadWaitForTheNextProcessing)
{
	int32 Runs = 0;
	AsyncTask(ENamedThreads::GameThread, [&Runs] {
		++Runs;
	});
	EXPECT_EQ(Runs, 0);
	ProcessGameThreadTasks();
	EXPECT_EQ(Runs, 1);
	ProcessGameThreadTasks();
	EXPECT_EQ(Runs, 1);
}

TEST(AsyncTaskTest, TasksQueuedByARunningTaskRunInTheSameProcessing)
{
	TArray<int32> Order;
	AsyncTask(ENamedThreads::GameThread, [&Order] {
		Order.Add(1);
		AsyncTask(ENamedThreads::GameThread, [&Order] {
			Order.Add(3);
		});
	});
	AsyncTask(ENamedThreads::GameThread, [&Order] {
		Order.Add(2);
	});
	ProcessGameThreadTasks();
	// The nested task runs after task 2, which was queued before it, but still within this one
	// processing.
	EXPECT_EQ(Order, TArray<int32>({1, 2, 3}));
}

// A task may own move-only state; it is released once the task has run.
TEST(AsyncTaskTest, MoveOnlyStateIsReleasedAfterTheTaskRan)
{
	struct FTracked
	{
		explicit FTracked(bool& bInAlive)
			: bAlive(bInAlive)
		{
			bAlive = true;
		}
		~FTracked() { bAlive = false; }
		bool& bAlive;
	};
	bool bAlive = false;
	int32 SeenWhileRunning = 0;
	AsyncTask(ENamedThreads::GameThread, [State = MakeUnique<FTracked>(bAlive), &SeenWhileRunning] {
		SeenWhileRunning = State->bAlive ? 1 : 0;
	});
	// The state lives inside the queued task until the task runs.
	EXPECT_TRUE(bAlive);
	ProcessGameThreadTasks();
	EXPECT_EQ(SeenWhileRunning, 1);
	// Running the task also destroyed it along with its captured state.
	EXPECT_FALSE(bAlive);
}

TEST(AsyncTaskDeathTest, OnlyTheGameThreadHasAQueue)
{
	EXPECT_DEATH(AsyncTask(ENamedThreads::AnyThread, [] {}), "only the game thread has a task queue");
	EXPECT_DEATH(
		{
			std::thread Worker([] {
				ProcessGameThreadTasks();
			});
			Worker.join();
		},
		"must run on the game thread");
}
