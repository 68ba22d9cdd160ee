/*
 * Holds the application's frame time, delta time and fixed-step settings in separate atomics
 * behind static getters and setters, so each read returns a whole value without a lock; a reader
 * may still see values from different frames.
 */
#include "Misc/App.h"

#include <atomic>

namespace
{
// Written by the game thread's loop; read anywhere.
std::atomic<double> CurrentTime = 0.0;
// Both deltas start at one thirtieth of a second, about 0.0333 s, until a setter runs.
std::atomic<double> DeltaTime = 1.0 / 30.0;
std::atomic<bool> bUseFixedTimeStep = false;
std::atomic<double> FixedDeltaTime = 1.0 / 30.0;
}

double FApp::GetCurrentTime()
{
	return CurrentTime;
}

void FApp::SetCurrentTime(double Seconds)
{
	CurrentTime = Seconds;
}

double FApp::GetDeltaTime()
{
	return DeltaTime;
}

void FApp::SetDeltaTime(double Seconds)
{
	DeltaTime = Seconds;
}

bool FApp::UseFixedTimeStep()
{
	return bUseFixedTimeStep;
}

void FApp::SetUseFixedTimeStep(bool bVal)
{
	bUseFixedTimeStep = bVal;
}

double FApp::GetFixedDeltaTime()
{
	return FixedDeltaTime;
}

void FApp::SetFixedDeltaTime(double Seconds)
{
	FixedDeltaTime = Seconds;
}
