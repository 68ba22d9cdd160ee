// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Export/ZEVWeftaExportDialog.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UStaticMesh;
class UZEVStaticMeshWeftaExportOption;

// Shows a static mesh made from the animation editor's preview. Both buttons only close it: the
// static mesh has no export to the design application.
class ZEVWEFTAEDITOR_API StaticMeshWeftaExportDialog : public ZEVWeftaExportDialog
{
public:
	SLATE_BEGIN_ARGS(StaticMeshWeftaExportDialog) {}
	SLATE_ARGUMENT(FText, Title)
	SLATE_ARGUMENT(TWeakObjectPtr<UStaticMesh>, StaticMesh)
	SLATE_END_ARGS()

	StaticMeshWeftaExportDialog() = default;
	~StaticMeshWeftaExportDialog() override;

	void Construct(const FArguments& InArgs);

	// Ok once the window has closed, whichever way.
	EAppReturnType::Type ShowModal() override;

	UZEVStaticMeshWeftaExportOption* GetExportOption() const { return ExportOption; }

protected:
	bool ValidatePackage() override { return true; }
	FReply OnButtonClick(EAppReturnType::Type ButtonID) override;

private:
	UZEVStaticMeshWeftaExportOption* ExportOption = nullptr;
};
