// Copyright ZEV. All Rights Reserved.

#include "Framework/Notifications/NotificationManager.h"

#include "Framework/Application/SlateApplication.h"

FSlateNotificationManager& FSlateNotificationManager::Get()
{
	// The manager is created on the first call and never deleted.
	static FSlateNotificationManager* Manager = new FSlateNotificationManager();
	return *Manager;
}

TSharedPtr<SNotificationItem> FSlateNotificationManager::AddNotification(const FNotificationInfo& Info)
{
	checkf(IsInGameThread(), TEXT("Notifications are added on the game thread"));
	checkf(FSlateApplication::IsInitialized(),
		TEXT("A notification needs the UI application, whose tick expires it; create the application first"));
	// Items leave the list only when Tick finds they have faded out.
	TSharedRef<SNotificationItem> Item = SNew(SNotificationItem, Info);
	Notifications.Add(Item);
	return Item;
}

int32 FSlateNotificationManager::StartProgressNotification(FText DisplayText, int32 TotalWorkToDo)
{
	checkf(IsInGameThread(), TEXT("Progress notifications are started on the game thread"));
	FProgressNotificationState State;
	// The handle is pre-incremented so the stored and returned handles match, each one greater by
	// one than the previous.
	State.Handle = ++LastProgressHandle;
	State.DisplayText = MoveTemp(DisplayText);
	State.TotalWorkToDo = TotalWorkToDo;
	ProgressNotifications.Add(MoveTemp(State));
	return LastProgressHandle;
}

void FSlateNotificationManager::UpdateProgressNotification(
	int32 InHandle, int32 TotalWorkDone, int32 UpdatedTotalWorkToDo, FText UpdatedDisplayText)
{
	checkf(IsInGameThread(), TEXT("Progress notifications are updated on the game thread"));
	FProgressNotificationState* State = FindProgressNotification(InHandle);
	// An unknown or cancelled handle is ignored.
	if (State == nullptr)
	{
		return;
	}
	State->TotalWorkDone = TotalWorkDone;
	// A zero total or an empty text keeps the previous value. For example,
	// UpdateProgressNotification(H, 5, 0, empty text) changes only the work done.
	if (UpdatedTotalWorkToDo != 0)
	{
		State->TotalWorkToDo = UpdatedTotalWorkToDo;
	}
	if (!UpdatedDisplayText.IsEmpty())
	{
		State->DisplayText = MoveTemp(UpdatedDisplayText);
	}
}

void FSlateNotificationManager::CancelProgressNotification(int32 InHandle)
{
	checkf(IsInGameThread(), TEXT("Progress notifications are cancelled on the game thread"));
	// Cancelling a handle that is unknown or already cancelled does nothing.
	ProgressNotifications.RemoveAll([InHandle](const FProgressNotificationState& State) {
		return State.Handle == InHandle;
	});
}

void FSlateNotificationManager::Tick()
{
	checkf(IsInGameThread(), TEXT("Notifications are ticked on the game thread"));
	Notifications.RemoveAll([](const TSharedRef<SNotificationItem>& Item) {
		return Item->HasFadedOut();
	});
}

// This is a linear search. The returned pointer points into ProgressNotifications and is
// invalidated by the next Add or RemoveAll on it.
FSlateNotificationManager::FProgressNotificationState* FSlateNotificationManager::FindProgressNotification(int32 Handle)
{
	for (FProgressNotificationState& State : ProgressNotifications)
	{
		if (State.Handle == Handle)
		{
			return &State;
		}
	}
	return nullptr;
}
