// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "IPersonaToolkit.h"

class FMultiBox;
class FUICommandList;
class UAnimationAsset;

// An open animation editor (of an animation sequence, pose asset, ...). Headless it is its Persona
// toolkit, its command list and the toolbar it built; the engine's tabs, viewport and asset
// browser are left out. The animation editor module keeps it open until CloseWindow.
class IAnimationEditor : public IHasPersonaToolkit, public TSharedFromThis<IAnimationEditor>
{
public:
	// Edits another asset; the toolbar is rebuilt.
	virtual void SetAnimationAsset(UAnimationAsset* AnimAsset) = 0;
	virtual TSharedRef<FUICommandList> GetToolkitCommands() const = 0;
	// The toolbar as last built, with the extensions of the animation editor module.
	virtual TSharedRef<FMultiBox> GetToolbar() const = 0;
	// Builds the toolbar again, asking every toolbar extender anew.
	virtual void RegenerateMenusAndToolbars() = 0;
	// Closes the editor; true when it was open.
	virtual bool CloseWindow() = 0;
};
