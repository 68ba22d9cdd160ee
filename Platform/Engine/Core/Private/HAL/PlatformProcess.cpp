/*
 * Provides Linux process services: loading shared libraries through dlopen with a stack of extra
 * search directories, sleeping, and paths derived from the running executable. The directory stack
 * is shared state behind a mutex. PushDllDirectory and PopDllDirectory must nest, and GetDllHandle
 * searches a copy of the stack. Executable and temp paths are computed once on first use and kept
 * for the life of the process.
 */
#include "HAL/PlatformProcess.h"

#include "CoreGlobals.h"
#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"

#include <array>
#include <dlfcn.h>
#include <mutex>
#include <sched.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

DEFINE_LOG_CATEGORY_STATIC(LogLinux, Log, All);

namespace
{
struct FDllDirectories
{
	std::mutex Mutex;
	TArray<FString> Stack;
};

FDllDirectories& GetDllDirectoryStack()
{
	static FDllDirectories Directories;
	return Directories;
}

bool IsRegularFile(const FString& Path)
{
	struct stat Info;
	return stat(TCHAR_TO_UTF8(*Path), &Info) == 0 && S_ISREG(Info.st_mode);
}

void* OpenLibrary(const FString& Path)
{
	return dlopen(TCHAR_TO_UTF8(*Path), RTLD_LAZY | RTLD_LOCAL);
}

// The executable's path, read once from /proc.
const FString& GetExecutablePathString()
{
	static const FString Path = [] {
		char Buffer[4096];
		// readlink does not terminate its output, so one byte is kept free for the terminator. A
		// failure leaves the path empty.
		const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		if (Length <= 0)
		{
			return FString();
		}
		Buffer[Length] = 0;
		return FString(Buffer);
	}();
	return Path;
}
}

void* FLinuxPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	check(Filename);
	const FString Name(Filename);
	// Relative names try the pushed directories newest first, and only those that hold a regular
	// file of that name. A failed load there is logged and the search continues.
	if (!Name.StartsWith(TEXT("/")))
	{
		TArray<FString> Directories = GetDllDirectories();
		for (int32 Index = Directories.Num() - 1; Index >= 0; --Index)
		{
			const FString Candidate = Directories[Index] / Name;
			if (IsRegularFile(Candidate))
			{
				if (void* Handle = OpenLibrary(Candidate))
				{
					return Handle;
				}
				UE_LOG(LogLinux, Warning, TEXT("GetDllHandle: failed to load '%s': %s"), *Candidate,
					UTF8_TO_TCHAR(dlerror()));
			}
		}
	}
	// Absolute names, and relative ones that no pushed directory could load, go to dlopen as
	// given, which applies the dynamic loader's own lookup rules.
	void* Handle = OpenLibrary(Name);
	if (!Handle)
	{
		UE_LOG(LogLinux, Warning, TEXT("GetDllHandle: failed to load '%s': %s"), Filename, UTF8_TO_TCHAR(dlerror()));
	}
	return Handle;
}

void FLinuxPlatformProcess::FreeDllHandle(void* DllHandle)
{
	check(DllHandle);
	dlclose(DllHandle);
}

void* FLinuxPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	check(DllHandle);
	check(ProcName);
	return dlsym(DllHandle, TCHAR_TO_UTF8(ProcName));
}

void FLinuxPlatformProcess::PushDllDirectory(const TCHAR* Directory)
{
	check(Directory);
	FDllDirectories& Directories = GetDllDirectoryStack();
	std::lock_guard<std::mutex> Lock(Directories.Mutex);
	Directories.Stack.Add(FString(Directory));
}

