// Copyright ZEV. All Rights Reserved.

#pragma once

#include "EditorHostAction.h"

/**
 * Saves what the preview would show of each received mesh as project assets under /Game/Wefta, as
 * the window's save does: a mesh with joints as a skeletal mesh with its skeleton, any other as a
 * static mesh with its fur, each with its materials, profiles and textures. The assets stay in
 * memory (dirty) until the host saves the run's changed packages at its end.
 */
class FSaveMeshesAction : public IEditorHostAction
{
public:
	virtual FString GetName() const override { return TEXT("Save meshes"); }
	virtual bool Run(FEditorHostSession& Session) override;
};
