// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Misc/App.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// Steps of an eighth of a second add up exactly, so a test lands on each duration's boundary.
constexpr double Step = 0.125;

class NotificationTest : public ::testing::Test
{
protected:
	void SetUp() override { FSlateApplication::Create(); }

	void TearDown() override
	{
		// Leave the process-wide manager empty for the next test.
		for (const FSlateNotificationManager::FProgressNotificationState& State : Manager().GetProgressNotifications())
		{
			Manager().CancelProgressNotification(State.Handle);
		}
		for (const TSharedRef<SNotificationItem>& Item : Manager().GetShownNotifications())
		{
			Item->ExpireAndFadeout();
		}
		// Sixty seconds in steps of 0.125 is 480 ticks, more than the longest case here (10 s
		// expire plus 2 s fade). Anything still shown after that fails the check below.
		Advance(60.0);
		EXPECT_EQ(Manager().GetShownNotifications().Num(), 0);
		FSlateApplication::Shutdown();
	}

	static FSlateNotificationManager& Manager() { return FSlateNotificationManager::Get(); }

	// Advances the application's clock as the engine loop does, ticking the UI after each step.
	static void Advance(double Seconds)
	{
		for (double Done = 0.0; Done < Seconds; Done += Step)
		{
			// The clock is moved before the tick, so each tick sees the time already advanced.
			FApp::SetCurrentTime(FApp::GetCurrentTime() + Step);
			FSlateApplication::Get().Tick();
		}
	}

	static bool IsShown(const TSharedPtr<SNotificationItem>& Item)
	{
		// Item must be valid, because ToSharedRef is called on it.
		return Manager().GetShownNotifications().Contains(Item.ToSharedRef());
	}
};

struct FToastCase
{
	const char* Name;
	float ExpireDuration;
	float FadeOutDuration;
};

