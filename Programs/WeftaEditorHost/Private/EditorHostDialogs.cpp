// Copyright ZEV. All Rights Reserved.

#include "EditorHostDialogs.h"

#include "EditorHostOutput.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"
#include "Misc/ModalResponder.h"

// These names are compared with each request's Kind to choose how the dialog is answered.
const FName PickAssetPathKind(TEXT("PickAssetPath"));
const FName ModalWindowKind(TEXT("ModalWindow"));
const TCHAR* const NoConnectionMessage = TEXT("There is no Wefta connection.\nPlease restart ZEV or DW.");

namespace
{
FString OneLine(const FString& Text)
{
	return Text.Replace(TEXT("\n"), TEXT(" / "));
}

const TCHAR* DescribeAnswer(EAppReturnType::Type Answer)
{
	switch (Answer)
	{
		case EAppReturnType::Ok:
			return TEXT("Ok");
		case EAppReturnType::Yes:
			return TEXT("Yes");
		case EAppReturnType::No:
			return TEXT("No");
		case EAppReturnType::Cancel:
			return TEXT("Cancel");
		default:
			return TEXT("another button");
	}
}
}

FEditorHostDialogs::FEditorHostDialogs()
{
	// Reset before Set drops any earlier responder; the destructor resets again, so the lambda
	// holding this never outlives the object.
	FModalResponder::Reset();
	FModalResponder::Set([this](const FModalRequest& Request) {
		FModalAnswer Answer;
		// A person who reads the warning and goes on; a question is answered as confirmed.
		Answer.ReturnType = Request.MessageType == EAppMsgType::YesNo || Request.MessageType == EAppMsgType::YesNoCancel
			? EAppReturnType::Yes
			: EAppReturnType::Ok;
		FString Pressed;
		// The named button is pressed only when exactly one widget in the active modal window
		// carries its text; otherwise Pressed stays empty and the line says no button was pressed.
		if (Request.Kind == ModalWindowKind && !ModalWindowButton.IsEmpty())
		{
			// A modal window is a widget of its own: the person presses its button.
			const TSharedPtr<SWindow> Window = FSlateApplication::Get().GetActiveModalWindow();
			const TArray<TSharedRef<SWidget>> Buttons = Window
				? FHeadlessUI::FindByText(Window.ToSharedRef(), ModalWindowButton)
				: TArray<TSharedRef<SWidget>>();
			if (Buttons.Num() == 1 && FHeadlessUI::Click(Buttons[0]))
			{
				Pressed = ModalWindowButton;
			}
		}
		if (Request.Kind == PickAssetPathKind)
		{
			// This overrides the Yes/Ok default: an empty path gives Cancel with empty text, and a
			// set path gives Ok with the path as the answer's text.
			Answer.ReturnType = AssetPathAnswer.IsEmpty() ? EAppReturnType::Cancel : EAppReturnType::Ok;
			Answer.Text = AssetPathAnswer;
		}
		// Messages and Kinds grow together, one entry per dialog, so both counts cover every
		// dialog since construction.
		Messages.Add(Request.Message);
		Kinds.Add(Request.Kind);
		// A line reads like: Dialog PickAssetPath 'Save': "Pick / a path" -> Ok
		// "/Game/ZEVWefta/Avatar"; line breaks in the message become " / ".
		HostPrint(FString::Printf(TEXT("Dialog %s%s: \"%s\" -> %s%s"), *Request.Kind.ToString(),
			Request.Title.IsEmpty() ? TEXT("") : *FString::Printf(TEXT(" '%s'"), *Request.Title),
			*OneLine(Request.Message),
			Request.Kind == ModalWindowKind ? (Pressed.IsEmpty() ? TEXT("no button pressed") : *Pressed)
											: DescribeAnswer(Answer.ReturnType),
			Answer.Text.IsEmpty() ? TEXT("") : *FString::Printf(TEXT(" \"%s\""), *Answer.Text)));
		return Answer;
	});
}

FEditorHostDialogs::~FEditorHostDialogs()
{
	FModalResponder::Reset();
}

int32 FEditorHostDialogs::CountAsked(const FString& Message) const
{
	// Only the whole message counts, so a dialog whose text differs in any character is not
	// counted.
	return Messages
		.FilterByPredicate([&Message](const FString& Asked) {
			return Asked == Message;
		})
		.Num();
}

int32 FEditorHostDialogs::CountAskedOfKind(FName Kind) const
{
	return Kinds
		.FilterByPredicate([Kind](FName Asked) {
			return Asked == Kind;
		})
		.Num();
}
