// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"
#include "Input/Events.h"

class FEditorModeTools;
class FTabManager;
class FWorkspaceItem;
class IToolkitHost;
class UObject;

namespace EToolkitMode
{
enum Type
{
	// In its own major tab.
	Standalone,
	// Docked into the level editor.
	WorldCentric,
};
}

// An editor hosted by a toolkit host: its tabs, its commands and the objects it edits.
class IToolkit
{
public:
	virtual ~IToolkit() = default;

	virtual void RegisterTabSpawners(const TSharedRef<FTabManager>& TabManager) = 0;
	virtual void UnregisterTabSpawners(const TSharedRef<FTabManager>& TabManager) = 0;
	virtual FName GetToolkitFName() const = 0;
	virtual FText GetBaseToolkitName() const = 0;
	virtual FText GetToolkitName() const = 0;
	virtual FText GetTabSuffix() const = 0;
	virtual FText GetToolkitToolTipText() const = 0;
	virtual FString GetWorldCentricTabPrefix() const = 0;
	virtual bool IsAssetEditor() const = 0;
	virtual const TArray<UObject*>* GetObjectsCurrentlyBeingEdited() const = 0;
	virtual FLinearColor GetWorldCentricTabColorScale() const = 0;
	virtual bool IsWorldCentricAssetEditor() const = 0;
	virtual bool IsHosted() const = 0;
	virtual const TSharedRef<IToolkitHost> GetToolkitHost() const = 0;
	virtual bool ProcessCommandBindings(const FKeyEvent& InKeyEvent) const = 0;
	virtual void BringToolkitToFront() = 0;
	virtual const TSharedRef<FUICommandList> GetToolkitCommands() const = 0;
	virtual TSharedRef<FWorkspaceItem> GetWorkspaceMenuCategory() const = 0;
	virtual FEditorModeTools& GetEditorModeManager() const = 0;
};
