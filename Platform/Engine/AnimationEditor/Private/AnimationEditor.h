// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "IAnimationEditor.h"

class IAnimationEditorModule;

class FAnimationEditor : public IAnimationEditor
{
public:
	explicit FAnimationEditor(IAnimationEditorModule& InModule);

	// Makes the Persona toolkit of the asset and builds the toolbar.
	void InitAnimationEditor(UAnimationAsset* InAnimationAsset);

	TSharedRef<IPersonaToolkit> GetPersonaToolkit() const override { return PersonaToolkit.ToSharedRef(); }
	void SetAnimationAsset(UAnimationAsset* AnimAsset) override;
	TSharedRef<FUICommandList> GetToolkitCommands() const override { return ToolkitCommands; }
	TSharedRef<FMultiBox> GetToolbar() const override { return Toolbar.ToSharedRef(); }
	void RegenerateMenusAndToolbars() override;
	bool CloseWindow() override;

private:
	// Defined beside the module, which keeps the open editors.
	void ForgetInModule();

	IAnimationEditorModule& Module;
	TSharedPtr<IPersonaToolkit> PersonaToolkit;
	TSharedRef<FUICommandList> ToolkitCommands;
	TSharedPtr<FMultiBox> Toolbar;
	bool bOpen = true;
};
