// Copyright ZEV. All Rights Reserved.

#include "Misc/MessageDialog.h"

#include "Logging/LogMacros.h"
#include "Misc/ModalResponder.h"

#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogModalDialog, Log, All);

namespace
{
// State shared by all FModalResponder calls: the optional responder and every request asked, both
// guarded by Mutex.
struct FResponderState
{
	std::mutex Mutex;
	FModalResponder::FRespond Respond;
	TArray<FModalRequest> History;
};

FResponderState& State()
{
	static FResponderState Instance;
	return Instance;
}
}

void FModalResponder::Set(FRespond InRespond)
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	State().Respond = MoveTemp(InRespond);
}

void FModalResponder::Reset()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	State().Respond = nullptr;
	// Reset clears both the responder and the history, while ClearHistory keeps the responder.
	State().History.Empty();
}

FModalAnswer FModalResponder::Ask(const FModalRequest& Request)
{
	// The responder is copied out under the lock and called after the lock is released. This lets
	// a responder call Set, Ask or GetHistory without deadlocking on the non-recursive mutex.
	FRespond Respond;
	{
		std::lock_guard<std::mutex> Lock(State().Mutex);
		State().History.Add(Request);
		Respond = State().Respond;
	}
	UE_LOG(LogModalDialog, Log, TEXT("%s \"%s\": %s"), *Request.Kind.ToString(), *Request.Title, *Request.Message);
	if (Respond)
	{
		return Respond(Request);
	}
	// Without a responder, the answer is a fixed default chosen by the kind of dialog.
	FModalAnswer Answer;
	Answer.ReturnType = DefaultAnswer(Request.MessageType);
	return Answer;
}

TArray<FModalRequest> FModalResponder::GetHistory()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	// Returns a copy, so callers can read it without holding the lock.
	return State().History;
}

void FModalResponder::ClearHistory()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	State().History.Empty();
}

// Defaults lean towards declining: Ok for a plain Ok box, No for any yes/no kind, and Cancel for
// everything else.
EAppReturnType::Type FModalResponder::DefaultAnswer(EAppMsgType::Type MessageType)
{
	switch (MessageType)
	{
		case EAppMsgType::Ok:
			return EAppReturnType::Ok;
		case EAppMsgType::YesNo:
		case EAppMsgType::YesNoYesAllNoAll:
		case EAppMsgType::YesNoYesAll:
			return EAppReturnType::No;
		default:
			return EAppReturnType::Cancel;
	}
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message)
{
	return Open(MessageType, Message, FText::GetEmpty());
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message, const FText& Title)
{
	FModalRequest Request;
	// Every message dialog is recorded with the kind MessageDialog, and its title and message are
	// turned into strings.
	Request.Kind = FName(TEXT("MessageDialog"));
	Request.Title = Title.ToString();
	Request.Message = Message.ToString();
	Request.MessageType = MessageType;
	return FModalResponder::Ask(Request).ReturnType;
}

void FMessageDialog::Debugf(const FText& Message)
{
	Open(EAppMsgType::Ok, Message);
}

void FMessageDialog::Debugf(const FText& Message, const FText& Title)
{
	Open(EAppMsgType::Ok, Message, Title);
}
