// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class SNotificationItem;

/**
 * What the editor's notifications showed, as a person watching the screen would have seen it:
 * every toast once, and every new state of a progress notification ("Updating 1/5") and its end.
 * The engine keeps only what is on screen now, so the host looks after every tick and after each
 * event it handles.
 */
class FEditorHostNotifications
{
public:
	/** Notes what changed since the last look. */
	void Look();
	/** The lines noted since the last call, oldest first. */
	TArray<FString> TakeLines();

private:
	struct FProgressSeen
	{
		int32 Handle = 0;
		FString State;
	};

	TArray<FString> Lines;
	TArray<FProgressSeen> ProgressShown;
	TArray<TWeakPtr<SNotificationItem>> ToastsSeen;
};
