// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/Notifications/SNotificationList.h"

// The editor's notifications: transient notifications (toasts) that expire and fade out as the
// UI application is ticked, and progress notifications that show a text with an amount of work
// done out of a total until they are cancelled. Game thread only.
class SLATE_API FSlateNotificationManager
{
public:
	static FSlateNotificationManager& Get();

	// Shows a notification; it is removed once it has expired and faded out. Needs the UI
	// application, whose tick ages notifications.
	TSharedPtr<SNotificationItem> AddNotification(const FNotificationInfo& Info);

	// Starts a progress notification with nothing done yet; the handle names it in the calls below.
	int32 StartProgressNotification(FText DisplayText, int32 TotalWorkToDo);
	// Sets the work done. A total of 0 keeps the current total and an empty text keeps the current
	// text. A handle that names no progress notification (never started, or cancelled) is ignored.
	void UpdateProgressNotification(
		int32 InHandle, int32 TotalWorkDone, int32 UpdatedTotalWorkToDo = 0, FText UpdatedDisplayText = FText());
	// Removes the progress notification; a handle that names none is ignored.
	void CancelProgressNotification(int32 InHandle);

	// Removes the notifications that have faded out; the UI application's tick calls it.
	void Tick();

	// What a progress notification shows, for the headless driver.
	struct FProgressNotificationState
	{
		int32 Handle = 0;
		FText DisplayText;
		int32 TotalWorkToDo = 0;
		int32 TotalWorkDone = 0;
	};

	// For the headless driver: the notifications on screen (fading ones included), oldest first,
	// and the progress notifications shown, in the order they were started.
	const TArray<TSharedRef<SNotificationItem>>& GetShownNotifications() const { return Notifications; }
	TArray<FProgressNotificationState> GetProgressNotifications() const { return ProgressNotifications; }

private:
	FSlateNotificationManager() = default;

	FProgressNotificationState* FindProgressNotification(int32 Handle);

	TArray<TSharedRef<SNotificationItem>> Notifications;
	TArray<FProgressNotificationState> ProgressNotifications;
	// Handles are never reused, so a stale handle never reaches a newer notification.
	int32 LastProgressHandle = 0;
};