void FLinuxPlatformProcess::PopDllDirectory(const TCHAR* Directory)
{
	check(Directory);
	FDllDirectories& Directories = GetDllDirectoryStack();
	std::lock_guard<std::mutex> Lock(Directories.Mutex);
	checkf(Directories.Stack.Num() > 0, TEXT("PopDllDirectory('%s') with no DLL directory pushed"), Directory);
	// Each pop must match the last push exactly, including case.
	checkf(Directories.Stack.Last().Equals(Directory, ESearchCase::CaseSensitive),
		TEXT("PopDllDirectory('%s') does not match the last pushed directory '%s'"), Directory,
		*Directories.Stack.Last());
	Directories.Stack.Pop();
}

TArray<FString> FLinuxPlatformProcess::GetDllDirectories()
{
	FDllDirectories& Directories = GetDllDirectoryStack();
	std::lock_guard<std::mutex> Lock(Directories.Mutex);
	// Returns a copy, so callers search without holding the lock.
	return Directories.Stack;
}

void FLinuxPlatformProcess::Sleep(float Seconds)
{
	SleepNoStats(Seconds);
}

void FLinuxPlatformProcess::SleepNoStats(float Seconds)
{
	// Zero or negative durations only yield the CPU.
	if (Seconds <= 0.0f)
	{
		sched_yield();
		return;
	}
	timespec Remaining;
	Remaining.tv_sec = (time_t)Seconds;
	// Splits the seconds into parts: 1.25 gives 1 s and 250000000 ns.
	Remaining.tv_nsec = (long)((Seconds - (float)Remaining.tv_sec) * 1.0e9f);
	// An interrupted nanosleep writes the time left into Remaining, so the loop sleeps only for
	// the rest.
	while (nanosleep(&Remaining, &Remaining) != 0)
	{
	}
}

uint32 FLinuxPlatformProcess::GetCurrentProcessId()
{
	return (uint32)getpid();
}

uint32 FLinuxPlatformProcess::GetCurrentCoreNumber()
{
	const int Cpu = sched_getcpu();
	// Reports core 0 when sched_getcpu fails.
	return Cpu < 0 ? 0u : (uint32)Cpu;
}

const TCHAR* FLinuxPlatformProcess::UserTempDir()
{
	static const FString TempDir = [] {
		const char* Value = std::getenv("TMPDIR");
		FString Dir = (Value && *Value) ? FString(Value) : FString(TEXT("/tmp"));
		// Trailing slashes are trimmed but a lone "/" is kept, so "/var/tmp//" becomes "/var/tmp".
		while (Dir.Len() > 1 && Dir.EndsWith(TEXT("/")))
		{
			Dir = Dir.LeftChop(1);
		}
		return Dir;
	}();
	return *TempDir;
}

const TCHAR* FLinuxPlatformProcess::BaseDir()
{
	static const FString Dir = [] {
		const FString& Path = GetExecutablePathString();
		int32 SlashIndex = INDEX_NONE;
		if (!Path.FindLastChar(TEXT('/'), SlashIndex))
		{
			return FString(TEXT("./"));
		}
		// Keeps the trailing slash: "/opt/game/bin/Game" gives "/opt/game/bin/". A path with no
		// slash, including an empty one, falls back to "./".
		return Path.Left(SlashIndex + 1);
	}();
	return *Dir;
}

const TCHAR* FLinuxPlatformProcess::ExecutablePath()
{
	return *GetExecutablePathString();
}

const TCHAR* FLinuxPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	static const std::array<FString, 2> Names = [] {
		const FString& Path = GetExecutablePathString();
		int32 SlashIndex = INDEX_NONE;
		const FString Name = Path.FindLastChar(TEXT('/'), SlashIndex) ? Path.RightChop(SlashIndex + 1) : Path;
		int32 DotIndex = INDEX_NONE;
		// A dot at index 0 does not start an extension: "Game.bin" gives "Game", while ".hidden"
		// stays whole.
		const FString NoExtension = Name.FindLastChar(TEXT('.'), DotIndex) && DotIndex > 0 ? Name.Left(DotIndex) : Name;
		return std::array<FString, 2>{Name, NoExtension};
	}();
	return bRemoveExtension ? *Names[1] : *Names[0];
}
