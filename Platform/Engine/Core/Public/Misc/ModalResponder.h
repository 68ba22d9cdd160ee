// Copyright ZEV. All Rights Reserved.

#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/MessageDialog.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

// What a modal dialog asked: its kind ("MessageDialog", or the kind a later dialog names), title,
// message and buttons; dialogs with buttons of their own name them in Buttons (confirm first),
// and one with a check box gives its text.
struct FModalRequest
{
	FName Kind;
	FString Title;
	FString Message;
	EAppMsgType::Type MessageType = EAppMsgType::Ok;
	TArray<FString> Buttons;
	FString CheckBoxText;
};

// The answer: the button, text for dialogs that return some (a chosen path) and whether the
// dialog's check box was ticked.
struct FModalAnswer
{
	EAppReturnType::Type ReturnType = EAppReturnType::Ok;
	FString Text;
	bool bCheckBoxChecked = false;
};

// The headless editor's one answerer of modal dialogs, which the host's script and tests set.
// Every request is recorded. Without a responder a dialog gets the answer of an unattended run:
// the button that declines or cancels (Ok for an Ok box).
class CORE_API FModalResponder
{
public:
	using FRespond = TFunction<FModalAnswer(const FModalRequest&)>;

	static void Set(FRespond InRespond);
	static void Reset();
	static FModalAnswer Ask(const FModalRequest& Request);
	static TArray<FModalRequest> GetHistory();
	static void ClearHistory();
	// The unattended answer to a box of that type.
	static EAppReturnType::Type DefaultAnswer(EAppMsgType::Type MessageType);
};
