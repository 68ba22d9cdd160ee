#include "CoreGlobals.h"

#include "HAL/PlatformTLS.h"
#include "Misc/OutputDeviceRedirector.h"

bool GIsEditor = true;

// Core is loaded by the thread that starts the process's engine work, which is
// taken as the game thread until an engine start says otherwise.
uint32 GGameThreadId = FPlatformTLS::GetCurrentThreadId();
bool GIsGameThreadIdInitialized = true;

bool IsInGameThread()
{
	return !GIsGameThreadIdInitialized || FPlatformTLS::GetCurrentThreadId() == GGameThreadId;
}

FOutputDeviceRedirector* GLog = FOutputDeviceRedirector::Get();
bool GIntraFrameDebuggingGameThread = false;

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogOutputDevice);
