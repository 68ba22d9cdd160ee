/*
 * Reports Linux memory figures by parsing /proc/meminfo and /proc/self/status. Machine totals are
 * read once and cached. GetStats rereads the live values on each call, unless a test has injected
 * stats through SetStatsForTests, which a mutex guards.
 */
#include "HAL/PlatformMemory.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace
{
// Reads "Name: <value> kB" lines of a /proc file; missing entries stay 0.
struct FProcField
{
	const char* Name;
	uint64* Value;
};

void ReadProcKilobytes(const char* Path, FProcField* Fields, int32 NumFields)
{
	FILE* File = std::fopen(Path, "r");
	if (!File)
	{
		return;
	}
	char Line[256];
	while (std::fgets(Line, sizeof(Line), File))
	{
		for (int32 Index = 0; Index < NumFields; ++Index)
		{
			const SIZE_T NameLen = std::strlen(Fields[Index].Name);
			// Requiring ':' right after the name keeps a name from matching a longer one that
			// starts with it.
			if (std::strncmp(Line, Fields[Index].Name, NameLen) == 0 && Line[NameLen] == ':')
			{
				unsigned long long Kilobytes = 0;
				// Values are in kB and are scaled to bytes: "MemTotal: 2048 kB" stores 2097152.
				if (std::sscanf(Line + NameLen + 1, "%llu", &Kilobytes) == 1)
				{
					*Fields[Index].Value = uint64(Kilobytes) * 1024ull;
				}
			}
		}
	}
	std::fclose(File);
}

struct FStatsForTests
{
	std::mutex Mutex;
	TOptional<FPlatformMemoryStats> Stats;
};

FStatsForTests& StatsForTests()
{
	static FStatsForTests Instance;
	return Instance;
}
}

const FPlatformMemoryConstants& FLinuxPlatformMemory::GetConstants()
{
	static const FPlatformMemoryConstants Constants = [] {
		FPlatformMemoryConstants Result;
		uint64 SwapTotal = 0;
		FProcField Fields[] = {{"MemTotal", &Result.TotalPhysical}, {"SwapTotal", &SwapTotal}};
		ReadProcKilobytes("/proc/meminfo", Fields, 2);
		// Virtual capacity is physical memory plus swap.
		Result.TotalVirtual = Result.TotalPhysical + SwapTotal;
		Result.PageSize = uint64(sysconf(_SC_PAGESIZE));
		// Rounds up to whole GiB, so 15.5 GiB of RAM reports 16.
		Result.TotalPhysicalGB = uint32((Result.TotalPhysical + 1024ull * 1024 * 1024 - 1) / (1024ull * 1024 * 1024));
		return Result;
	}();
	return Constants;
}

FPlatformMemoryStats FLinuxPlatformMemory::GetStats()
{
	{
		std::lock_guard<std::mutex> Lock(StatsForTests().Mutex);
		// Injected stats are returned as given, without the constants or any /proc read.
		if (StatsForTests().Stats.IsSet())
		{
			return StatsForTests().Stats.GetValue();
		}
	}
	FPlatformMemoryStats Stats;
	// The stats extend the constants, so the cached totals fill the base part before the live
	// values are added.
	static_cast<FPlatformMemoryConstants&>(Stats) = GetConstants();

	uint64 SwapFree = 0;
	FProcField MachineFields[] = {{"MemAvailable", &Stats.AvailablePhysical}, {"SwapFree", &SwapFree}};
	ReadProcKilobytes("/proc/meminfo", MachineFields, 2);
	Stats.AvailableVirtual = Stats.AvailablePhysical + SwapFree;

	FProcField ProcessFields[] = {{"VmRSS", &Stats.UsedPhysical}, {"VmHWM", &Stats.PeakUsedPhysical},
		{"VmSize", &Stats.UsedVirtual}, {"VmPeak", &Stats.PeakUsedVirtual}};
	ReadProcKilobytes("/proc/self/status", ProcessFields, 4);
	return Stats;
}

void FLinuxPlatformMemory::SetStatsForTests(const TOptional<FPlatformMemoryStats>& Stats)
{
	std::lock_guard<std::mutex> Lock(StatsForTests().Mutex);
	StatsForTests().Stats = Stats;
}
