// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaExportLink.h"

#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "Modules/ModuleManager.h"

namespace UE::ZEVWeftaEditor::Export
{
UZEVWeftaClientComponent* FindOpenWindowClient(bool& bModuleLoaded)
{
	// LoadModule returns the module if it is already loaded and loads it otherwise. The cast
	// relies on that name belonging to FZEVWeftaEditorModule.
	FZEVWeftaEditorModule* Module =
		static_cast<FZEVWeftaEditorModule*>(FModuleManager::Get().LoadModule(TEXT("ZEVWeftaEditor")));
	bModuleLoaded = Module != nullptr;
	if (Module == nullptr)
	{
		return nullptr;
	}
	// Pin gives null once the editor has been closed, and then the caller gets null with
	// bModuleLoaded true.
	const TSharedPtr<FZEVWeftaEditor> WeftaEditor = Module->GetWeftaEditor().Pin();
	return WeftaEditor ? WeftaEditor->GetClientComponent() : nullptr;
}
} // namespace UE::ZEVWeftaEditor::Export
