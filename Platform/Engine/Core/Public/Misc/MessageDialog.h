// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreTypes.h"
#include "Internationalization/Text.h"

namespace EAppMsgType
{
enum Type
{
	Ok,
	YesNo,
	OkCancel,
	YesNoCancel,
	CancelRetryContinue,
	YesNoYesAllNoAll,
	YesNoYesAllNoAllCancel,
	YesNoYesAll,
};
}

namespace EAppReturnType
{
enum Type
{
	No,
	Yes,
	YesAll,
	NoAll,
	Cancel,
	Ok,
	Retry,
	Continue,
};
}

// A modal message box. Headless, it never waits: the modal responder answers it (see
// Misc/ModalResponder.h) and records what was asked.
class CORE_API FMessageDialog
{
public:
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message);
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message, const FText& Title);
	// An Ok box.
	static void Debugf(const FText& Message);
	static void Debugf(const FText& Message, const FText& Title);
};
