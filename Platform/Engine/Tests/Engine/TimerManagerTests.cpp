// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "TimerManager.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// Every case ticks in quarters of a second, which add up exactly.
constexpr float Step = 0.25f;

// One schedule: the timer's Rate, whether it loops, its FirstDelay, and the call count expected
// after each tick of Step. The cases show that a negative FirstDelay makes the first call come due
// after Rate, and a FirstDelay of zero makes it come due at once.
struct FTimerCase
{
	const char* Name;
	float Rate;
	bool bLoop;
	float FirstDelay;
	// Calls seen after each of the ticks.
	TArray<int32> CallsAfterEachTick;
};

// Failure messages name the case.
void PrintTo(const FTimerCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class TimerScheduleTest : public ::testing::TestWithParam<FTimerCase>
{
};

// Due times count from when the timer is set, not from when a call ran. With Rate 0.5 and
// FirstDelay 0 they are 0, 0.5 and 1.0, so ticks ending at 0.25, 0.5, 0.75 and 1.0 give 1, 2, 2
// and 3 calls.
TEST_P(TimerScheduleTest, CallsComeDueOnTheManagersClock)
{
	const FTimerCase& Case = GetParam();
	FTimerManager Manager;
	int32 Calls = 0;
	FTimerHandle Handle;
	Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls]() {
		++Calls;
	}),
		Case.Rate, Case.bLoop, Case.FirstDelay);
	ASSERT_TRUE(Handle.IsValid());

	TArray<int32> Seen;
	for (int32 Tick = 0; Tick < Case.CallsAfterEachTick.Num(); ++Tick)
	{
		Manager.Tick(Step);
		Seen.Add(Calls);
	}
	EXPECT_EQ(Seen, Case.CallsAfterEachTick);
	// A looping timer stays until cleared; a one-off one is gone once it has been called.
	EXPECT_EQ(Manager.FindTimer(Handle) != nullptr, Case.bLoop || Calls == 0);
}

INSTANTIATE_TEST_SUITE_P(TimerManager, TimerScheduleTest,
	::testing::Values(FTimerCase{"LoopEveryHalfSecond", 0.5f, true, -1.0f, {0, 1, 1, 2, 2, 3}},
		FTimerCase{"OnceAfterHalfSecond", 0.5f, false, -1.0f, {0, 1, 1, 1}},
		FTimerCase{"LoopWithShortFirstDelay", 1.0f, true, 0.25f, {1, 1, 1, 1, 2, 2, 2, 2, 3}},
		FTimerCase{"OnceWithLongFirstDelay", 0.25f, false, 0.75f, {0, 0, 1, 1}},
		FTimerCase{"ZeroFirstDelayCallsAtTheFirstTick", 0.5f, true, 0.0f, {1, 2, 2, 3}}),
	[](const ::testing::TestParamInfo<FTimerCase>& Info) {
	return std::string(Info.param.Name);
});

// The 1.75 seconds cover the due times 0.5, 1.0 and 1.5, so three calls; the next 0.25 brings the
// clock to 2.0, the fourth.
TEST(TimerManager, OneLongTickCallsALoopingTimerOnceForEachIntervalItCovers)
{
	FTimerManager Manager;
	int32 Calls = 0;
	FTimerHandle Handle;
	Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls]() {
		++Calls;
	}),
		0.5f, true);
	Manager.Tick(1.75f);
	EXPECT_EQ(Calls, 3);
	Manager.Tick(0.25f);
	EXPECT_EQ(Calls, 4);
}

TEST(TimerManager, AClearedTimerIsNotFoundNorCalledAndItsHandleIsCleared)
{
	FTimerManager Manager;
	int32 Calls = 0;
	FTimerHandle Handle;
	Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls]() {
		++Calls;
	}),
		0.5f, true);
	// The copy keeps the timer's id after ClearTimer invalidates Handle, so FindTimer(Copy) shows
	// that the manager itself dropped the timer.
	const FTimerHandle Copy = Handle;
	Manager.Tick(0.5f);
	ASSERT_EQ(Calls, 1);

	Manager.ClearTimer(Handle);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Manager.FindTimer(Copy), nullptr);
	Manager.Tick(2.0f);
	EXPECT_EQ(Calls, 1);
}

