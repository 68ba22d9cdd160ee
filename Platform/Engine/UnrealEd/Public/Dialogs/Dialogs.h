// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"

// A warning that the user can tell not to show again. The choice is kept as a bool under the
// section "SuppressableDialogs", key IniSettingName, of the settings file (by default the
// per-project editor settings); while it is set, the dialog is not shown and reports
// Suppressed. Headless, the modal responder answers it (kind "SuppressableWarningDialog", the
// confirm and cancel texts as its buttons, the check box text): Ok or Yes confirms, anything else
// cancels, and a ticked check box is kept whichever button was chosen.
class UNREALED_API FSuppressableWarningDialog
{
public:
	enum EResult
	{
		Cancel = 0,
		Confirm = 1,
		Suppressed = -1,
	};

	struct FSetupInfo
	{
		FSetupInfo(const FText& InMessage, const FText& InTitle, const FString& InIniSettingName,
			const FString& InIniSettingFileName = GEditorPerProjectIni)
			: Message(InMessage)
			, Title(InTitle)
			, IniSettingName(InIniSettingName)
			, IniSettingFileName(InIniSettingFileName)
		{
		}

		FText Message;
		FText Title;
		FString IniSettingName;
		FString IniSettingFileName;
		FText ConfirmText;
		FText CancelText;
		FText CheckBoxText;
		bool bDefaultToSuppressInTheFuture = false;
	};

	explicit FSuppressableWarningDialog(const FSetupInfo& Info);

	EResult ShowModal() const;

	// The section the choices are kept under.
	static const TCHAR* const SettingsSection;

private:
	FSetupInfo Info;
};
