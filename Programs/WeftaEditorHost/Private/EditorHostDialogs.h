// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

struct FModalRequest;

/**
 * The person at the editor, for modal dialogs: each dialog is printed with its title, message
 * and the answer given. Warnings and messages are confirmed. The asset-path picker is confirmed
 * with the path the script set for it, and cancelled while the script has set none: a person who
 * was not told where to save does not guess.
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
	/** How many dialogs of that kind ("PickAssetPath") were asked so far. */
	int32 CountAskedOfKind(FName Kind) const;
	/** The button pressed in the next modal windows (as the export dialog), until set again; empty presses none. */
	void SetModalWindowButton(const FString& Button) { ModalWindowButton = Button; }
	/** The asset path ("/Game/Folder/Name") that confirms the asset-path picker from now on; empty cancels it. */
	void SetAssetPathAnswer(const FString& Path) { AssetPathAnswer = Path; }

private:
	TArray<FString> Messages;
	TArray<FName> Kinds;
	FString AssetPathAnswer;
	FString ModalWindowButton;
};

/** The kinds of the asset-path picker's and of modal windows' requests. */
extern const FName PickAssetPathKind;
extern const FName ModalWindowKind;
/** The message the window shows when the design application went away. */
extern const TCHAR* const NoConnectionMessage;
