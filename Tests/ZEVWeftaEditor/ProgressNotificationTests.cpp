// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "Editor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "EditorTestEngine.h"
#include "Framework/Notifications/NotificationManager.h"
#include "TimerManager.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <ostream>

using ZEVWeftaEditorTests::FEditorTestEngine;
using FProgressState = FSlateNotificationManager::FProgressNotificationState;

namespace
{
// Step is one fixed engine tick. Tests advance to Poll - Step and then one more Step, so one check
// lands just before a timer fires and one lands just as it fires.
constexpr double Step = FEditorTestEngine::FixedDeltaTime;
// This matches the poll timer's rate, which the first test reads back as 0.5 seconds with looping.
constexpr double Poll = 0.5;

FText Text(const TCHAR* String)
{
	return FText::FromString(String);
}

// This fixture is shared by every test in the file. SetUp asserts that no progress record, engine
// progress notification or toast is left over from an earlier test. TearDown restores that empty
// state for the next test.
class ProgressNotificationTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The other tests expect -1 whenever there is no current record, so this asserts that each
		// test starts with none.
		ASSERT_EQ(GetProgressNotificationCompleted(), -1);
		ASSERT_EQ(Manager().GetProgressNotifications().Num(), 0);
		ASSERT_EQ(Manager().GetShownNotifications().Num(), 0);
	}

	void TearDown() override
	{
		// Ending first removes the record and its notification. Clearing the window means toasts
		// of a later test are not placed on a window from this one.
		EndProgressNotification();
		SetNotificationWindow(nullptr);
		// Toasts fade on their own clock, so the clock is advanced, for at most 60 seconds, until
		// the manager shows none. Otherwise the next SetUp would fail its empty-list assertion.
		EXPECT_TRUE(FEditorTestEngine::AdvanceClockUntil(
			[]() {
			return Manager().GetShownNotifications().IsEmpty();
			},
			60.0));
	}

	static FSlateNotificationManager& Manager() { return FSlateNotificationManager::Get(); }
	// This is the editor timer manager, where the poll timer of the current record is looked up by
	// handle.
	static FTimerManager& Timers() { return GEditor->GetTimerManager().Get(); }

	// This is the record kept by the begin, set and end calls. The tests expect null before any
	// begin and after an end.
	static const FZEVWeftaProgressNotification* Current()
	{
		return UE::ZEVWeftaEditor::ProgressNotification::GetCurrentProgressNotification();
	}

	/** The one progress notification shown; fails the test when there is not exactly one. */
	static FProgressState ShownProgress()
	{
		const TArray<FProgressState> States = Manager().GetProgressNotifications();
		EXPECT_EQ(States.Num(), 1);
		// On an empty list, the EXPECT_EQ above has already recorded a failure. A placeholder with
		// -2 for the handle and both counts is returned, so the calling test goes on without
		// indexing past the end.
		return States.IsEmpty() ? FProgressState{-2, FText(), -2, -2} : States[0];
	}

	static bool IsProgressShown() { return !Manager().GetProgressNotifications().IsEmpty(); }

	/** The toasts on screen that have not begun to fade out. */
	static TArray<TSharedRef<SNotificationItem>> FreshToasts()
	{
		TArray<TSharedRef<SNotificationItem>> Fresh;
		for (const TSharedRef<SNotificationItem>& Item : Manager().GetShownNotifications())
		{
			// Toasts that have begun to fade are skipped, so a toast left from an earlier step
			// does not count against the one-toast assertions.
			if (!Item->IsFadingOut())
			{
				Fresh.Add(Item);
			}
		}
		return Fresh;
	}
};

