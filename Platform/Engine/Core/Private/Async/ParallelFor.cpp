#include "Async/ParallelFor.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// Whether this thread is running a Body: a ParallelFor inside it runs on this thread.
thread_local bool bInsideParallelFor = false;

// False in a child process after a fork, where the workers do not exist.
std::atomic<bool> bPoolUsable = true;

// One loop handed to the pool: its indices are taken one at a time by whoever is free.
struct FParallelLoop
{
	TFunctionRef<void(int32)> Body;
	int32 Num = 0;
	std::atomic<int32> NextIndex = 0;

	void RunIndices()
	{
		const bool bWasInside = bInsideParallelFor;
		bInsideParallelFor = true;
		for (int32 Index = NextIndex.fetch_add(1); Index < Num; Index = NextIndex.fetch_add(1))
		{
			Body(Index);
		}
		bInsideParallelFor = bWasInside;
	}
};

// Worker threads that sleep until a loop is handed to them. The pool is made on first use and lives
// as long as the process: its workers are never joined, so nothing waits for them at exit.
class FParallelForPool
{
public:
	static FParallelForPool& Get()
	{
		static FParallelForPool* Pool = new FParallelForPool();
		return *Pool;
	}

	int32 GetNumWorkers() const { return NumWorkers; }

	// False, without running anything, when another thread's loop has the pool.
	bool TryRun(FParallelLoop& Loop)
	{
		std::unique_lock<std::mutex> RunLock(RunMutex, std::try_to_lock);
		if (!RunLock.owns_lock())
		{
			return false;
		}
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			CurrentLoop = &Loop;
			++Generation;
		}
		WorkReady.notify_all();
		Loop.RunIndices();
		std::unique_lock<std::mutex> Lock(Mutex);
		// No worker takes the loop from here on; those that took it finish its last indices.
		CurrentLoop = nullptr;
		WorkDone.wait(Lock, [this] {
			return NumBusy == 0;
		});
		return true;
	}

private:
	FParallelForPool()
	{
		cpu_set_t Allowed;
		CPU_ZERO(&Allowed);
		const int32 NumProcessors = sched_getaffinity(0, sizeof(Allowed), &Allowed) == 0
			? CPU_COUNT(&Allowed)
			: std::max(1, (int32)std::thread::hardware_concurrency());
		NumWorkers = std::max(0, NumProcessors - 1);
		for (int32 Worker = 0; Worker < NumWorkers; ++Worker)
		{
			std::thread([this] {
				WorkerLoop();
			}).detach();
		}
		pthread_atfork(nullptr, nullptr, [] {
			bPoolUsable = false;
		});
	}

	void WorkerLoop()
	{
		uint64 SeenGeneration = 0;
		std::unique_lock<std::mutex> Lock(Mutex);
		for (;;)
		{
			WorkReady.wait(Lock, [&] {
				return CurrentLoop != nullptr && Generation != SeenGeneration;
			});
			SeenGeneration = Generation;
			FParallelLoop* Loop = CurrentLoop;
			++NumBusy;
			Lock.unlock();
			Loop->RunIndices();
			Lock.lock();
			if (--NumBusy == 0)
			{
				WorkDone.notify_all();
			}
		}
	}

	int32 NumWorkers = 0;
	// One loop at a time: held by the thread whose loop the workers serve.
	std::mutex RunMutex;
	std::mutex Mutex;
	std::condition_variable WorkReady;
	std::condition_variable WorkDone;
	FParallelLoop* CurrentLoop = nullptr;
	uint64 Generation = 0;
	int32 NumBusy = 0;
};

void RunOnThisThread(int32 Num, TFunctionRef<void(int32)> Body)
{
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Body(Index);
	}
}
}

void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags)
{
	if (Num <= 0)
	{
		return;
	}
	if (Num == 1 || EnumHasAnyFlags(Flags, EParallelForFlags::ForceSingleThread) || bInsideParallelFor || !bPoolUsable)
	{
		RunOnThisThread(Num, Body);
		return;
	}
	FParallelForPool& Pool = FParallelForPool::Get();
	FParallelLoop Loop{Body, Num};
	if (Pool.GetNumWorkers() == 0 || !Pool.TryRun(Loop))
	{
		RunOnThisThread(Num, Body);
	}
}

void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, bool bForceSingleThread, bool bPumpRenderingThread)
{
	ParallelFor(Num, Body,
		(bForceSingleThread ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None) |
			(bPumpRenderingThread ? EParallelForFlags::PumpRenderingThread : EParallelForFlags::None));
}

namespace UE::Core::ParallelFor
{
int32 GetMaxConcurrency()
{
	return bPoolUsable ? FParallelForPool::Get().GetNumWorkers() + 1 : 1;
}
}
