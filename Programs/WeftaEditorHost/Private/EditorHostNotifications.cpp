// Copyright ZEV. All Rights Reserved.

#include "EditorHostNotifications.h"

#include "Framework/Application/SlateApplication.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Widgets/Notifications/SNotificationList.h"

// Turns what the notification manager shows at one moment into a running log of changes. Each
// toast is noted once. A progress notification is noted each time its text or counts change, and
// "progress ended" is noted when it disappears. Look remembers seen toasts as weak pointers and
// progress handles with their last line between calls. TakeLines looks once more and hands the
// gathered lines over.
void FEditorHostNotifications::Look()
{
	if (!FSlateApplication::IsInitialized())
	{
		return;
	}
	FSlateNotificationManager& Manager = FSlateNotificationManager::Get();
	for (const TSharedRef<SNotificationItem>& Item : Manager.GetShownNotifications())
	{
		// Toasts are matched by identity, not by text, so one toast seen over many looks gives one
		// line, and two toasts with the same text give two.
		const bool bSeen = ToastsSeen.ContainsByPredicate([&Item](const TWeakPtr<SNotificationItem>& Seen) {
			return Seen.Pin() == Item;
		});
		if (!bSeen)
		{
			ToastsSeen.Add(Item);
			Lines.Add(FString::Printf(TEXT("toast \"%s\""), *Item->GetText().ToString()));
		}
	}
	// An expired pointer pins to null and can never match a shown item, so dropping it loses
	// nothing.
	ToastsSeen.RemoveAll([](const TWeakPtr<SNotificationItem>& Seen) {
		return !Seen.IsValid();
	});

	const TArray<FSlateNotificationManager::FProgressNotificationState> Shown = Manager.GetProgressNotifications();
	for (const FSlateNotificationManager::FProgressNotificationState& State : Shown)
	{
		const FString Text = FString::Printf(
			TEXT("progress \"%s\" %d/%d"), *State.DisplayText.ToString(), State.TotalWorkDone, State.TotalWorkToDo);
		FProgressSeen* Seen = ProgressShown.FindByPredicate([&State](const FProgressSeen& Known) {
			return Known.Handle == State.Handle;
		});
		if (!Seen)
		{
			// A new handle starts with an empty state, so the comparison below always notes its
			// first line.
			Seen = &ProgressShown.Add_GetRef({State.Handle, FString()});
		}
		if (Seen->State != Text)
		{
			Seen->State = Text;
			Lines.Add(Text);
		}
	}
	// Going backwards keeps RemoveAt from shifting entries that have not been visited yet.
	for (int32 Index = ProgressShown.Num() - 1; Index >= 0; --Index)
	{
		const int32 Handle = ProgressShown[Index].Handle;
		const bool bStillShown = Shown.ContainsByPredicate([Handle](const auto& State) {
			return State.Handle == Handle;
		});
		if (!bStillShown)
		{
			Lines.Add(TEXT("progress ended"));
			ProgressShown.RemoveAt(Index);
		}
	}
}

TArray<FString> FEditorHostNotifications::TakeLines()
{
	Look();
	// Reset after the move leaves Lines empty for the next looks.
	TArray<FString> Taken = MoveTemp(Lines);
	Lines.Reset();
	return Taken;
}
