// Time provider "localtime": the machine's real-time clock.

#include "EcalTimePlugin.h"

#include <chrono>
#include <cstdio>
#include <thread>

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
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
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

void etime_sleep_for_nanoseconds(long long duration_nsecs_)
{
	if (duration_nsecs_ > 0)
	{
		std::this_thread::sleep_for(std::chrono::nanoseconds(duration_nsecs_));
	}
}

void etime_get_status(int* error_, char* status_message_, int max_len_)
{
	if (error_ != nullptr)
	{
		*error_ = 0;
	}
	if (status_message_ != nullptr && max_len_ > 0)
	{
		std::snprintf(status_message_, static_cast<size_t>(max_len_), "%s", "local real-time clock");
	}
}
