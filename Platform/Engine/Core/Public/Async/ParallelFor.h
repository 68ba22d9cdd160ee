#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"
#include "Templates/Function.h"

enum class EParallelForFlags
{
	None = 0,
	// Runs every index on the calling thread, in order.
	ForceSingleThread = 1,
	// The indices take very different times; each is handed out on its own anyway.
	Unbalanced = 2,
	// There is no rendering thread to pump here: accepted and without effect.
	PumpRenderingThread = 4,
	// Accepted; the workers have one priority.
	BackgroundPriority = 8,
};
ENUM_CLASS_FLAGS(EParallelForFlags)

// Calls Body once for every index from 0 to Num - 1 and returns when all calls have returned. The
// calls run on the calling thread and on a pool of worker threads, in no particular order, so Body
// must be safe to run for several indices at once. The pool has one worker fewer than the processors
// the process may run on; a ParallelFor inside a Body, one that finds the pool busy with another
// thread's loop and one in a child process after a fork run on the calling thread.
CORE_API void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags = EParallelForFlags::None);

CORE_API void ParallelFor(
	int32 Num, TFunctionRef<void(int32)> Body, bool bForceSingleThread, bool bPumpRenderingThread = false);

namespace UE::Core::ParallelFor
{
// The threads a ParallelFor may run on at most: the pool's workers and the calling thread.
CORE_API int32 GetMaxConcurrency();
}