TEST(TimerManager, ATimerMayClearItselfFromItsOwnCall)
{
	FTimerManager Manager;
	int32 Calls = 0;
	FTimerHandle Handle;
	// Captures Manager and Handle by reference. The ASSERT checks that the timer is still
	// registered while its own call runs, and clearing it there must stop the remaining due times
	// of the long tick.
	Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&]() {
		++Calls;
		ASSERT_NE(Manager.FindTimer(Handle), nullptr);
		Manager.ClearTimer(Handle);
	}),
		0.5f, true);
	// Long enough for several calls, had it not cleared itself.
	Manager.Tick(2.0f);
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(Handle.IsValid());
}

TEST(TimerManager, SettingATimerOnAHandleInUseReplacesTheTimer)
{
	FTimerManager Manager;
	int32 FirstCalls = 0;
	int32 SecondCalls = 0;
	FTimerHandle Handle;
	Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&FirstCalls]() {
		++FirstCalls;
	}),
		0.5f, true);
	const FTimerHandle First = Handle;
	Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&SecondCalls]() {
		++SecondCalls;
	}),
		0.5f, true);
	// The second SetTimer gives Handle a new value and removes the first timer; the 1.0 second
	// tick then reaches only the second timer's due times, 0.5 and 1.0.
	EXPECT_NE(Handle, First);
	EXPECT_EQ(Manager.FindTimer(First), nullptr);
	Manager.Tick(1.0f);
	EXPECT_EQ(FirstCalls, 0);
	EXPECT_EQ(SecondCalls, 2);
}

TEST(TimerManager, ARateOfZeroOrLessSetsNoTimer)
{
	for (const float Rate : {0.0f, -1.0f})
	{
		FTimerManager Manager;
		int32 Calls = 0;
		FTimerHandle Handle;
		Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls]() {
			++Calls;
		}),
			0.5f, true);
		// A valid timer is set first, so the checks also show that a rate of zero or less clears
		// the timer already on the handle; otherwise the 1.0 second tick would have called it
		// twice.
		Manager.SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls]() {
			++Calls;
		}),
			Rate, true);
		EXPECT_FALSE(Handle.IsValid()) << Rate;
		Manager.Tick(1.0f);
		EXPECT_EQ(Calls, 0) << Rate;
	}
}

TEST(TimerManager, ATimerSetDuringATickWaitsForTheNextTick)
{
	FTimerManager Manager;
	int32 InnerCalls = 0;
	FTimerHandle Outer;
	FTimerHandle Inner;
	Manager.SetTimer(Outer, FTimerDelegate::CreateLambda([&]() {
		// Set from inside the outer call, at clock 0.25, with no first delay; it is not called in
		// the tick that set it, only in the next one.
		Manager.SetTimer(Inner, FTimerDelegate::CreateLambda([&InnerCalls]() {
			++InnerCalls;
		}),
			0.5f, false, 0.0f);
	}),
		0.25f, false);
	Manager.Tick(0.25f);
	ASSERT_TRUE(Inner.IsValid());
	EXPECT_EQ(InnerCalls, 0);
	Manager.Tick(0.25f);
	EXPECT_EQ(InnerCalls, 1);
}

TEST(TimerManager, ATimerWhoseObjectIsGoneEnds)
{
	struct FTarget
	{
		int32 Calls = 0;
		void Call() { ++Calls; }
	};
	FTimerManager Manager;
	TSharedPtr<FTarget> Target = MakeShared<FTarget>();
	FTimerHandle Handle;
	Manager.SetTimer(Handle, FTimerDelegate::CreateSP(Target.ToSharedRef(), &FTarget::Call), 0.5f, true);
	Manager.Tick(0.5f);
	EXPECT_EQ(Target->Calls, 1);
	// Releasing the only shared reference leaves the delegate without its object; at the next due
	// time the timer is removed instead of called.
	Target.Reset();
	Manager.Tick(0.5f);
	EXPECT_EQ(Manager.FindTimer(Handle), nullptr);
}

TEST(TimerManagerDeathTest, AnUnboundDelegateIsRefused)
{
	// A forked child would have another thread id than the game thread's, so re-run the program.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	FTimerManager Manager;
	FTimerHandle Handle;
	// A default-constructed FTimerDelegate is unbound; the text given to EXPECT_DEATH is matched
	// against what the dying run prints.
	EXPECT_DEATH(Manager.SetTimer(Handle, FTimerDelegate(), 0.5f, true), "needs a bound delegate");
}
}
