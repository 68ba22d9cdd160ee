// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FExtender;
class FUICommandList;
class FZEVExtensibilityManager;
class FZEVWeftaEditor;
class IZEVWeftaToolbarExtensionHelper;

class IZEVHasMenuExtensibility
{
public:
	virtual ~IZEVHasMenuExtensibility() = default;
	virtual TSharedPtr<FZEVExtensibilityManager> GetMenuExtensibilityManager() = 0;
};

class IZEVHasToolBarExtensibility
{
public:
	virtual ~IZEVHasToolBarExtensibility() = default;
	virtual TSharedPtr<FZEVExtensibilityManager> GetToolBarExtensibilityManager() = 0;
};

class IZEVHasSecondaryToolBarExtensibility
{
public:
	virtual ~IZEVHasSecondaryToolBarExtensibility() = default;
	virtual TSharedPtr<FZEVExtensibilityManager> GetSecondaryToolBarExtensibilityManager() = 0;
};

// The editor module: the style set, the command that opens the Wefta editor window in the level
// editor's Window menu and toolbar, the extensibility managers of the window's toolbars, and the
// one Wefta editor window, which it holds only weakly (the toolkit manager keeps it alive).
class ZEVWEFTAEDITOR_API FZEVWeftaEditorModule : public IModuleInterface,
												 public IZEVHasMenuExtensibility,
												 public IZEVHasToolBarExtensibility,
												 public IZEVHasSecondaryToolBarExtensibility
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnWeftaEditorOpened, TSharedRef<FZEVWeftaEditor>);

	~FZEVWeftaEditorModule() override;

	void StartupModule() override;
	void ShutdownModule() override;
	bool SupportsDynamicReloading() override { return true; }
	bool SupportsAutomaticShutdown() override { return true; }
	bool IsGameModule() const override { return false; }

	TSharedPtr<FZEVExtensibilityManager> GetMenuExtensibilityManager() override { return MenuExtensibilityManager; }
	TSharedPtr<FZEVExtensibilityManager> GetToolBarExtensibilityManager() override
	{
		return ToolBarExtensibilityManager;
	}
	TSharedPtr<FZEVExtensibilityManager> GetSecondaryToolBarExtensibilityManager() override
	{
		return SecondaryToolBarExtensibilityManager;
	}

	// The open window, or an empty pointer; the caller pins it.
	virtual TWeakPtr<FZEVWeftaEditor> GetWeftaEditor();
	// Broadcast by the window at the end of its initialisation.
	virtual FOnWeftaEditorOpened& OnWeftaEditorOpened() { return WeftaEditorOpenedEvent; }
	virtual bool IsWeftaEditorOpen() const;
	// The open window, made and opened first when there is none.
	virtual TSharedRef<FZEVWeftaEditor> GetOrCreateWeftaEditor();

	// The command list that runs the command opening the window.
	TSharedPtr<FUICommandList> GetPluginCommands() const { return PluginCommands; }

private:
	void PluginButtonClicked();
	void RegisterMenus();
	void OnWeftaEditorClosed();

	TSharedPtr<FUICommandList> PluginCommands;
	FOnWeftaEditorOpened WeftaEditorOpenedEvent;
	TSharedPtr<FZEVExtensibilityManager> MenuExtensibilityManager;
	TSharedPtr<FZEVExtensibilityManager> ToolBarExtensibilityManager;
	TSharedPtr<FZEVExtensibilityManager> SecondaryToolBarExtensibilityManager;
	TWeakPtr<FZEVWeftaEditor> WeftaEditorPtr;
	TSharedPtr<IZEVWeftaToolbarExtensionHelper> AnimationToolbarExtension;
};
