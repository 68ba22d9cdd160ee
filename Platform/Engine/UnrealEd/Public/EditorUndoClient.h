// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Told after the editor undid or redid a transaction. A client registers with
// GEditor->RegisterForUndo and must unregister before it is destroyed.
class UNREALED_API FEditorUndoClient
{
public:
	virtual ~FEditorUndoClient() = default;

	virtual void PostUndo(bool bSuccess) { (void)bSuccess; }
	virtual void PostRedo(bool bSuccess) { (void)bSuccess; }
};
