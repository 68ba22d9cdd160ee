#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

// The threads that work can be queued for. Only the game thread has a queue
// here: nothing else in the stand-in runs named threads.
namespace ENamedThreads
{
enum Type : int32
{
	UnusedAnchor = -1,
	RHIThread = 0,
	GameThread,
	ActualRenderingThread,
	AnyThread = 0xff,
};
}

// The game thread's task queue. Work is queued from any thread (AsyncTask in
// Async/Async.h) and runs when the game thread processes its queue: the
// engine loop does that once per tick, tests and programs may do it directly.
class CORE_API FTaskGraphInterface
{
public:
	static FTaskGraphInterface& Get();

	// Runs the tasks queued for the thread, in the order they were queued,
	// until the queue is empty; tasks queued meanwhile (also by the tasks
	// themselves) run in the same call. Only the game thread, on itself.
	void ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread);

	// Queues one task; what AsyncTask calls.
	void QueueTask(ENamedThreads::Type Thread, TUniqueFunction<void()>&& Task);

	FTaskGraphInterface(const FTaskGraphInterface&) = delete;
	FTaskGraphInterface& operator=(const FTaskGraphInterface&) = delete;

private:
	struct FImpl;

	FTaskGraphInterface();
	~FTaskGraphInterface() = delete;

	FImpl* Impl;
};
