// Copyright ZEV. All Rights Reserved.

#pragma once

#include "EditorHostAction.h"

/** Opens the link on the session's topic and waits until the design application listens. */
class FConnectAction : public IEditorHostAction
{
public:
	virtual FString GetName() const override { return TEXT("Connect"); }
	virtual bool Run(FEditorHostSession& Session) override;
};
