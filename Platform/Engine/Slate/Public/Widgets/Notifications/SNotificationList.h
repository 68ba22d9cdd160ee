// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Misc/Optional.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;
struct FNotificationInfo;

// One shown notification, as the notification manager gives it back.
class SLATE_API SNotificationItem : public SCompoundWidget
{
public:
	enum ECompletionState
	{
		CS_None,
		CS_Pending,
		CS_Success,
		CS_Fail,
	};

	SLATE_BEGIN_ARGS(SNotificationItem) {}
	SLATE_END_ARGS()

	// Shown from the application's current time on (FApp's clock, which the engine loop advances).
	// Its buttons are SButton children, each shown while the item is in the button's state.
	void Construct(const FArguments& InArgs, const FNotificationInfo& InInfo);

	void SetText(const FText& InText) { Text = InText; }
	void SetSubText(const FText& InSubText) { SubText = InSubText; }
	void SetCompletionState(ECompletionState InState) { CompletionState = InState; }
	ECompletionState GetCompletionState() const { return CompletionState; }

	// Starts the expiry now: the notification fades out ExpireDuration seconds from now.
	void ExpireAndFadeout();

	// For the headless driver: the text and sub-text, the window it is shown on (null where
	// the notification manager placed it, or once that window is gone), and whether its
	// expiry has begun to fade it out.
	const FText& GetText() const { return Text; }
	const FText& GetSubText() const { return SubText; }
	TSharedPtr<SWindow> GetShownOnWindow() const { return ShownOnWindow.Pin(); }
	bool IsFadingOut() const;
	FString GetReadableText() const override { return Text.ToString(); }

	// True once the notification has faded out; the notification manager then removes it.
	bool HasFadedOut() const;

private:
	FText Text;
	FText SubText;
	ECompletionState CompletionState = CS_None;
	float FadeOutDuration = 0.0f;
	float ExpireDuration = 0.0f;
	TWeakPtr<SWindow> ShownOnWindow;
	// The application's time at which the fade-out begins; never while it does not expire.
	TOptional<double> FadeOutStartTime;
};

// A button of a notification, shown while the notification is in VisibleInState; a click runs
// Callback.
struct FNotificationButtonInfo
{
	FNotificationButtonInfo(const FText& InText, const FText& InToolTip, FSimpleDelegate InCallback,
		SNotificationItem::ECompletionState InVisibleInState = SNotificationItem::CS_Pending)
		: Text(InText)
		, ToolTip(InToolTip)
		, Callback(MoveTemp(InCallback))
		, VisibleInState(InVisibleInState)
	{
	}

	FText Text;
	FText ToolTip;
	FSimpleDelegate Callback;
	SNotificationItem::ECompletionState VisibleInState;
};

// What a notification shows and how long it stays.
struct FNotificationInfo
{
	explicit FNotificationInfo(const FText& InText)
		: Text(InText)
	{
	}

	FText Text;
	FText SubText;
	// Seconds the notification takes to appear.
	float FadeInDuration = 0.5f;
	// Seconds the notification takes to disappear once it has expired.
	float FadeOutDuration = 2.0f;
	// Seconds from being shown until a fire-and-forget notification expires.
	float ExpireDuration = 1.0f;
	// Expire by itself after ExpireDuration; otherwise it stays until ExpireAndFadeout.
	bool bFireAndForget = true;
	// The window to show the notification on; without one the notification manager places it.
	TSharedPtr<SWindow> ForWindow;
	// Buttons, in order.
	TArray<FNotificationButtonInfo> ButtonDetails;
};
