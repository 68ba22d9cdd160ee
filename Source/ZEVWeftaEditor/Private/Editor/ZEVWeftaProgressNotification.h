// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"

class SWindow;

/**
 * The current progress notification. Requests to the design application are not awaited: the
 * action that sends one begins the notification, and the reply handlers and asset builders
 * advance and end it. A looping editor timer polls the record every half second and ends the
 * engine notification once all work is done; the record then stays current, with no engine
 * notification and no work, until the next begin or end.
 */
struct FZEVWeftaProgressNotification
{
	/** The engine's progress-notification handle; -1 once the notification has ended. */
	int32 NotificationHandle = -1;
	/** The poll timer on the editor's timer manager; cleared once it is stopped. */
	FTimerHandle PollTimer;
	/** Shown with every update; empty until a non-empty text is set. */
	FText Text;
	int32 TotalWork = 0;
	int32 CompletedWork = 0;
};

/** Ends any current notification and starts a new one with TotalWork to do, optionally with a 3-second toast of Text. */
void BeginProgressNotification(int32 TotalWork, const FText& Text, bool bShowToast);

/** Updates the current notification: an empty Text and -1 for either amount keep what the record holds. */
void SetProgressNotification(FText Text, int32 CompletedWork, int32 TotalWork);

/** The current record's completed work; -1 without a current record. */
int32 GetProgressNotificationCompleted();

/** Ends the current notification, if any, and leaves no current record. */
void EndProgressNotification();

/** Shows a toast that expires after ExpireDuration seconds, on the remembered window while it is open. */
void ShowTransientNotification(const FText& Text, float ExpireDuration);

/** Remembers the window on which toasts appear, without keeping it open. */
void SetNotificationWindow(TWeakPtr<SWindow> Window);

namespace UE::ZEVWeftaEditor::ProgressNotification
{
/** The current record, or null; for the module's tests. */
const FZEVWeftaProgressNotification* GetCurrentProgressNotification();
}
