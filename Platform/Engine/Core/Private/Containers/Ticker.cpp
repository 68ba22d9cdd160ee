#include "Containers/Ticker.h"

#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"

#include <atomic>
#include <mutex>

struct FTSTicker::FElement
{
	FTickerDelegate Delegate;
	double DelaySeconds = 0.0;
	double FireTime = 0.0;
	std::atomic<bool> bRemoved = false;
	// Held while the delegate runs, so that RemoveTicker from another thread
	// waits for a running call to end.
	std::recursive_mutex FireMutex;
};

struct FTSTicker::FImpl
{
	std::mutex Mutex;
	double CurrentTime = 0.0;
	TArray<TSharedPtr<FElement, ESPMode::ThreadSafe>> Elements;
	// Added since the last tick began; merged at the start of the next one.
	TArray<TSharedPtr<FElement, ESPMode::ThreadSafe>> Added;
};

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker* Singleton = new FTSTicker();
	return *Singleton;
}

FTSTicker::FTSTicker()
	: Impl(new FImpl())
{
}

FTSTicker::~FTSTicker()
{
	delete Impl;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& InDelegate, float InDelay)
{
	checkf(InDelegate.IsBound(), TEXT("FTSTicker::AddTicker needs a bound delegate"));
	checkf(InDelay >= 0.0f, TEXT("FTSTicker::AddTicker: the delay must not be negative (%f)"), InDelay);
	TSharedPtr<FElement, ESPMode::ThreadSafe> Element = MakeShared<FElement, ESPMode::ThreadSafe>();
	Element->Delegate = InDelegate;
	Element->DelaySeconds = InDelay;
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Element->FireTime = Impl->CurrentTime + InDelay;
	Impl->Added.Add(Element);
	return Element;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function)
{
	// The name only labels the ticker for profiling, which this engine does not have.
	(void)InName;
	checkf(Function.IsSet(), TEXT("FTSTicker::AddTicker needs a function"));
	return AddTicker(FTickerDelegate::CreateLambda(MoveTemp(Function)), InDelay);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	if (TSharedPtr<FElement, ESPMode::ThreadSafe> Element = Handle.Pin())
	{
		std::lock_guard<std::recursive_mutex> Lock(Element->FireMutex);
		Element->bRemoved = true;
	}
}

void FTSTicker::Tick(float DeltaTime)
{
	TArray<TSharedPtr<FElement, ESPMode::ThreadSafe>> Due;
	double Now = 0.0;
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->CurrentTime += DeltaTime;
		Now = Impl->CurrentTime;
		Impl->Elements.Append(Impl->Added);
		Impl->Added.Reset();
		Impl->Elements.RemoveAll([](const TSharedPtr<FElement, ESPMode::ThreadSafe>& Element) {
			return Element->bRemoved.load();
		});
		for (const TSharedPtr<FElement, ESPMode::ThreadSafe>& Element : Impl->Elements)
		{
			if (Element->FireTime <= Now)
			{
				Due.Add(Element);
			}
		}
	}

	// Delegates run outside the ticker's lock: they may add and remove tickers.
	for (const TSharedPtr<FElement, ESPMode::ThreadSafe>& Element : Due)
	{
		std::lock_guard<std::recursive_mutex> Lock(Element->FireMutex);
		if (Element->bRemoved)
		{
			continue;
		}
		// A delegate bound to an object that is gone ends its ticker.
		if (Element->Delegate.IsBound() && Element->Delegate.Execute(DeltaTime))
		{
			Element->FireTime = Now + Element->DelaySeconds;
		}
		else
		{
			Element->bRemoved = true;
		}
	}
}
