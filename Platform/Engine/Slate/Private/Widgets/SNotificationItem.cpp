// Copyright ZEV. All Rights Reserved.

#include "Misc/App.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"

void SNotificationItem::Construct(const FArguments& InArgs, const FNotificationInfo& InInfo)
{
	(void)InArgs;
	// Only the texts and timings are kept from the info; the buttons below are built from
	// ButtonDetails.
	Text = InInfo.Text;
	SubText = InInfo.SubText;
	FadeOutDuration = InInfo.FadeOutDuration;
	ExpireDuration = InInfo.ExpireDuration;
	ShownOnWindow = InInfo.ForWindow;

	const TSharedRef<SHorizontalBox> Buttons = SNew(SHorizontalBox);
	for (const FNotificationButtonInfo& Button : InInfo.ButtonDetails)
	{
		// AsShared needs the item to be owned by a shared reference already while Construct runs.
		// The visibility lambda holds only a weak pointer, so the buttons inside the item's child
		// slot do not keep the item alive.
		const TWeakPtr<SNotificationItem> WeakItem = StaticCastSharedRef<SNotificationItem>(AsShared());
		const ECompletionState VisibleInState = Button.VisibleInState;
		// The delegate is copied by value, so each click lambda keeps its own copy of the
		// callback.
		const FSimpleDelegate Callback = Button.Callback;
		TSharedRef<SButton> Widget = SNew(SButton).Text(Button.Text).OnClicked_Lambda([Callback] {
			Callback.ExecuteIfBound();
			return FReply::Handled();
		});
		Widget->SetToolTipText(Button.ToolTip);
		// Visibility is worked out each time it is asked for. A button is shown only while the
		// item's completion state equals its VisibleInState. Otherwise, or once the item is gone,
		// it is collapsed and takes no space.
		Widget->SetVisibility(TAttribute<EVisibility>::Create([WeakItem, VisibleInState] {
			const TSharedPtr<SNotificationItem> Item = WeakItem.Pin();
			return Item && Item->GetCompletionState() == VisibleInState ? EVisibility::Visible : EVisibility::Collapsed;
		}));
		Buttons->AddSlot().AutoWidth()[Widget];
	}
	ChildSlot[Buttons];
	// Without bFireAndForget, FadeOutStartTime stays unset until ExpireAndFadeout is called, so
	// the item never fades on its own.
	if (InInfo.bFireAndForget)
	{
		ExpireAndFadeout();
	}
}

void SNotificationItem::ExpireAndFadeout()
{
	// Fading starts ExpireDuration seconds after this call, on FApp's clock, and a second call
	// restarts the countdown. For example, with the clock at 10.0 and ExpireDuration 3.0, the fade
	// starts at 13.0.
	FadeOutStartTime = FApp::GetCurrentTime() + ExpireDuration;
}

bool SNotificationItem::IsFadingOut() const
{
	return FadeOutStartTime.IsSet() && FApp::GetCurrentTime() >= FadeOutStartTime.GetValue();
}

bool SNotificationItem::HasFadedOut() const
{
	// Continuing the example, with FadeOutDuration 0.5 this becomes true at 13.5. IsFadingOut is
	// true from 13.0 on and stays true after that. Both are false while FadeOutStartTime is unset.
	return FadeOutStartTime.IsSet() && FApp::GetCurrentTime() >= FadeOutStartTime.GetValue() + FadeOutDuration;
}
