#pragma once

#include "CoreTypes.h"
#include "Misc/Optional.h"

// Sizes that do not change while the process runs, in bytes.
struct FPlatformMemoryConstants
{
	uint64 TotalPhysical = 0;
	uint64 TotalVirtual = 0;
	uint64 PageSize = 0;
	uint32 TotalPhysicalGB = 0;
};

// A snapshot of the machine's and the process's memory, in bytes. Physical
// figures of the machine come from /proc/meminfo, those of the process from
// /proc/self/status.
struct FPlatformMemoryStats : public FPlatformMemoryConstants
{
	uint64 AvailablePhysical = 0;
	uint64 AvailableVirtual = 0;
	uint64 UsedPhysical = 0;
	uint64 PeakUsedPhysical = 0;
	uint64 UsedVirtual = 0;
	uint64 PeakUsedVirtual = 0;
};

struct CORE_API FLinuxPlatformMemory
{
	static const FPlatformMemoryConstants& GetConstants();
	static FPlatformMemoryStats GetStats();

	// For the headless driver: GetStats reports Stats instead of the machine's figures until it is
	// given an unset value, so that tests can play a machine with little memory left.
	static void SetStatsForTests(const TOptional<FPlatformMemoryStats>& Stats);
};

typedef FLinuxPlatformMemory FPlatformMemory;
