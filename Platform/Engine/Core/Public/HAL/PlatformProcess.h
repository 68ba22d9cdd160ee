#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

// The process-level platform layer over the POSIX calls: shared libraries,
// sleeping, the process's folders.
struct CORE_API FLinuxPlatformProcess
{
	// Loads a shared library. A relative name is looked for in the pushed DLL
	// directories first (the most recently pushed first), then through the
	// dynamic linker's normal search. Null on failure, with a log line.
	static void* GetDllHandle(const TCHAR* Filename);
	static void FreeDllHandle(void* DllHandle);
	// Null when the library has no such symbol.
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);

	// A stack of folders that GetDllHandle searches; pop with the folder pushed last.
	static void PushDllDirectory(const TCHAR* Directory);
	static void PopDllDirectory(const TCHAR* Directory);
	static TArray<FString> GetDllDirectories();

	static const TCHAR* GetModulePrefix() { return TEXT("lib"); }
	static const TCHAR* GetModuleExtension() { return TEXT("so"); }
	static const TCHAR* GetBinariesSubdirectory() { return TEXT("Linux"); }

	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds);
	static uint32 GetCurrentProcessId();
	static uint32 GetCurrentCoreNumber();

	// The system's temporary folder ($TMPDIR or /tmp), without a trailing '/'.
	static const TCHAR* UserTempDir();
	// The folder of the running executable, with a trailing '/'.
	static const TCHAR* BaseDir();
	static const TCHAR* ExecutablePath();
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
};

typedef FLinuxPlatformProcess FPlatformProcess;
