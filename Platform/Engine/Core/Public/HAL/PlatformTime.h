#pragma once

#include "CoreTypes.h"

// The platform clock, monotonic. Cycles counts microseconds (so its 32 bits
// last over an hour), Cycles64 nanoseconds.
struct CORE_API FLinuxPlatformTime
{
	static double InitTiming();
	static double Seconds();
	static uint32 Cycles();
	static uint64 Cycles64();
	static double GetSecondsPerCycle() { return 1.0e-6; }
	static double GetSecondsPerCycle64() { return 1.0e-9; }
	static double ToSeconds(uint32 Cycles) { return GetSecondsPerCycle() * double(Cycles); }
	static double ToMilliseconds(uint32 Cycles) { return GetSecondsPerCycle() * 1000.0 * double(Cycles); }
	static double ToSeconds64(uint64 Cycles) { return GetSecondsPerCycle64() * double(Cycles); }
	static double ToMilliseconds64(uint64 Cycles) { return GetSecondsPerCycle64() * 1000.0 * double(Cycles); }
};

typedef FLinuxPlatformTime FPlatformTime;
