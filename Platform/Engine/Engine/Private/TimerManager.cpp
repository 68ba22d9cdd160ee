// Copyright ZEV. All Rights Reserved.

#include "TimerManager.h"

#include <map>

struct FTimerManager::FImpl
{
	double InternalTime = 0.0;
	// The last handle given out; handles are never reused, so a cleared handle finds nothing.
	uint64 LastHandle = 0;
	std::map<uint64, FTimerData> Timers;

	FTimerData* Find(uint64 Handle)
	{
		const auto Found = Timers.find(Handle);
		return Found == Timers.end() ? nullptr : &Found->second;
	}

	// The earliest timer due by now among those set before the tick began (handles up to
	// LastHandleAtStart); 0 when none is due.
	uint64 NextDue(uint64 LastHandleAtStart) const
	{
		uint64 Earliest = 0;
		double EarliestTime = 0.0;
		for (const auto& [Handle, Timer] : Timers)
		{
			if (Handle <= LastHandleAtStart && Timer.ExpireTime <= InternalTime &&
				(Earliest == 0 || Timer.ExpireTime < EarliestTime))
			{
				Earliest = Handle;
				EarliestTime = Timer.ExpireTime;
			}
		}
		return Earliest;
	}
};

FTimerManager::FTimerManager()
	: Impl(MakeUnique<FImpl>())
{
}

FTimerManager::~FTimerManager() = default;

void FTimerManager::SetTimer(
	FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	checkf(IsInGameThread(), TEXT("FTimerManager::SetTimer runs on the game thread"));
	ClearTimer(InOutHandle);
	if (InRate <= 0.0f)
	{
		return;
	}
	checkf(InDelegate.IsBound(), TEXT("FTimerManager::SetTimer needs a bound delegate"));

	FTimerData Timer;
	Timer.TimerDelegate = InDelegate;
	Timer.Rate = InRate;
	Timer.bLoop = InbLoop;
	Timer.ExpireTime = Impl->InternalTime + (InFirstDelay >= 0.0f ? InFirstDelay : InRate);
	InOutHandle.Handle = ++Impl->LastHandle;
	Impl->Timers.emplace(InOutHandle.Handle, MoveTemp(Timer));
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	checkf(IsInGameThread(), TEXT("FTimerManager::ClearTimer runs on the game thread"));
	Impl->Timers.erase(InHandle.Handle);
	InHandle.Invalidate();
}

FTimerData* FTimerManager::FindTimer(const FTimerHandle& InHandle)
{
	return InHandle.IsValid() ? Impl->Find(InHandle.Handle) : nullptr;
}

const FTimerData* FTimerManager::FindTimer(const FTimerHandle& InHandle) const
{
	return InHandle.IsValid() ? Impl->Find(InHandle.Handle) : nullptr;
}

void FTimerManager::Tick(float DeltaTime)
{
	checkf(IsInGameThread(), TEXT("FTimerManager::Tick runs on the game thread"));
	Impl->InternalTime += DeltaTime;
	const uint64 LastHandleAtStart = Impl->LastHandle;
	while (const uint64 Handle = Impl->NextDue(LastHandleAtStart))
	{
		FTimerData& Timer = Impl->Timers.at(Handle);
		// The delegate is called from a copy: it may clear or replace its own timer.
		const FTimerDelegate Delegate = Timer.TimerDelegate;
		if (Timer.bLoop)
		{
			Timer.ExpireTime += Timer.Rate;
		}
		else
		{
			Impl->Timers.erase(Handle);
		}
		// A delegate whose object is gone ends its timer.
		if (!Delegate.ExecuteIfBound())
		{
			Impl->Timers.erase(Handle);
		}
	}
}
