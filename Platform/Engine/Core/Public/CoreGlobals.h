#pragma once

#include "CoreTypes.h"
#include "Logging/LogMacros.h"

class FFeedbackContext;
class FOutputDeviceRedirector;

// The editor is the only host of this engine.
extern CORE_API bool GIsEditor;

// The game thread is the thread that starts the engine. Core records the thread
// that loads it (the process's main thread in the editor host and in tests) and
// sets GIsGameThreadIdInitialized; an engine start on another thread assigns
// GGameThreadId = FPlatformTLS::GetCurrentThreadId() itself, as the engine's
// start-up does.
extern CORE_API uint32 GGameThreadId;
extern CORE_API bool GIsGameThreadIdInitialized;

// True on the game thread (and anywhere before the game thread is known).
[[nodiscard]] CORE_API bool IsInGameThread();

extern CORE_API FOutputDeviceRedirector* GLog;
// Where long operations report their progress (the slow tasks).
extern CORE_API FFeedbackContext* GWarn;

// Whether the game thread is stopped inside a frame by a debugger; never headless.
extern CORE_API bool GIntraFrameDebuggingGameThread;

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All);
