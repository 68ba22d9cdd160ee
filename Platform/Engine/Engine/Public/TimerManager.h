// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"

DECLARE_DELEGATE(FTimerDelegate);

// One timer as its manager keeps it.
struct FTimerData
{
	FTimerDelegate TimerDelegate;
	// Seconds between calls of a looping timer.
	float Rate = 0.0f;
	bool bLoop = false;
	// The manager's time at which the timer is next due.
	double ExpireTime = 0.0;
};

// Timers that call their delegate once after a delay or in a loop, on the game thread, as the
// manager is ticked (the editor engine ticks its own with the engine loop's delta time). A tick
// calls every timer that has come due, earliest first; a looping timer that missed several calls
// during one long tick is called once for each. A timer set during a tick is first considered by
// the next tick. Timers may be set and cleared from inside a timer's delegate, their own included.
class ENGINE_API FTimerManager
{
public:
	FTimerManager();
	~FTimerManager();
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	// Sets a timer that calls InDelegate InRate seconds from now (or InFirstDelay seconds when it
	// is not negative) and, when InbLoop, every InRate seconds after that. A timer the handle
	// already refers to is cleared first. A rate of zero or less sets no timer and leaves the
	// handle cleared.
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop,
		float InFirstDelay = -1.0f);

	// Removes the timer, if the manager still has it, and clears the handle.
	void ClearTimer(FTimerHandle& InHandle);

	// The timer the handle refers to, or null when it has run out or was cleared. The pointer is
	// good until the manager's timers change.
	FTimerData* FindTimer(const FTimerHandle& InHandle);
	const FTimerData* FindTimer(const FTimerHandle& InHandle) const;

	// Advances the manager's clock by DeltaTime seconds and calls the timers that are due.
	void Tick(float DeltaTime);

private:
	struct FImpl;
	TUniquePtr<FImpl> Impl;
};