// Failure messages name the case.
void PrintTo(const FToastCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Combines the fixture with the parameter so every toast case gets the same setup and the teardown
// cleanup.
class ToastLifetimeTest : public NotificationTest, public ::testing::WithParamInterface<FToastCase>
{
};

// The "ThreeSeconds" case traced: after 2.875 s the toast is shown and not fading. At 3.0 s it
// starts fading and is still shown, 1.875 s later it is still shown, and 0.125 s after that (2.0 s
// of fade) it is gone. Both boundaries are reached exactly at the durations.
TEST_P(ToastLifetimeTest, AToastExpiresAfterItsDurationAndGoesOnceFadedOut)
{
	const FToastCase& Case = GetParam();
	FNotificationInfo Info(FText::FromString(TEXT("Saved")));
	Info.ExpireDuration = Case.ExpireDuration;
	Info.FadeOutDuration = Case.FadeOutDuration;
	const TSharedPtr<SNotificationItem> Item = Manager().AddNotification(Info);
	ASSERT_TRUE(Item.IsValid());
	EXPECT_TRUE(IsShown(Item));
	EXPECT_EQ(Item->GetReadableText(), TEXT("Saved"));

	// Case.ExpireDuration is a float and Step a double. Values such as 3.0, 10.0 and 0.5 are exact
	// in both types, so the subtraction lands on a multiple of Step.
	Advance(Case.ExpireDuration - Step);
	EXPECT_TRUE(IsShown(Item));
	EXPECT_FALSE(Item->IsFadingOut());
	Advance(Step);
	EXPECT_TRUE(Item->IsFadingOut());
	EXPECT_TRUE(IsShown(Item)) << "still fading out";
	Advance(Case.FadeOutDuration - Step);
	EXPECT_TRUE(IsShown(Item));
	Advance(Step);
	EXPECT_FALSE(IsShown(Item));
}

// "EngineDefaults" reads both durations from a default FNotificationInfo, so the case follows the
// defaults if they change. "ShortFade" fades for 0.5 s, which is four steps.
INSTANTIATE_TEST_SUITE_P(NotificationManager, ToastLifetimeTest,
	::testing::Values(FToastCase{"EngineDefaults", FNotificationInfo(FText()).ExpireDuration,
						  FNotificationInfo(FText()).FadeOutDuration},
		FToastCase{"ThreeSeconds", 3.0f, 2.0f}, FToastCase{"TenSeconds", 10.0f, 2.0f},
		FToastCase{"ShortFade", 3.0f, 0.5f}),
	[](const ::testing::TestParamInfo<FToastCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(NotificationTest, TheEnginesDefaultsFadeInHalfASecondAndOutInTwo)
{
	const FNotificationInfo Info(FText::FromString(TEXT("x")));
	EXPECT_FLOAT_EQ(Info.FadeInDuration, 0.5f);
	EXPECT_FLOAT_EQ(Info.FadeOutDuration, 2.0f);
	EXPECT_TRUE(Info.bFireAndForget);
	EXPECT_FALSE(Info.ForWindow.IsValid());
}

// A notification that is not fire-and-forget ignores its ExpireDuration (1 s here) for 30 s. Only
// ExpireAndFadeout starts the countdown: after 1 s it is fading, and after 2 s more (the default
// fade) it is gone.
TEST_F(NotificationTest, ANotificationThatIsNotFireAndForgetStaysWithItsCompletionStateUntilExpired)
{
	FNotificationInfo Info(FText::FromString(TEXT("Exporting")));
	Info.bFireAndForget = false;
	Info.ExpireDuration = 1.0f;
	const TSharedPtr<SNotificationItem> Item = Manager().AddNotification(Info);
	EXPECT_EQ(Item->GetCompletionState(), SNotificationItem::CS_None);
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	Advance(30.0);
	EXPECT_TRUE(IsShown(Item));
	EXPECT_FALSE(Item->IsFadingOut());
	EXPECT_EQ(Item->GetCompletionState(), SNotificationItem::CS_Pending);

	Item->SetText(FText::FromString(TEXT("Export failed")));
	Item->SetSubText(FText::FromString(TEXT("The link is closed")));
	Item->SetCompletionState(SNotificationItem::CS_Fail);
	Item->ExpireAndFadeout();
	EXPECT_EQ(Item->GetReadableText(), TEXT("Export failed"));
	EXPECT_EQ(Item->GetSubText().ToString(), TEXT("The link is closed"));
	Advance(1.0);
	EXPECT_TRUE(Item->IsFadingOut());
	EXPECT_EQ(Item->GetCompletionState(), SNotificationItem::CS_Fail);
	Advance(2.0);
	EXPECT_FALSE(IsShown(Item));
}

// The inner block ends OnWindow's life, so whatever its ForWindow holds is released before
// Window.Reset checks whether the window survives.
TEST_F(NotificationTest, ANotificationIsShownOnItsWindowWhileTheWindowLives)
{
	TSharedPtr<SWindow> Window = SNew(SWindow);
	TSharedPtr<SNotificationItem> Placed;
	{
		FNotificationInfo OnWindow(FText::FromString(TEXT("On the window")));
		OnWindow.ForWindow = Window;
		Placed = Manager().AddNotification(OnWindow);
	}
	const TSharedPtr<SNotificationItem> Elsewhere =
		Manager().AddNotification(FNotificationInfo(FText::FromString(TEXT("Placed by the manager"))));
	EXPECT_EQ(Placed->GetShownOnWindow(), Window);
	EXPECT_FALSE(Elsewhere->GetShownOnWindow().IsValid());

	// The notification does not keep its window open.
	const TWeakPtr<SWindow> WeakWindow = Window;
	Window.Reset();
	EXPECT_FALSE(WeakWindow.IsValid());
	EXPECT_FALSE(Placed->GetShownOnWindow().IsValid());
}

// A step passes between the two adds so they are added at different times. The list must still
// hold them in the order they were added.
TEST_F(NotificationTest, NotificationsAreListedOldestFirst)
{
	const TSharedPtr<SNotificationItem> First =
		Manager().AddNotification(FNotificationInfo(FText::FromString(TEXT("1"))));
	Advance(Step);
	const TSharedPtr<SNotificationItem> Second =
		Manager().AddNotification(FNotificationInfo(FText::FromString(TEXT("2"))));
	ASSERT_EQ(Manager().GetShownNotifications().Num(), 2);
	EXPECT_EQ(Manager().GetShownNotifications()[0], First.ToSharedRef());
	EXPECT_EQ(Manager().GetShownNotifications()[1], Second.ToSharedRef());
}

// The test takes no fixture, so the application has never been created. The "threadsafe" style
// re-runs the test binary for the child process, so the child starts from a fresh process.
TEST(NotificationManagerDeathTest, ANotificationWithoutTheUIApplicationStops)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	ASSERT_FALSE(FSlateApplication::IsInitialized());
	EXPECT_DEATH(FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("x")))),
		"needs the UI application");
}

