// Time provider "localtime": the machine's real-time clock.

#include "EcalTimePlugin.h"
#include "TimePluginCommon.h"

#include <chrono>

int etime_initialize(void)
{
	return 0;
}

int etime_finalize(void)
{
	return 0;
}

long long etime_get_nanoseconds(void)
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
		.count();
}

int etime_set_nanoseconds(long long /*time_*/)
{
	// Setting the machine's clock is left to the system's own tools.
	return -1;
}

int etime_is_synchronized(void)
{
	return 1;
}

int etime_is_master(void)
{
	return 0;
}

void etime_get_status(int* error_, char* status_message_, int max_len_)
{
	ZevEcalTime::WriteStatus(error_, status_message_, max_len_, 0, "local real-time clock");
}
