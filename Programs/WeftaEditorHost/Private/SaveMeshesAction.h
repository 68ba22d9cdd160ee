// Copyright ZEV. All Rights Reserved.

#pragma once

#include "EditorHostAction.h"

/**
 * Saves what the window shows of each object type under /Game/Wefta and the type's name, as the
 * window's own save does once its path is chosen: the garment as a static mesh with its fur
 * grooms, the avatar as a skeletal mesh with its skeleton, each with its materials.
 */
class FSaveMeshesAction : public IEditorHostAction
{
public:
	virtual FString GetName() const override { return TEXT("save-meshes"); }
	virtual bool Run(FEditorHostSession& Session) override;
};