TEST_F(ProgressNotificationTest, BeginShowsTheTextWithNothingDoneAndPollsEveryHalfSecond)
{
	BeginProgressNotification(5, Text(TEXT("Updating")), false);

	const FProgressState Shown = ShownProgress();
	EXPECT_EQ(Shown.DisplayText.ToString(), TEXT("Updating"));
	EXPECT_EQ(Shown.TotalWorkDone, 0);
	EXPECT_EQ(Shown.TotalWorkToDo, 5);
	EXPECT_EQ(GetProgressNotificationCompleted(), 0);
	EXPECT_TRUE(Manager().GetShownNotifications().IsEmpty()) << "no toast was asked for";

	ASSERT_NE(Current(), nullptr);
	// The record's handle must equal the handle the engine reports for its only progress
	// notification. This handle ties the record to what is shown.
	EXPECT_EQ(Current()->NotificationHandle, Shown.Handle);
	EXPECT_TRUE(Current()->Text.IsEmpty()) << "the begin text goes to the engine notification only";
	// The timer is found through the handle kept in the record; a null result here means no poll
	// was started.
	const FTimerData* PollTimer = Timers().FindTimer(Current()->PollTimer);
	ASSERT_NE(PollTimer, nullptr);
	EXPECT_FLOAT_EQ(PollTimer->Rate, 0.5f);
	EXPECT_TRUE(PollTimer->bLoop);
}

TEST_F(ProgressNotificationTest, SetShowsAtOnceAndThePollAfterAllWorkIsDoneEndsTheNotification)
{
	BeginProgressNotification(5, Text(TEXT("Updating")), false);
	SetProgressNotification(FText(), 4, -1);
	FProgressState Shown = ShownProgress();
	EXPECT_EQ(Shown.DisplayText.ToString(), TEXT("Updating")) << "an empty text keeps what is shown";
	EXPECT_EQ(Shown.TotalWorkDone, 4);
	EXPECT_EQ(Shown.TotalWorkToDo, 5);
	EXPECT_EQ(GetProgressNotificationCompleted(), 4);

	// One full interval after begin, the first poll fires with 4 of 5 done and must leave the
	// notification in place.
	FEditorTestEngine::AdvanceClock(Poll);
	EXPECT_EQ(ShownProgress().TotalWorkDone, 4) << "the poll leaves unfinished work shown";

	SetProgressNotification(Text(TEXT("Building meshes")), 5, -1);
	Shown = ShownProgress();
	EXPECT_EQ(Shown.DisplayText.ToString(), TEXT("Building meshes"));
	EXPECT_EQ(Shown.TotalWorkDone, 5);
	EXPECT_EQ(Shown.TotalWorkToDo, 5);
	// The handle is copied now because the finished record clears its own PollTimer, as checked
	// below. The copy is still needed to show the timer itself is gone.
	const FTimerHandle PollTimer = Current()->PollTimer;

	// The first poll fired at 0.5 seconds. Advancing to one Step short of 1.0 stays before the
	// second poll, and the extra Step reaches it, which ends the 5 of 5 notification.
	FEditorTestEngine::AdvanceClock(Poll - Step);
	EXPECT_TRUE(IsProgressShown()) << "all work done is shown until the next poll";
	FEditorTestEngine::AdvanceClock(Step);
	EXPECT_FALSE(IsProgressShown());

	// The record stays current, finished, until the next begin or end.
	ASSERT_NE(Current(), nullptr);
	// A finished record has handle -1, a cleared and removed timer, and TotalWork reset to 0.
	// Completed reads back as 0, not the -1 reported when there is no record at all.
	EXPECT_EQ(Current()->NotificationHandle, -1);
	EXPECT_FALSE(Current()->PollTimer.IsValid());
	EXPECT_EQ(Timers().FindTimer(PollTimer), nullptr);
	EXPECT_EQ(Current()->TotalWork, 0);
	EXPECT_EQ(GetProgressNotificationCompleted(), 0);
	// Only an end drops a finished record. After it, completed answers -1 and Current is null.
	EndProgressNotification();
	EXPECT_EQ(GetProgressNotificationCompleted(), -1);
	EXPECT_EQ(Current(), nullptr);
}

