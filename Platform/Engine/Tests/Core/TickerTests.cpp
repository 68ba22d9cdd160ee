/*
 * Tests FTSTicker scheduling: a ticker with no delay runs on every Tick with that tick's delta,
 * while a delayed one runs each time its delay has built up since its last run. A ticker is
 * removed when it returns false, when its handle is removed (possibly from inside another ticker
 * during the same tick), or when the object it is bound to is gone. Tickers added during a tick
 * wait for the next one, and tickers may be added from other threads while the owning thread
 * ticks.
 */
#include "CoreMinimal.h"
#include "Containers/Ticker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Each test uses a ticker of its own; the core ticker is the same class.

TEST(TickerTest, ANoDelayTickerRunsOnEveryTickWithTheTicksDeltaTime)
{
	FTSTicker Ticker;
	TArray<float> Deltas;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&Deltas](float DeltaTime) {
		Deltas.Add(DeltaTime);
		return true;
	}));
	Ticker.Tick(0.5f);
	Ticker.Tick(0.25f);
	EXPECT_EQ(Deltas, TArray<float>({0.5f, 0.25f}));
}

TEST(TickerTest, ADelayedTickerRunsOnceItsDelayHasPassedSinceItsLastRun)
{
	FTSTicker Ticker;
	TArray<int32> TicksRun;
	int32 TickNumber = 0;
	// The lambda captures TickNumber by reference, so it records which iteration of the loop below
	// ran it.
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) {
		TicksRun.Add(TickNumber);
		return true;
	}),
		0.25f);
	for (TickNumber = 1; TickNumber <= 9; ++TickNumber)
	{
		Ticker.Tick(0.1f);
	}
	// Due at 0.25 (reached by tick 3 at 0.3), then 0.25 after each run.
	EXPECT_EQ(TicksRun, TArray<int32>({3, 6, 9}));
}

TEST(TickerTest, ATickerThatReturnsFalseIsRemoved)
{
	FTSTicker Ticker;
	int32 Runs = 0;
	// This overload takes a name, a delay and a callable, and returning false removes the ticker
	// after its first run.
	Ticker.AddTicker(TEXT("Once"), 0.0f, [&Runs](float) {
		++Runs;
		return false;
	});
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Runs, 1);
}

TEST(TickerTest, RemovedTickersAreNotCalledAgainAndStaleHandlesAreIgnored)
{
	FTSTicker Ticker;
	int32 FirstRuns = 0;
	int32 SecondRuns = 0;
	FTSTicker::FDelegateHandle Second;
	const FTSTicker::FDelegateHandle First = Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) {
		++FirstRuns;
		// Removing a ticker that is due in the same tick keeps it from running.
		FTSTicker::RemoveTicker(Second);
		return true;
	}));
	Second = Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) {
		++SecondRuns;
		return true;
	}));
	Ticker.Tick(0.1f);
	EXPECT_EQ(FirstRuns, 1);
	EXPECT_EQ(SecondRuns, 0);

	// Removing a handle that is already gone, or a default handle, does nothing, and nothing is
	// called afterwards.
	FTSTicker::RemoveTicker(First);
	FTSTicker::RemoveTicker(First);
	FTSTicker::RemoveTicker(Second);
	FTSTicker::RemoveTicker(FTSTicker::FDelegateHandle());
	Ticker.Tick(0.1f);
	EXPECT_EQ(FirstRuns, 1);
	EXPECT_EQ(SecondRuns, 0);
}

TEST(TickerTest, ATickerAddedDuringATickFirstRunsOnTheNextTick)
{
	FTSTicker Ticker;
	int32 InnerRuns = 0;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&](float) {
		Ticker.AddTicker(FTickerDelegate::CreateLambda([&InnerRuns](float) {
			++InnerRuns;
			return false;
		}));
		// Both tickers return false, so each runs once; the inner one has to wait for the second
		// Tick.
		return false;
	}));
	Ticker.Tick(0.1f);
	EXPECT_EQ(InnerRuns, 0);
	Ticker.Tick(0.1f);
	EXPECT_EQ(InnerRuns, 1);
}

// A ticker bound to an object that is gone ends quietly instead of calling into it.
TEST(TickerTest, ATickerWhoseObjectIsGoneIsDropped)
{
	struct FTarget
	{
	};
	FTSTicker Ticker;
	TSharedPtr<FTarget> Target = MakeShared<FTarget>();
	int32 Runs = 0;
	Ticker.AddTicker(FTickerDelegate::CreateSPLambda(Target.ToSharedRef(), [&Runs](float) {
		++Runs;
		return true;
	}));
	Ticker.Tick(0.1f);
	EXPECT_EQ(Runs, 1);
	// Dropping the only owner ends the bound lambda, so later ticks skip it without calling into
	// the object.
	Target.Reset();
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Runs, 1);
}

TEST(TickerTest, TickersAddedFromOtherThreadsAllRun)
{
	FTSTicker Ticker;
	constexpr int32 ThreadCount = 4;
	constexpr int32 TickersPerThread = 50;
	std::atomic<int32> Runs = 0;
	std::atomic<bool> bAdding = true;
	std::vector<std::thread> Workers;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		Workers.emplace_back([&] {
			for (int32 Index = 0; Index < TickersPerThread; ++Index)
			{
				Ticker.AddTicker(TEXT("Worker"), 0.0f, [&Runs](float) {
					++Runs;
					return false;
				});
			}
		});
	}
	std::thread Joiner([&] {
		for (std::thread& Worker : Workers)
		{
			Worker.join();
		}
		// Cleared only after every worker has joined, so all additions have been made before the
		// main loop below stops.
		bAdding = false;
	});
	while (bAdding)
	{
		Ticker.Tick(0.01f);
	}
	Joiner.join();
	// Tickers added after the last Tick in the loop are run by these extra ticks; each returns
	// false, so none runs twice.
	Ticker.Tick(0.01f);
	Ticker.Tick(0.01f);
	EXPECT_EQ(Runs, ThreadCount * TickersPerThread);
}
