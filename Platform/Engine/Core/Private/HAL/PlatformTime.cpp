/*
 * Derives every time query from the monotonic clock, read in nanoseconds, so the values never jump
 * when the wall clock is changed.
 */
#include "HAL/PlatformTime.h"

#include <time.h>

namespace
{
uint64 MonotonicNanoseconds()
{
	timespec Now;
	clock_gettime(CLOCK_MONOTONIC, &Now);
	return uint64(Now.tv_sec) * 1000000000ull + uint64(Now.tv_nsec);
}
}

double FLinuxPlatformTime::InitTiming()
{
	return Seconds();
}

double FLinuxPlatformTime::Seconds()
{
	return double(MonotonicNanoseconds()) * 1.0e-9;
}

uint32 FLinuxPlatformTime::Cycles()
{
	// Microsecond ticks; the 32-bit value wraps after 2^32 µs, about 71.6 minutes.
	return uint32(MonotonicNanoseconds() / 1000ull);
}

uint64 FLinuxPlatformTime::Cycles64()
{
	return MonotonicNanoseconds();
}
