// Copyright ZEV. All Rights Reserved.

#include "Engine/AssetGuideline.h"

#include "Framework/Application/SlateApplication.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Framework/SlateDelegates.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Widgets/Notifications/SNotificationList.h"

const TCHAR* UAssetGuideline::MissingSettingsTitle = TEXT("Missing Project Settings");
const TCHAR* UAssetGuideline::AppliedSettingsText = TEXT("Project settings applied; restart the editor to use them");

namespace
{
// Joins the setting's file name onto the project directory. Removing duplicate slashes means a
// Filename that starts with a slash gives the same path string as one that does not, which
// ApplySettings relies on when it merges files with AddUnique.
FString GetSettingFilePath(const FIniStringValue& Setting)
{
	FString Path = FPaths::ProjectDir() / Setting.Filename;
	FPaths::RemoveDuplicateSlashes(Path);
	return Path;
}

// A setting counts as in place only when the key exists in that file and its value matches
// exactly; a missing key and a different value both count as missing.
bool IsSettingInPlace(const FIniStringValue& Setting)
{
	FString CurrentValue;
	return GConfig->GetString(*Setting.Section, *Setting.Key, CurrentValue, GetSettingFilePath(Setting)) &&
		CurrentValue == Setting.Value;
}

// Writes every value first, collecting each distinct file once, then flushes each file a single
// time. Three settings in one file cause one flush.
void ApplySettings(const TArray<FIniStringValue>& Settings)
{
	TArray<FString> Files;
	for (const FIniStringValue& Setting : Settings)
	{
		const FString File = GetSettingFilePath(Setting);
		GConfig->SetString(*Setting.Section, *Setting.Key, *Setting.Value, File);
		Files.AddUnique(File);
	}
	for (const FString& File : Files)
	{
		GConfig->Flush(false, File);
	}
}
}

void UAssetGuideline::PostLoad()
{
	Super::PostLoad();
	// Without a UI nobody could answer the offer, as in a commandlet.
	if (!GConfig || !FSlateApplication::IsInitialized())
	{
		return;
	}

	TArray<FIniStringValue> Missing;
	FString Listing;
	// Collects the missing settings and a listing with one "Key=Value [Section] in File" line
	// each; the newline goes only before the second and later lines.
	for (const FIniStringValue& Setting : ProjectSettings)
	{
		if (!IsSettingInPlace(Setting))
		{
			Missing.Add(Setting);
			Listing += FString::Printf(TEXT("%s%s=%s [%s] in %s"), Listing.IsEmpty() ? TEXT("") : TEXT("\n"),
				*Setting.Key, *Setting.Value, *Setting.Section, *Setting.Filename);
		}
	}
	// With every setting in place no notification is shown.
	if (Missing.IsEmpty())
	{
		return;
	}

	// The notification outlives this object: it holds its own copy of what to apply.
	TSharedPtr<TWeakPtr<SNotificationItem>> Shown = MakeShared<TWeakPtr<SNotificationItem>>();
	FNotificationInfo Info(FText::FromString(MissingSettingsTitle));
	Info.SubText = FText::FromString(Listing);
	// Not fire-and-forget and with no expiry, the notification stays until a button fades it out.
	Info.bFireAndForget = false;
	Info.ExpireDuration = 0.0f;
	// Shown is still empty when the buttons are made and is filled only after AddNotification, so
	// each lambda pins it at click time and leaves the item alone if it is gone.
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Apply")),
		FText::FromString(TEXT("Write the missing settings into the project's configuration files")),
		FSimpleDelegate::CreateLambda([Missing, Shown] {
			ApplySettings(Missing);
			if (const TSharedPtr<SNotificationItem> Item = Shown->Pin())
			{
				Item->SetText(FText::FromString(AppliedSettingsText));
				Item->SetCompletionState(SNotificationItem::CS_Success);
				Item->ExpireAndFadeout();
			}
		})));
	// Dismiss writes nothing; it only clears the pending state and fades the notification out.
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Dismiss")),
		FText::FromString(TEXT("Leave the project's settings as they are")), FSimpleDelegate::CreateLambda([Shown] {
			if (const TSharedPtr<SNotificationItem> Item = Shown->Pin())
			{
				Item->SetCompletionState(SNotificationItem::CS_None);
				Item->ExpireAndFadeout();
			}
		})));
	const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	// If no item comes back, Shown stays empty and no item is marked pending.
	if (Item)
	{
		Item->SetCompletionState(SNotificationItem::CS_Pending);
		*Shown = Item;
	}
}
