#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

// Called with the tick's delta time in seconds; returns true to be called
// again, false to be removed.
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

// Calls delegates from the game thread's loop, each at most once per tick and
// no sooner than its delay after it was added or last called. Tickers may be
// added and removed from any thread, also from inside a ticker's delegate.
class CORE_API FTSTicker
{
public:
	struct FElement;
	// Refers to one added ticker; it does not keep the ticker alive.
	using FDelegateHandle = TWeakPtr<FElement, ESPMode::ThreadSafe>;

	// The ticker the engine loop ticks.
	static FTSTicker& GetCoreTicker();

	FTSTicker();
	~FTSTicker();
	FTSTicker(const FTSTicker&) = delete;
	FTSTicker& operator=(const FTSTicker&) = delete;

	// InDelay: seconds between calls; 0 calls the delegate on every tick. A
	// ticker added during a tick is first considered by the next tick.
	FDelegateHandle AddTicker(const FTickerDelegate& InDelegate, float InDelay = 0.0f);
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);

	// Once this returns, the delegate is not called again (a call already
	// running on another thread finishes). A handle of a removed or finished
	// ticker is ignored.
	static void RemoveTicker(FDelegateHandle Handle);

	// Advances the ticker's clock by DeltaTime and calls the delegates that are due.
	void Tick(float DeltaTime);

private:
	struct FImpl;
	FImpl* Impl;
};
