// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

#include <string>

namespace ZEVWeftaRuntimeTests
{
/**
 * The engine the component tests run in, started once per test program: a temporary project
 * and a rendezvous folder of the program's own for the middleware (so that links of other
 * programs running at the same time are never seen), the plug-in's modules loaded by the engine
 * loop as the editor loads them, and a fixed time step of FixedDeltaTime per tick.
 */
class FRuntimeTestEngine
{
public:
	static constexpr double FixedDeltaTime = 0.05;

	/** Ticks the engine loop (sleeping a little between ticks) until Done holds; false after TimeoutSeconds of real time. */
	static bool PumpUntil(TFunctionRef<bool()> Done, double TimeoutSeconds = 10.0);
	/** Ticks the engine loop, without waiting, until the application's clock has advanced by Seconds. */
	static void AdvanceClock(double Seconds);
	/** Waits, without ticking the engine loop, until Done holds; false after TimeoutSeconds of real time. */
	static bool WaitUntil(TFunctionRef<bool()> Done, double TimeoutSeconds = 10.0);

	/** A topic no other test uses. */
	static FString MakeTopic(const TCHAR* Name);
	/** The rendezvous folder, for programs the tests start. */
	static std::string GetRendezvousFolder();
};
}
