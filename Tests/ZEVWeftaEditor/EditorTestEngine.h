// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

namespace ZEVWeftaEditorTests
{
/**
 * The editor the window's tests run in, started once per test program: the UI application, the
 * engine loop on a temporary project with the plug-in's modules and the editor engine (GEditor),
 * a rendezvous folder of the program's own for the middleware, and a fixed time step of
 * FixedDeltaTime per tick.
 */
class FEditorTestEngine
{
public:
	/** An eighth of a second: steps add up exactly to the half-second poll and the notifications' durations. */
	static constexpr double FixedDeltaTime = 0.125;

	/** Ticks the engine loop until the application's clock has advanced by Seconds. */
	static void AdvanceClock(double Seconds);
	/** Ticks the engine loop until Done holds; false once the clock has advanced by MaxSeconds without it. */
	static bool AdvanceClockUntil(TFunctionRef<bool()> Done, double MaxSeconds);
	/** Ticks the engine loop until Done holds, for what other threads deliver; false after TimeoutSeconds of real time. */
	static bool PumpUntil(TFunctionRef<bool()> Done, double TimeoutSeconds = 20.0);
};
}
