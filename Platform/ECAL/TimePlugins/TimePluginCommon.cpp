// The parts of the time-provider interface that every provider shares.

#include "TimePluginCommon.h"

#include "EcalTimePlugin.h"

#include <chrono>
#include <cstdio>
#include <thread>

void etime_sleep_for_nanoseconds(long long duration_nsecs_)
{
	// Zero or negative durations return at once without sleeping.
	if (duration_nsecs_ > 0)
	{
		std::this_thread::sleep_for(std::chrono::nanoseconds(duration_nsecs_));
	}
}

namespace ZevEcalTime
{
void WriteStatus(int* OutError, char* OutMessage, int MaxLength, int Error, const char* Message)
{
	if (OutError != nullptr)
	{
		*OutError = Error;
	}
	// A null buffer or a non-positive length leaves the output untouched.
	if (OutMessage != nullptr && MaxLength > 0)
	{
		// snprintf cuts the message to MaxLength minus one bytes and always terminates it. The
		// "%s" format keeps Message from being read as a format.
		std::snprintf(OutMessage, static_cast<size_t>(MaxLength), "%s", Message);
	}
}
} // namespace ZevEcalTime
