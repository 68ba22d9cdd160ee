// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/WorkspaceItem.h"
#include "Toolkits/IToolkit.h"
#include "Toolkits/IToolkitHost.h"

// What every toolkit shares: its mode, command list, host and workspace menu category.
class UNREALED_API FBaseToolkit : public IToolkit
{
public:
	FBaseToolkit();
	~FBaseToolkit() override;

	void RegisterTabSpawners(const TSharedRef<FTabManager>& TabManager) override;
	void UnregisterTabSpawners(const TSharedRef<FTabManager>& TabManager) override;
	// The base name, or in world-centric mode the base name with the edited object's name.
	FText GetToolkitName() const override;
	// "*" while a package of an edited object is unsaved.
	FText GetTabSuffix() const override;
	FText GetToolkitToolTipText() const override;
	bool IsWorldCentricAssetEditor() const override { return ToolkitMode == EToolkitMode::WorldCentric; }
	bool IsHosted() const override { return ToolkitHost.IsValid(); }
	// The host, which must exist.
	const TSharedRef<IToolkitHost> GetToolkitHost() const override;
	bool ProcessCommandBindings(const FKeyEvent& InKeyEvent) const override;
	void BringToolkitToFront() override;
	const TSharedRef<FUICommandList> GetToolkitCommands() const override { return ToolkitCommands; }
	TSharedRef<FWorkspaceItem> GetWorkspaceMenuCategory() const override;
	FEditorModeTools& GetEditorModeManager() const override;
	virtual void CreateEditorModeManager() {}

protected:
	EToolkitMode::Type ToolkitMode = EToolkitMode::Standalone;
	TSharedRef<FUICommandList> ToolkitCommands;
	TWeakPtr<IToolkitHost> ToolkitHost;
	TSharedPtr<FWorkspaceItem> WorkspaceMenuCategory;
};
