// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/ModalResponder.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets a new application and a responder that has been reset. The responder is reset
// again on teardown so one test's handler and history cannot reach the next test.
class FModalWindowTest : public testing::Test
{
protected:
	void SetUp() override
	{
		FSlateApplication::Create();
		// History must start empty so the first test's one-entry check counts only the request it
		// causes.
		FModalResponder::Reset();
	}
	void TearDown() override
	{
		FModalResponder::Reset();
		FSlateApplication::Shutdown();
	}

	// A window with one button that closes it, counting the closed events.
	TSharedRef<SWindow> MakeWindowWithCloseButton()
	{
		// The button's lambda captures this rather than the window, so the button holds no strong
		// reference to its own window. ActiveWindow is assigned below, before any click can run
		// the lambda.
		TSharedPtr<SWindow> Window;
		SAssignNew(Window, SWindow)
			.Title(FText::FromString(
				TEXT("Options")))[SNew(SButton).Text(FText::FromString(TEXT("Close"))).OnClicked_Lambda([this]() {
				ActiveWindow.Pin()->RequestDestroyWindow();
				return FReply::Handled();
			})];
		// Counting closes lets the tests check that the window closes exactly once, even when
		// destruction is requested twice.
		Window->SetOnWindowClosed(SWindow::FOnWindowClosed::CreateLambda([this](const TSharedRef<SWindow>&) {
			++ClosedEvents;
		}));
		ActiveWindow = Window;
		return Window.ToSharedRef();
	}

	// Weak, so the fixture never keeps the window alive on its own.
	TWeakPtr<SWindow> ActiveWindow;
	int32 ClosedEvents = 0;
};
}

// The responder runs while AddModalWindow is in progress, sees this window as the active modal
// window, and clicks Close. By the time AddModalWindow returns, no modal window is active, and the
// history holds one "ModalWindow" request carrying the window's title.
TEST_F(FModalWindowTest, TheResponderDrivesTheWindowWhileItIsTheActiveModalWindow)
{
	const TSharedRef<SWindow> Window = MakeWindowWithCloseButton();
	TSharedPtr<SWindow> SeenActive;
	// SeenActive is captured by reference and records which window was active at the moment the
	// responder ran.
	FModalResponder::Set([&SeenActive](const FModalRequest&) {
		SeenActive = FSlateApplication::Get().GetActiveModalWindow();
		FHeadlessUI::Click(FHeadlessUI::FindOneByText(SeenActive.ToSharedRef(), TEXT("Close")));
		// A default answer: the clicked button, not the answer, is what closes the window here.
		return FModalAnswer();
	});

	FSlateApplication::Get().AddModalWindow(Window, nullptr);

	EXPECT_EQ(SeenActive, TSharedPtr<SWindow>(Window));
	EXPECT_FALSE(FSlateApplication::Get().GetActiveModalWindow().IsValid());
	EXPECT_TRUE(Window->IsDestroyRequested());
	EXPECT_EQ(ClosedEvents, 1);
	const TArray<FModalRequest> History = FModalResponder::GetHistory();
	ASSERT_EQ(History.Num(), 1);
	EXPECT_EQ(History[0].Kind, FName(TEXT("ModalWindow")));
	EXPECT_EQ(History[0].Title, TEXT("Options"));
}

// With no responder set, nothing clicks Close, yet AddModalWindow still returns with the window
// closed and one closed event counted.
TEST_F(FModalWindowTest, AWindowLeftOpenIsClosedAsByItsTitleBarOnce)
{
	const TSharedRef<SWindow> Window = MakeWindowWithCloseButton();

	FSlateApplication::Get().AddModalWindow(Window, nullptr);

	EXPECT_TRUE(Window->IsDestroyRequested());
	EXPECT_EQ(ClosedEvents, 1);
	// A second destroy request must not raise another closed event.
	Window->RequestDestroyWindow();
	EXPECT_EQ(ClosedEvents, 1);
}
