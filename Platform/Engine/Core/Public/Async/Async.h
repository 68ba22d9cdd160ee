#pragma once

#include "CoreTypes.h"
#include "Async/TaskGraphInterfaces.h"
#include "Templates/Function.h"

// Queues Function to run on the named thread. Callable from any thread; on
// the game thread itself the function runs when the queue is next processed,
// never inside this call. Only ENamedThreads::GameThread is supported.
CORE_API void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function);
