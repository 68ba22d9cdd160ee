// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Toolkits/AssetEditorToolkit.h"
#include "Toolkits/IToolkit.h"

class FExtender;
class FUICommandList;
class IAnimationEditor;
class IToolkitHost;
class UAnimationAsset;

// The module "AnimationEditor": opens animation editors and lets other modules extend their
// toolbars, either through extenders of its extensibility manager or through toolbar extender
// delegates asked once per editor each time it builds its toolbar.
class IAnimationEditorModule : public IModuleInterface, public IHasMenuExtensibility, public IHasToolBarExtensibility
{
public:
	DECLARE_DELEGATE_RetVal_TwoParams(TSharedRef<FExtender>, FAnimationEditorToolbarExtender,
		const TSharedRef<FUICommandList>, TSharedRef<IAnimationEditor>);

	// Opens an editor of the asset. Only the standalone mode exists headless; a toolkit host is
	// not supported.
	virtual TSharedRef<IAnimationEditor> CreateAnimationEditor(const EToolkitMode::Type Mode,
		const TSharedPtr<IToolkitHost>& InitToolkitHost, UAnimationAsset* InAnimationAsset) = 0;

	virtual TArray<FAnimationEditorToolbarExtender>& GetAllAnimationEditorToolbarExtenders() = 0;

	// The editors that are open, oldest first.
	virtual TArray<TSharedRef<IAnimationEditor>> GetOpenAnimationEditors() const = 0;
};
