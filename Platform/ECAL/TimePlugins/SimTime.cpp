// Time provider "simtime": a simulation clock. The simulation sets the time; between two
// settings the clock runs on at real-time speed. Until the first setting it is not synchronised.

#include "EcalTimePlugin.h"
#include "TimePluginCommon.h"

#include <chrono>
#include <mutex>

namespace
{
std::mutex ClockMutex;
bool bSynchronized = false;
long long SimulationTimeAtSet = 0;
std::chrono::steady_clock::time_point RealTimeAtSet;

long long ElapsedSinceSet()
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - RealTimeAtSet)
		.count();
}
} // namespace

int etime_initialize(void)
{
	std::lock_guard Lock(ClockMutex);
	bSynchronized = false;
	SimulationTimeAtSet = 0;
	return 0;
}

int etime_finalize(void)
{
	return etime_initialize();
}

long long etime_get_nanoseconds(void)
{
	std::lock_guard Lock(ClockMutex);
	return bSynchronized ? SimulationTimeAtSet + ElapsedSinceSet() : 0;
}

int etime_set_nanoseconds(long long time_)
{
	std::lock_guard Lock(ClockMutex);
	SimulationTimeAtSet = time_;
	RealTimeAtSet = std::chrono::steady_clock::now();
	bSynchronized = true;
	return 0;
}

int etime_is_synchronized(void)
{
	std::lock_guard Lock(ClockMutex);
	return bSynchronized ? 1 : 0;
}

int etime_is_master(void)
{
	return 0;
}

void etime_get_status(int* error_, char* status_message_, int max_len_)
{
	const bool bIsSynchronized = etime_is_synchronized() != 0;
	ZevEcalTime::WriteStatus(error_, status_message_, max_len_, bIsSynchronized ? 0 : 1,
		bIsSynchronized ? "simulation time" : "no simulation time set yet");
}
