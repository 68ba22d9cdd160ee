// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaExportLink.h"

#include "Modules/ModuleManager.h"

namespace UE::ZEVWeftaEditor::Export
{
UZEVWeftaClientComponent* FindOpenWindowClient(bool& bModuleLoaded)
{
	// The editor module opens no Wefta editor window yet, so none can carry the export.
	bModuleLoaded = FModuleManager::Get().LoadModule(TEXT("ZEVWeftaEditor")) != nullptr;
	return nullptr;
}
} // namespace UE::ZEVWeftaEditor::Export
