// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"

class FEditorHostSession;

/**
 * One step of the host's script, as a user would take it in the editor. Actions run in order on
 * the game thread; one that fails has written why and ends the script.
 */
class IEditorHostAction
{
public:
	virtual ~IEditorHostAction() = default;
	virtual FString GetName() const = 0;
	virtual bool Run(FEditorHostSession& Session) = 0;
};

using FEditorHostScript = TArray<TUniquePtr<IEditorHostAction>>;

/** An action the script may name: "name" or "name=argument". */
struct FEditorHostActionKind
{
	const TCHAR* Name;
	/** What the argument is ("TEXT", "garment|avatar"); null for an action without one. */
	const TCHAR* Argument;
	const TCHAR* Help;
	/** Makes the action for its argument; null (with the reason in OutError) for an argument it does not take. */
	TUniquePtr<IEditorHostAction> (*Make)(const FString& Argument, FString& OutError);
};

/** Every action the script may name, in the order the help lists them. */
TConstArrayView<FEditorHostActionKind> GetEditorHostActionKinds();

/** The script the host runs when none is given: an hour of a user in the Wefta editor window, shortened. */
extern const TCHAR* const DefaultScriptText;

/**
 * Reads a script: actions separated by commas, each "name" or "name=argument" (blanks around
 * names are ignored; an argument runs to the next comma). False with the reason when an action is
 * unknown or its argument is refused.
 */
bool ParseScript(const FString& Text, FEditorHostScript& OutScript, FString& OutError);

/** Runs the actions in order; false at the first that fails. */
bool RunScript(FEditorHostSession& Session, const FEditorHostScript& Script);

/** An action whose work is one function, for the script's many small steps. */
class FEditorHostStep : public IEditorHostAction
{
public:
	using FBody = TFunction<bool(FEditorHostSession&)>;

	FEditorHostStep(FString InName, FBody InBody)
		: Name(MoveTemp(InName))
		, Body(MoveTemp(InBody))
	{
	}

	virtual FString GetName() const override { return Name; }
	virtual bool Run(FEditorHostSession& Session) override { return Body(Session); }

private:
	FString Name;
	FBody Body;
};
