/*
 * Runs a task queue for the game thread only. AsyncTask and QueueTask append functions under a
 * mutex from any thread. ProcessThreadUntilIdle, on the game thread, pops and runs them in the
 * order they were queued until the queue is empty. Asking either path for any other named thread
 * fails a check. The singleton and its FImpl are allocated on the heap and never freed.
 */
#include "Async/Async.h"
#include "Async/TaskGraphInterfaces.h"

#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"

#include <deque>
#include <mutex>

struct FTaskGraphInterface::FImpl
{
	std::mutex Mutex;
	std::deque<TUniqueFunction<void()>> GameThreadTasks;
};

namespace
{
void CheckSupportedThread(ENamedThreads::Type Thread, const TCHAR* Caller)
{
	checkf(Thread == ENamedThreads::GameThread,
		TEXT("%s: only the game thread has a task queue in this engine (asked for named thread %d)"), Caller,
		int32(Thread));
}
}

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	// Lives until the process ends: tasks may still be queued from other
	// libraries' threads while the process shuts down.
	static FTaskGraphInterface* Singleton = new FTaskGraphInterface();
	return *Singleton;
}

FTaskGraphInterface::FTaskGraphInterface()
	: Impl(new FImpl())
{
}

void FTaskGraphInterface::QueueTask(ENamedThreads::Type Thread, TUniqueFunction<void()>&& Task)
{
	CheckSupportedThread(Thread, TEXT("QueueTask"));
	checkf(Task.IsSet(), TEXT("AsyncTask needs a function to run"));
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->GameThreadTasks.push_back(MoveTemp(Task));
}

void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread)
{
	CheckSupportedThread(CurrentThread, TEXT("ProcessThreadUntilIdle"));
	checkf(IsInGameThread(), TEXT("ProcessThreadUntilIdle(GameThread) must run on the game thread"));
	// A task queued by a running task is taken by this same call, so a task that always queues
	// another keeps this loop from returning.
	for (;;)
	{
		TUniqueFunction<void()> Task;
		{
			std::lock_guard<std::mutex> Lock(Impl->Mutex);
			if (Impl->GameThreadTasks.empty())
			{
				break;
			}
			// The task is moved out before pop_front destroys the queue's element, so it survives
			// past the lock.
			Task = MoveTemp(Impl->GameThreadTasks.front());
			Impl->GameThreadTasks.pop_front();
		}
		// Run (and destroy) each task outside the lock, so that it may queue more.
		Task();
	}
}

void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function)
{
	FTaskGraphInterface::Get().QueueTask(Thread, MoveTemp(Function));
}
