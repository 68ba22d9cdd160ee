// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

struct FModalRequest;

/**
 * The person at the editor, for modal dialogs: each dialog is printed with its title, message
 * and the answer given. Warnings and messages are confirmed; a later step of the script may set
 * the answer of a dialog of its own.
 */
class FEditorHostDialogs
{
public:
	/** Answers every modal dialog from now on, until the object goes. */
	FEditorHostDialogs();
	~FEditorHostDialogs();

	FEditorHostDialogs(const FEditorHostDialogs&) = delete;
	FEditorHostDialogs& operator=(const FEditorHostDialogs&) = delete;

	/** How many dialogs with that message were asked so far. */
	int32 CountAsked(const FString& Message) const;

private:
	TArray<FString> Messages;
};

/** The message the window shows when the design application went away. */
extern const TCHAR* const NoConnectionMessage;
