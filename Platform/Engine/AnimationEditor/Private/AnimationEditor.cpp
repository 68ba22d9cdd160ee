// Copyright ZEV. All Rights Reserved.

#include "AnimationEditor.h"

#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "IAnimationEditorModule.h"
#include "Modules/ModuleManager.h"
#include "PersonaModule.h"

#define LOCTEXT_NAMESPACE "AnimationEditor"

FAnimationEditor::FAnimationEditor(IAnimationEditorModule& InModule)
	: Module(InModule)
	, ToolkitCommands(MakeShared<FUICommandList>())
{
}

void FAnimationEditor::InitAnimationEditor(UAnimationAsset* InAnimationAsset)
{
	const FPersonaModule& PersonaModule = FModuleManager::LoadModuleChecked<FPersonaModule>(TEXT("Persona"));
	PersonaToolkit = PersonaModule.CreatePersonaToolkit(InAnimationAsset);
	RegenerateMenusAndToolbars();
}

void FAnimationEditor::SetAnimationAsset(UAnimationAsset* AnimAsset)
{
	PersonaToolkit->SetAnimationAsset(AnimAsset);
	RegenerateMenusAndToolbars();
}

void FAnimationEditor::RegenerateMenusAndToolbars()
{
	TArray<TSharedPtr<FExtender>> Extenders;
	Extenders.Add(Module.GetToolBarExtensibilityManager()->GetAllExtenders());
	// A copy: an extender may change the list while it is asked.
	const TArray<IAnimationEditorModule::FAnimationEditorToolbarExtender> ExtenderDelegates =
		Module.GetAllAnimationEditorToolbarExtenders();
	for (const IAnimationEditorModule::FAnimationEditorToolbarExtender& ExtenderDelegate : ExtenderDelegates)
	{
		if (ExtenderDelegate.IsBound())
		{
			Extenders.Add(ExtenderDelegate.Execute(ToolkitCommands, AsShared()));
		}
	}

	FToolBarBuilder Builder(ToolkitCommands, FExtender::Combine(Extenders));
	// The asset section of every asset editor. Saving and browsing to the asset are not part of
	// the stand-in, so their buttons are there but never enabled.
	const FUIAction Unsupported(FExecuteAction(), FCanExecuteAction::CreateLambda([]() {
		return false;
	}));
	Builder.BeginSection(TEXT("Asset"));
	Builder.AddToolBarButton(Unsupported, TEXT("SaveAsset"), LOCTEXT("SaveAsset", "Save"));
	Builder.AddToolBarButton(Unsupported, TEXT("FindInContentBrowser"), LOCTEXT("FindInContentBrowser", "Browse"));
	Builder.EndSection();
	Toolbar = Builder.GetMultiBox();
}

bool FAnimationEditor::CloseWindow()
{
	if (!bOpen)
	{
		return false;
	}
	bOpen = false;
	ForgetInModule();
	return true;
}

#undef LOCTEXT_NAMESPACE
