#pragma once

#include "CoreTypes.h"

// The application's clock as the engine loop advances it. With a fixed time
// step each tick advances it by the fixed delta time whatever the real time
// (how tests drive time); otherwise by the real time that passed.
class CORE_API FApp
{
public:
	// Application time in seconds at the current tick.
	static double GetCurrentTime();
	static void SetCurrentTime(double Seconds);

	// Seconds the current tick advanced the clock by.
	static double GetDeltaTime();
	static void SetDeltaTime(double Seconds);

	static bool UseFixedTimeStep();
	static void SetUseFixedTimeStep(bool bVal);

	// 1/30 s unless set.
	static double GetFixedDeltaTime();
	static void SetFixedDeltaTime(double Seconds);
};
