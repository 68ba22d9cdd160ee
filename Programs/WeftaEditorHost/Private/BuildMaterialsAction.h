// Copyright ZEV. All Rights Reserved.

#pragma once

#include "EditorHostAction.h"

/**
 * What the editor does with the meshes an Update brought before it shows them: builds each mesh's
 * texture set and materials as the mesh builders do, and prints per object type what was made,
 * which materials fell back and which images got no texture.
 */
class FBuildMaterialsAction : public IEditorHostAction
{
public:
	virtual FString GetName() const override { return TEXT("Build materials"); }
	virtual bool Run(FEditorHostSession& Session) override;
};
