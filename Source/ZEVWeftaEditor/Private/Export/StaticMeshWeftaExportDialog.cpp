// Copyright ZEV. All Rights Reserved.

#include "Export/StaticMeshWeftaExportDialog.h"

#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/StaticMesh.h"
#include "Export/ZEVWeftaExportOptions.h"
#include "UObject/Package.h"

StaticMeshWeftaExportDialog::~StaticMeshWeftaExportDialog() = default;

void StaticMeshWeftaExportDialog::Construct(const FArguments& InArgs)
{
	// The option object lives in the transient package and holds only the mesh the dialog shows.
	ExportOption = NewObject<UZEVStaticMeshWeftaExportOption>(GetTransientPackage());
	ExportOption->staticMesh = InArgs._StaticMesh.Get();
	ZEVWeftaExportDialog::Construct(ZEVWeftaExportDialog::FArguments().Title(InArgs._Title));
	ShowOptions(ExportOption);
}

EAppReturnType::Type StaticMeshWeftaExportDialog::ShowModal()
{
	GEditor->EditorAddModalWindow(StaticCastSharedRef<SWindow>(AsShared()));
	// Always Ok, whichever button closed the window.
	return EAppReturnType::Ok;
}

// Every button only closes the window; this dialog sends nothing.
FReply StaticMeshWeftaExportDialog::OnButtonClick(EAppReturnType::Type ButtonID)
{
	(void)ButtonID;
	RequestDestroyWindow();
	return FReply::Handled();
}
