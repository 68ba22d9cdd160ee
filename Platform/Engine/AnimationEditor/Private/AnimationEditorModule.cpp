// Copyright ZEV. All Rights Reserved.

#include "AnimationEditor.h"
#include "IAnimationEditorModule.h"
#include "Modules/ModuleManager.h"

namespace
{
// Holds the extensibility managers, the registered toolbar extender delegates and a strong
// reference to each editor it opened. An editor leaves OpenEditors when its CloseWindow calls back
// into ForgetEditor.
class FAnimationEditorModule : public IAnimationEditorModule
{
public:
	void StartupModule() override
	{
		MenuExtensibilityManager = MakeShared<FExtensibilityManager>();
		ToolBarExtensibilityManager = MakeShared<FExtensibilityManager>();
	}

	void ShutdownModule() override
	{
		// Iterates a copy because each CloseWindow removes its editor from OpenEditors during the
		// loop.
		const TArray<TSharedRef<FAnimationEditor>> Editors = OpenEditors;
		for (const TSharedRef<FAnimationEditor>& Editor : Editors)
		{
			Editor->CloseWindow();
		}
		MenuExtensibilityManager.Reset();
		ToolBarExtensibilityManager.Reset();
	}

	TSharedRef<IAnimationEditor> CreateAnimationEditor(const EToolkitMode::Type Mode,
		const TSharedPtr<IToolkitHost>& InitToolkitHost, UAnimationAsset* InAnimationAsset) override
	{
		// The check fails for any mode other than standalone, or when a toolkit host is given.
		checkf(Mode == EToolkitMode::Standalone && !InitToolkitHost.IsValid(),
			TEXT("Animation editors open standalone only headless"));
		const TSharedRef<FAnimationEditor> Editor = MakeShared<FAnimationEditor>(*this);
		// Listed before InitAnimationEditor, so the editor is already open while its first toolbar
		// is built and the extender delegates are asked.
		OpenEditors.Add(Editor);
		Editor->InitAnimationEditor(InAnimationAsset);
		return Editor;
	}

	// Returned by reference so other modules add or remove delegates in place. Each editor reads
	// the array anew on every toolbar rebuild.
	TArray<FAnimationEditorToolbarExtender>& GetAllAnimationEditorToolbarExtenders() override
	{
		return ToolbarExtenders;
	}

	TArray<TSharedRef<IAnimationEditor>> GetOpenAnimationEditors() const override
	{
		TArray<TSharedRef<IAnimationEditor>> Result;
		for (const TSharedRef<FAnimationEditor>& Editor : OpenEditors)
		{
			Result.Add(Editor);
		}
		return Result;
	}

	TSharedPtr<FExtensibilityManager> GetMenuExtensibilityManager() override { return MenuExtensibilityManager; }
	TSharedPtr<FExtensibilityManager> GetToolBarExtensibilityManager() override { return ToolBarExtensibilityManager; }

	// Matches by address. An editor that is not in the list leaves it unchanged.
	void ForgetEditor(const FAnimationEditor& Editor)
	{
		OpenEditors.RemoveAll([&Editor](const TSharedRef<FAnimationEditor>& Open) {
			return &Open.Get() == &Editor;
		});
	}

private:
	TSharedPtr<FExtensibilityManager> MenuExtensibilityManager;
	TSharedPtr<FExtensibilityManager> ToolBarExtensibilityManager;
	TArray<FAnimationEditorToolbarExtender> ToolbarExtenders;
	// Standing in for the toolkit manager, which keeps open editors alive.
	TArray<TSharedRef<FAnimationEditor>> OpenEditors;
};
}

void FAnimationEditor::ForgetInModule()
{
	// Editors made by CreateAnimationEditor receive *this as Module, and that is why this cast
	// matches the module's real type.
	static_cast<FAnimationEditorModule&>(Module).ForgetEditor(*this);
}

IMPLEMENT_MODULE(FAnimationEditorModule, AnimationEditor)
