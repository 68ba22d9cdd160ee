// Copyright ZEV. All Rights Reserved.

#include "Misc/App.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Widgets/SWindow.h"

void SNotificationItem::Construct(const FArguments& InArgs, const FNotificationInfo& InInfo)
{
	(void)InArgs;
	Text = InInfo.Text;
	SubText = InInfo.SubText;
	FadeOutDuration = InInfo.FadeOutDuration;
	ExpireDuration = InInfo.ExpireDuration;
	ShownOnWindow = InInfo.ForWindow;
	if (InInfo.bFireAndForget)
	{
		ExpireAndFadeout();
	}
}

void SNotificationItem::ExpireAndFadeout()
{
	FadeOutStartTime = FApp::GetCurrentTime() + ExpireDuration;
}

bool SNotificationItem::IsFadingOut() const
{
	return FadeOutStartTime.IsSet() && FApp::GetCurrentTime() >= FadeOutStartTime.GetValue();
}

bool SNotificationItem::HasFadedOut() const
{
	return FadeOutStartTime.IsSet() && FApp::GetCurrentTime() >= FadeOutStartTime.GetValue() + FadeOutDuration;
}
