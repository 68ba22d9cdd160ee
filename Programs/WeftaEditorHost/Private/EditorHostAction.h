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

/**
 * The demo's script: connect to the design application, Update, build the received meshes'
 * materials, save the received meshes as project assets.
 */
FEditorHostScript MakeDefaultScript();

/** Runs the actions in order; false at the first that fails. */
bool RunScript(FEditorHostSession& Session, const FEditorHostScript& Script);