// One update of a progress notification started with "Saving" and 5 to do.
struct FProgressUpdateCase
{
	const char* Name;
	// Passed as the new work done, which is always taken.
	int32 TotalWorkDone;
	// 0 keeps the total of 5 from the start ("DoneOnly", "NewText"), while 8 replaces it
	// ("NewTotal").
	int32 UpdatedTotalWorkToDo;
	// An empty text keeps "Saving", while any other text replaces it.
	const TCHAR* UpdatedText;
	int32 ExpectedDone;
	int32 ExpectedTotal;
	const TCHAR* ExpectedText;
};

// Failure messages name the case.
void PrintTo(const FProgressUpdateCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class ProgressUpdateTest : public NotificationTest, public ::testing::WithParamInterface<FProgressUpdateCase>
{
};

// Each case starts one notification with "Saving" and 5 to do, applies one update, and checks the
// single state left. For example, "NewTotal" (2, 8, "") gives done 2, total 8 and text "Saving".
TEST_P(ProgressUpdateTest, AnUpdateSetsTheWorkDoneAndKeepsWhatItLeavesOut)
{
	const FProgressUpdateCase& Case = GetParam();
	const int32 Handle = Manager().StartProgressNotification(FText::FromString(TEXT("Saving")), 5);
	Manager().UpdateProgressNotification(
		Handle, Case.TotalWorkDone, Case.UpdatedTotalWorkToDo, FText::FromString(Case.UpdatedText));
	const TArray<FSlateNotificationManager::FProgressNotificationState> States = Manager().GetProgressNotifications();
	ASSERT_EQ(States.Num(), 1);
	EXPECT_EQ(States[0].Handle, Handle);
	EXPECT_EQ(States[0].TotalWorkDone, Case.ExpectedDone);
	EXPECT_EQ(States[0].TotalWorkToDo, Case.ExpectedTotal);
	EXPECT_EQ(States[0].DisplayText.ToString(), Case.ExpectedText);
}

INSTANTIATE_TEST_SUITE_P(NotificationManager, ProgressUpdateTest,
	::testing::Values(FProgressUpdateCase{"DoneOnly", 2, 0, TEXT(""), 2, 5, TEXT("Saving")},
		FProgressUpdateCase{"NewTotal", 2, 8, TEXT(""), 2, 8, TEXT("Saving")},
		FProgressUpdateCase{"NewText", 3, 0, TEXT("Building"), 3, 5, TEXT("Building")},
		FProgressUpdateCase{"AllDone", 5, 5, TEXT("Done"), 5, 5, TEXT("Done")}),
	[](const ::testing::TestParamInfo<FProgressUpdateCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(NotificationTest, AProgressNotificationStaysUntilCancelledAndItsHandleIsNotReused)
{
	const int32 First = Manager().StartProgressNotification(FText::FromString(TEXT("First")), 3);
	const int32 Second = Manager().StartProgressNotification(FText::FromString(TEXT("Second")), 4);
	EXPECT_NE(First, Second);
	EXPECT_NE(First, -1);
	EXPECT_NE(Second, -1);
	// All 3 of 3 done, followed by 30 s of ticks, still leaves both notifications listed. Only a
	// cancel removes one.
	Manager().UpdateProgressNotification(First, 3);
	Advance(30.0);
	ASSERT_EQ(Manager().GetProgressNotifications().Num(), 2) << "all work done does not end it";
	EXPECT_EQ(Manager().GetProgressNotifications()[0].TotalWorkDone, 3);

	Manager().CancelProgressNotification(First);
	ASSERT_EQ(Manager().GetProgressNotifications().Num(), 1);
	EXPECT_EQ(Manager().GetProgressNotifications()[0].Handle, Second);

	// A cancelled handle, or one never given, reaches nothing.
	Manager().UpdateProgressNotification(First, 1, 9, FText::FromString(TEXT("Stale")));
	Manager().CancelProgressNotification(First);
	Manager().UpdateProgressNotification(-1, 1);
	Manager().CancelProgressNotification(-1);
	// Third must differ from First, so a cancelled handle is not handed out again. Third is listed
	// after Second.
	const int32 Third = Manager().StartProgressNotification(FText::FromString(TEXT("Third")), 1);
	EXPECT_NE(Third, First);
	ASSERT_EQ(Manager().GetProgressNotifications().Num(), 2);
	EXPECT_EQ(Manager().GetProgressNotifications()[0].DisplayText.ToString(), TEXT("Second"));
	EXPECT_EQ(Manager().GetProgressNotifications()[0].TotalWorkDone, 0);
	EXPECT_EQ(Manager().GetProgressNotifications()[1].TotalWorkToDo, 1);
}
}

TEST_F(NotificationTest, AButtonIsShownInItsStateAndAClickRunsItsCallback)
{
	int32 Applied = 0;
	FNotificationInfo Info(FText::FromString(TEXT("Settings missing")));
	// Not fire-and-forget, so the item stays until ExpireAndFadeout is called at the end.
	Info.bFireAndForget = false;
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Apply")),
		FText::FromString(TEXT("Writes them")), FSimpleDelegate::CreateLambda([&Applied] {
			++Applied;
		})));
	// Undo is given CS_Success as its state and no callback. Apply is given no state, and the test
	// shows it appearing only while the item is pending.
	Info.ButtonDetails.Add(FNotificationButtonInfo(
		FText::FromString(TEXT("Undo")), FText::GetEmpty(), FSimpleDelegate(), SNotificationItem::CS_Success));
	const TSharedPtr<SNotificationItem> Item = Manager().AddNotification(Info);
	const TSharedRef<SWidget> Apply =
		FHeadlessUI::FindOneByText(Item.ToSharedRef(), TEXT("Apply"))->GetParentWidget().ToSharedRef();
	const TSharedRef<SWidget> Undo =
		FHeadlessUI::FindOneByText(Item.ToSharedRef(), TEXT("Undo"))->GetParentWidget().ToSharedRef();
	EXPECT_EQ(Apply->GetToolTipText().ToString(), TEXT("Writes them"));

	// Buttons wait for their state: none is shown before the notification is pending.
	EXPECT_FALSE(Apply->IsShown());
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	EXPECT_TRUE(Apply->IsShown());
	EXPECT_FALSE(Undo->IsShown());

	EXPECT_TRUE(FHeadlessUI::Click(Apply));
	EXPECT_EQ(Applied, 1);
	Item->SetCompletionState(SNotificationItem::CS_Success);
	EXPECT_FALSE(Apply->IsShown());
	EXPECT_TRUE(Undo->IsShown());
	// A button without a callback does nothing when clicked.
	EXPECT_TRUE(FHeadlessUI::Click(Undo));
	EXPECT_EQ(Applied, 1);
	// Starts the fade so the item can be gone by the end of the teardown's ticks.
	Item->ExpireAndFadeout();
}
