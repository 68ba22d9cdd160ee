// Copyright ZEV. All Rights Reserved.

#include "Dialogs/Dialogs.h"

#include "Misc/ModalResponder.h"

#define LOCTEXT_NAMESPACE "ModalDialogs"

// The config section that holds every suppression flag, keyed by IniSettingName.
const TCHAR* const FSuppressableWarningDialog::SettingsSection = TEXT("SuppressableDialogs");

FSuppressableWarningDialog::FSuppressableWarningDialog(const FSetupInfo& InInfo)
	: Info(InInfo)
{
	// Empty texts get default labels, so the request always carries both button labels and the
	// check-box label.
	if (Info.ConfirmText.IsEmpty())
	{
		Info.ConfirmText = LOCTEXT("SuppressableWarningDefaultConfirm", "OK");
	}
	if (Info.CancelText.IsEmpty())
	{
		Info.CancelText = LOCTEXT("SuppressableWarningDefaultCancel", "Cancel");
	}
	if (Info.CheckBoxText.IsEmpty())
	{
		Info.CheckBoxText = LOCTEXT("SuppressableWarningDefaultCheckBox", "Don't show this again");
	}
}

FSuppressableWarningDialog::EResult FSuppressableWarningDialog::ShowModal() const
{
	bool bSuppressed = false;
	// A stored true skips the dialog; with no config, no key or a false value the dialog is shown
	// as usual.
	if (GConfig && GConfig->GetBool(SettingsSection, *Info.IniSettingName, bSuppressed, Info.IniSettingFileName) &&
		bSuppressed)
	{
		return Suppressed;
	}

	FModalRequest Request;
	Request.Kind = TEXT("SuppressableWarningDialog");
	Request.Title = Info.Title.ToString();
	Request.Message = Info.Message.ToString();
	Request.MessageType = EAppMsgType::OkCancel;
	// The confirm label goes first and the cancel label second.
	Request.Buttons = {Info.ConfirmText.ToString(), Info.CancelText.ToString()};
	Request.CheckBoxText = Info.CheckBoxText.ToString();
	const FModalAnswer Answer = FModalResponder::Ask(Request);

	// The check box is saved whichever button was pressed, so a cancelled dialog can still be
	// suppressed next time.
	if (Answer.bCheckBoxChecked && GConfig)
	{
		GConfig->SetBool(SettingsSection, *Info.IniSettingName, true, Info.IniSettingFileName);
	}
	// Yes counts as confirmation too; every other answer is Cancel.
	const bool bConfirmed = Answer.ReturnType == EAppReturnType::Ok || Answer.ReturnType == EAppReturnType::Yes;
	return bConfirmed ? Confirm : Cancel;
}

#undef LOCTEXT_NAMESPACE