// Work begun with BeginTotal, then set with Set(empty, SetCompleted, SetTotal) (-1 keeps a value).
struct FPollCase
{
	const char* Name;
	int32 BeginTotal;
	int32 SetCompleted;
	int32 SetTotal;
	// This says whether the poll at Poll seconds after begin removes the notification.
	bool bEndsAtFirstPoll;
};

// Failure messages name the case.
void PrintTo(const FPollCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// The fixture's SetUp and TearDown are reused, adding one FPollCase per instance.
class PollEndTest : public ProgressNotificationTest, public ::testing::WithParamInterface<FPollCase>
{
};

// Together the cases show that the first poll ends the notification when completed work is at
// least the total. For example, 5 of 5 ends, 4 of 5 stays, 2 done with the total raised to 4
// stays, 3 done with the total lowered to 2 ends, and 0 done of a total of -3 ends.
TEST_P(PollEndTest, TheFirstPollEndsTheNotificationExactlyWhenNoWorkIsLeft)
{
	const FPollCase& Case = GetParam();
	BeginProgressNotification(Case.BeginTotal, Text(TEXT("Saving")), false);
	// An empty text leaves the shown text unchanged, and -1 in either count keeps the value from
	// begin.
	SetProgressNotification(FText(), Case.SetCompleted, Case.SetTotal);

	FEditorTestEngine::AdvanceClock(Poll - Step);
	EXPECT_TRUE(IsProgressShown()) << "nothing ends before the first poll";
	FEditorTestEngine::AdvanceClock(Step);
	EXPECT_EQ(IsProgressShown(), !Case.bEndsAtFirstPoll);
	if (!Case.bEndsAtFirstPoll)
	{
		// Ten more seconds spans many polls, so a case that does not end must stay shown through
		// all of them, not only the first.
		FEditorTestEngine::AdvanceClock(10.0);
		EXPECT_TRUE(IsProgressShown()) << "unfinished work stays shown";
	}
}

// Each instance is named in the test output by its Name, through the lambda below.
INSTANTIATE_TEST_SUITE_P(ProgressNotification, PollEndTest,
	::testing::Values(FPollCase{"NoWorkAtBegin", 0, -1, -1, true}, FPollCase{"AllWorkDone", 5, 5, -1, true},
		FPollCase{"WorkLeft", 5, 4, -1, false}, FPollCase{"NothingDoneYet", 3, -1, -1, false},
		FPollCase{"TotalRaisedAboveTheWorkDone", 2, 2, 4, false}, FPollCase{"TotalLoweredToTheWorkDone", 5, 3, 3, true},
		// Reports beyond the total would otherwise leave the notification open for ever.
		FPollCase{"MoreWorkDoneThanTheTotal", 5, 6, -1, true}, FPollCase{"TotalLoweredBelowTheWorkDone", 5, 3, 2, true},
		FPollCase{"TotalBelowZeroAtBegin", -3, -1, -1, true}),
	[](const ::testing::TestParamInfo<FPollCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(ProgressNotificationTest, BeginWhileAnotherRunsCancelsItAndStopsItsPollFirst)
{
	BeginProgressNotification(5, Text(TEXT("Updating")), false);
	SetProgressNotification(Text(TEXT("Building meshes")), 2, -1);
	const int32 OldHandle = Current()->NotificationHandle;
	const FTimerHandle OldTimer = Current()->PollTimer;

	// The second begin must stop the first record's poll and replace its notification. The old
	// timer handle then finds nothing, and the shown handle differs from the old one.
	BeginProgressNotification(3, Text(TEXT("Saving")), false);
	const FProgressState Shown = ShownProgress();
	EXPECT_NE(Shown.Handle, OldHandle);
	EXPECT_EQ(Shown.DisplayText.ToString(), TEXT("Saving"));
	EXPECT_EQ(Shown.TotalWorkDone, 0);
	EXPECT_EQ(Shown.TotalWorkToDo, 3);
	EXPECT_EQ(Timers().FindTimer(OldTimer), nullptr);
	EXPECT_NE(Timers().FindTimer(Current()->PollTimer), nullptr);
	EXPECT_TRUE(Current()->Text.IsEmpty()) << "the old record's text is not carried over";
	EXPECT_EQ(GetProgressNotificationCompleted(), 0);

	// Three poll periods give any leftover timer of the first record time to fire. A second
	// notification would make ShownProgress fail its exactly-one check.
	FEditorTestEngine::AdvanceClock(3 * Poll);
	EXPECT_EQ(ShownProgress().Handle, Shown.Handle) << "never more than one progress notification";
}

// A total of 0 ends at the first poll. The finished record left behind is replaced by begin, just
// like a running one, with a new poll timer.
TEST_F(ProgressNotificationTest, BeginAfterAFinishedNotificationStartsAFreshOne)
{
	BeginProgressNotification(0, Text(TEXT("Updating")), false);
	FEditorTestEngine::AdvanceClock(Poll);
	ASSERT_FALSE(IsProgressShown());

	BeginProgressNotification(2, Text(TEXT("Saving")), false);
	EXPECT_EQ(ShownProgress().TotalWorkToDo, 2);
	EXPECT_NE(Timers().FindTimer(Current()->PollTimer), nullptr);
}

TEST_F(ProgressNotificationTest, EndCancelsARunningNotificationAndStopsItsPoll)
{
	BeginProgressNotification(5, Text(TEXT("Updating")), false);
	SetProgressNotification(FText(), 3, -1);
	const FTimerHandle PollTimer = Current()->PollTimer;

	// An end on a running 3 of 5 notification removes it at once, without waiting for a poll.
	EndProgressNotification();
	EXPECT_FALSE(IsProgressShown());
	EXPECT_EQ(Timers().FindTimer(PollTimer), nullptr);
	EXPECT_EQ(Current(), nullptr);
	EXPECT_EQ(GetProgressNotificationCompleted(), -1);
}

TEST_F(ProgressNotificationTest, WithoutACurrentNotificationSetAndEndDoNothingAndGetAnswersMinusOne)
{
	// With no record, this set creates none: its text and counts are dropped, as the checks below
	// show.
	SetProgressNotification(Text(TEXT("Stray")), 2, 4);
	EndProgressNotification();
	EXPECT_EQ(GetProgressNotificationCompleted(), -1);
	EXPECT_EQ(Current(), nullptr);
	EXPECT_FALSE(IsProgressShown());
}

TEST_F(ProgressNotificationTest, SetOnAFinishedNotificationKeepsTheValuesButShowsNothing)
{
	BeginProgressNotification(1, Text(TEXT("Updating")), false);
	SetProgressNotification(FText(), 1, -1);
	FEditorTestEngine::AdvanceClock(Poll);
	ASSERT_FALSE(IsProgressShown());

	// After the poll has ended a 1 of 1 notification, a late set still updates the record's text
	// and counts. Even though 1 of 4 would count as unfinished, nothing is shown again because no
	// poll timer is left to act on it.
	SetProgressNotification(Text(TEXT("Late reply")), 1, 4);
	EXPECT_EQ(GetProgressNotificationCompleted(), 1);
	EXPECT_EQ(Current()->TotalWork, 4);
	EXPECT_EQ(Current()->Text.ToString(), TEXT("Late reply"));
	EXPECT_FALSE(IsProgressShown());
	FEditorTestEngine::AdvanceClock(4 * Poll);
	EXPECT_FALSE(IsProgressShown()) << "a finished notification has no poll left";
}

TEST_F(ProgressNotificationTest, TheToastOfBeginLastsThreeSecondsOnTheRememberedWindow)
{
	const TSharedRef<SWindow> Window = SNew(SWindow);
	SetNotificationWindow(Window);
	// The last argument asks for a toast as well. It must appear on the window given to
	// SetNotificationWindow and start fading after three seconds, independent of the progress.
	BeginProgressNotification(5, Text(TEXT("Updating")), true);
	TArray<TSharedRef<SNotificationItem>> Toasts = FreshToasts();
	ASSERT_EQ(Toasts.Num(), 1);
	const TSharedRef<SNotificationItem> Toast = Toasts[0];
	EXPECT_EQ(Toast->GetReadableText(), TEXT("Updating"));
	EXPECT_EQ(Toast->GetShownOnWindow(), Window);

	// One Step short of three seconds the toast must not be fading; the next Step reaches its
	// expiry.
	FEditorTestEngine::AdvanceClock(3.0 - Step);
	EXPECT_FALSE(Toast->IsFadingOut());
	FEditorTestEngine::AdvanceClock(Step);
	EXPECT_TRUE(Toast->IsFadingOut());
	EXPECT_TRUE(IsProgressShown()) << "the toast ends on its own, not with the progress";
}

// ExpireDuration, in seconds, is passed to ShowTransientNotification as the time after which the
// toast must start fading. When bWindowOpen is false, the test's only reference to the window is
// dropped before the toast is shown.
struct FToastCase
{
	const char* Name;
	float ExpireDuration;
	bool bWindowOpen;
};

// Failure messages name the case.
void PrintTo(const FToastCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class TransientNotificationTest : public ProgressNotificationTest, public ::testing::WithParamInterface<FToastCase>
{
};

TEST_P(TransientNotificationTest, AToastExpiresAfterItsDurationOnTheWindowWhileItIsOpen)
{
	const FToastCase& Case = GetParam();
	TSharedPtr<SWindow> Window = SNew(SWindow);
	SetNotificationWindow(Window);
	if (!Case.bWindowOpen)
	{
		// With its only strong reference gone, the window is destroyed, since the remembered
		// window is held weakly, as the last test checks. Window is then null for the comparison
		// below.
		Window.Reset();
	}
	ShowTransientNotification(Text(TEXT("Set the default RHI to DirectX 11")), Case.ExpireDuration);
	const TArray<TSharedRef<SNotificationItem>> Toasts = FreshToasts();
	ASSERT_EQ(Toasts.Num(), 1);
	const TSharedRef<SNotificationItem> Toast = Toasts[0];
	EXPECT_EQ(Toast->GetShownOnWindow(), Window) << "where the engine places it once the window has closed";
	EXPECT_FALSE(IsProgressShown());

	// This is the same boundary check as for the toast of begin, at this case's own duration.
	FEditorTestEngine::AdvanceClock(Case.ExpireDuration - Step);
	EXPECT_FALSE(Toast->IsFadingOut());
	FEditorTestEngine::AdvanceClock(Step);
	EXPECT_TRUE(Toast->IsFadingOut());
}

INSTANTIATE_TEST_SUITE_P(ProgressNotification, TransientNotificationTest,
	::testing::Values(FToastCase{"TenSecondsOnTheWindow", 10.0f, true},
		FToastCase{"TenSecondsAfterTheWindowClosed", 10.0f, false}, FToastCase{"ThreeSecondsOnTheWindow", 3.0f, true}),
	[](const ::testing::TestParamInfo<FToastCase>& Info) {
	return std::string(Info.param.Name);
});

// SetNotificationWindow must not keep the window alive: once the test drops its pointer, the weak
// pointer is no longer valid.
TEST_F(ProgressNotificationTest, TheRememberedWindowIsNotKeptOpen)
{
	TSharedPtr<SWindow> Window = SNew(SWindow);
	const TWeakPtr<SWindow> WeakWindow = Window;
	SetNotificationWindow(Window);
	Window.Reset();
	EXPECT_FALSE(WeakWindow.IsValid());
}
}
