// Copyright ZEV. All Rights Reserved.

#pragma once

#include "EditorHostAction.h"

/**
 * The Update button: sends Update with the session's packing options, waits until the garment and
 * the avatar have both arrived and prints what each object type held.
 */
class FUpdateAction : public IEditorHostAction
{
public:
	virtual FString GetName() const override { return TEXT("Update"); }
	virtual bool Run(FEditorHostSession& Session) override;
};
