// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaProgressNotification.h"

#include "Editor.h"
#include "Framework/Notifications/NotificationManager.h"
#include "TimerManager.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Widgets/SWindow.h"

namespace
{
constexpr float PollSeconds = 0.5f;
constexpr float BeginToastSeconds = 3.0f;

TSharedPtr<FZEVWeftaProgressNotification> CurrentProgressNotification;
TWeakPtr<SWindow> NotificationWindow;

FTimerManager& GetEditorTimerManager()
{
	check(GEditor);
	return GEditor->GetTimerManager().Get();
}

void EndRecord(FZEVWeftaProgressNotification& Record)
{
	if (Record.PollTimer.IsValid())
	{
		FTimerManager& TimerManager = GetEditorTimerManager();
		if (TimerManager.FindTimer(Record.PollTimer))
		{
			TimerManager.ClearTimer(Record.PollTimer);
		}
		Record.PollTimer.Invalidate();
	}
	// A finished record has no engine notification left to cancel.
	if (Record.NotificationHandle != -1)
	{
		FSlateNotificationManager::Get().CancelProgressNotification(Record.NotificationHandle);
	}
	Record.NotificationHandle = -1;
	Record.TotalWork = 0;
	Record.CompletedWork = 0;
}

void ShowProgress(const FZEVWeftaProgressNotification& Record)
{
	FSlateNotificationManager::Get().UpdateProgressNotification(
		Record.NotificationHandle, Record.CompletedWork, Record.TotalWork, Record.Text);
}

void PollRecord(FZEVWeftaProgressNotification& Record)
{
	if (Record.NotificationHandle == -1)
	{
		return;
	}
	// Work reported beyond the total (or a total below zero) counts as done, so that such a
	// notification still ends instead of staying open.
	if (Record.CompletedWork >= Record.TotalWork)
	{
		EndRecord(Record);
		return;
	}
	ShowProgress(Record);
}
}

void BeginProgressNotification(int32 TotalWork, const FText& Text, bool bShowToast)
{
	if (CurrentProgressNotification)
	{
		EndRecord(*CurrentProgressNotification);
		CurrentProgressNotification.Reset();
	}
	const TSharedRef<FZEVWeftaProgressNotification> Record = MakeShared<FZEVWeftaProgressNotification>();
	CurrentProgressNotification = Record;

	Record->CompletedWork = 0;
	Record->TotalWork = TotalWork;
	// The text goes to the engine notification only; the record's text stays empty until set.
	Record->NotificationHandle = FSlateNotificationManager::Get().StartProgressNotification(Text, TotalWork);
	GetEditorTimerManager().SetTimer(Record->PollTimer,
		FTimerDelegate::CreateSPLambda(
			Record,
			[RecordPtr = &Record.Get()]() {
		PollRecord(*RecordPtr);
			}),
		PollSeconds, true);

	if (bShowToast)
	{
		ShowTransientNotification(Text, BeginToastSeconds);
	}
}

void SetProgressNotification(FText Text, int32 CompletedWork, int32 TotalWork)
{
	if (!CurrentProgressNotification)
	{
		return;
	}
	FZEVWeftaProgressNotification& Record = *CurrentProgressNotification;
	if (!Text.IsEmpty())
	{
		Record.Text = MoveTemp(Text);
	}
	if (TotalWork != -1)
	{
		Record.TotalWork = TotalWork;
	}
	if (CompletedWork != -1)
	{
		Record.CompletedWork = CompletedWork;
	}
	// A finished record keeps the values, but has no engine notification left to show them.
	if (Record.NotificationHandle != -1)
	{
		ShowProgress(Record);
	}
}

int32 GetProgressNotificationCompleted()
{
	return CurrentProgressNotification ? CurrentProgressNotification->CompletedWork : -1;
}

void EndProgressNotification()
{
	if (CurrentProgressNotification)
	{
		EndRecord(*CurrentProgressNotification);
		CurrentProgressNotification.Reset();
	}
}

void ShowTransientNotification(const FText& Text, float ExpireDuration)
{
	FNotificationInfo Info(Text);
	Info.ExpireDuration = ExpireDuration;
	// Without the remembered window the notification manager places it.
	Info.ForWindow = NotificationWindow.Pin();
	FSlateNotificationManager::Get().AddNotification(Info);
}

void SetNotificationWindow(TWeakPtr<SWindow> Window)
{
	NotificationWindow = MoveTemp(Window);
}

namespace UE::ZEVWeftaEditor::ProgressNotification
{
const FZEVWeftaProgressNotification* GetCurrentProgressNotification()
{
	return CurrentProgressNotification.Get();
}
}
