// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "Toolkits/BaseToolkit.h"

class FEditorModeTools;
class FExtender;
class FLayoutExtender;
class FZEVExtensibilityManager;
class SBorder;
class SWidget;
class SZEVEditorToolkitHost;
class UToolMenu;
struct FToolMenuContext;
struct FToolMenuSection;
struct FWidgetDrawerConfig;

// The base of our editor windows: an asset-editor toolkit that edits no assets. It opens one
// major tab, hosts its tabs there in an SZEVEditorToolkitHost, owns the tab manager, the toolbar
// and the menu and toolbar extenders, and registers itself with the editor's toolkit manager.
// Subclasses name the toolkit and its world-centric tab.
class ZEVWEFTAEDITOR_API FZEVEditorToolkit : public IAssetEditorInstance,
											 public FBaseToolkit,
											 public TSharedFromThis<FZEVEditorToolkit>
{
public:
	FZEVEditorToolkit();
	~FZEVEditorToolkit() override;

	// Opens the major tab with the layout saved under the default layout's name (else the default
	// layout), the main menu and the toolbar. The toolkit is always standalone.
	void InitAssetEditor(const TSharedPtr<IToolkitHost>& InitToolkitHost, const FName AppIdentifier,
		const TSharedRef<FTabManager::FLayout>& StandaloneDefaultLayout, const bool bCreateDefaultStandaloneMenu,
		const bool bCreateDefaultToolbar, const bool bInIsToolbarFocusable = false,
		const bool bInUseSmallToolbarIcons = false);

	// IAssetEditorInstance
	FName GetEditorName() const override;
	void FocusWindow(UObject* ObjectToFocusOn = nullptr) override;
	using IAssetEditorInstance::CloseWindow;
	// Closes when OnRequestClose agrees; always reports success.
	bool CloseWindow() override;
	bool IsPrimaryEditor() const override { return true; }
	void InvokeTab(const FTabId& TabId) override;
	TSharedPtr<FTabManager> GetAssociatedTabManager() override { return TabManager; }
	double GetLastActivationTime() override;
	void RemoveEditingAsset(UObject* Asset) override { (void)Asset; }

	// Hooks for subclasses.
	virtual FName GetToolMenuToolbarName(FName& OutParentName) const;
	virtual void InitToolMenuContext(FToolMenuContext& MenuContext) { (void)MenuContext; }
	virtual void PostRegenerateMenusAndToolbars() {}
	virtual void OnToolkitHostingStarted(const TSharedRef<IToolkit>& Toolkit) { (void)Toolkit; }
	virtual void OnToolkitHostingFinished(const TSharedRef<IToolkit>& Toolkit) { (void)Toolkit; }
	virtual void AddViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget)
	{
		(void)InViewportOverlayWidget;
	}
	virtual void RemoveViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget)
	{
		(void)InViewportOverlayWidget;
	}
	virtual void AddGraphEditorPinActionsToContextMenu(FToolMenuSection& InSection) const { (void)InSection; }
	// The last step of InitAssetEditor.
	virtual void PostInitAssetEditor() {}
	virtual void BrowseDocumentation_Execute() const;
	virtual FString GetDocumentationLink() const { return TEXT("%ROOT%"); }
	virtual bool ShouldPromptForNewFilesOnReload(const UObject& EditingObject) const
	{
		(void)EditingObject;
		return true;
	}
	// Asked before the window closes; true lets it close.
	virtual bool OnRequestClose() { return true; }
	virtual void OnClose() {}
	virtual const FSlateBrush* GetDefaultTabIcon() const;
	virtual FLinearColor GetDefaultTabColor() const { return FLinearColor::White; }

	// FBaseToolkit
	void RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	void UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	FText GetToolkitName() const override;
	FText GetToolkitToolTipText() const override;
	FText GetTabSuffix() const override { return FBaseToolkit::GetTabSuffix(); }
	bool IsAssetEditor() const override { return true; }
	const TArray<UObject*>* GetObjectsCurrentlyBeingEdited() const override { return &EditingObjects; }
	FEditorModeTools& GetEditorModeManager() const override;
	void CreateEditorModeManager() override;

	// Empties the extra toolbar widgets, has the host build its main menu again and builds the
	// toolbar again (unless it was turned off).
	void RegenerateMenusAndToolbars();
	void GenerateToolbar();
	// Registers the default toolbar every toolkit toolbar derives from, once.
	static void RegisterDefaultToolBar();

	void AddMenuExtender(TSharedPtr<FExtender> Extender);
	void RemoveMenuExtender(TSharedPtr<FExtender> Extender);
	// Toolbar extenders take effect at the next GenerateToolbar.
	void AddToolbarExtender(TSharedPtr<FExtender> Extender);
	void RemoveToolbarExtender(TSharedPtr<FExtender> Extender);
	// Extra widgets at the right of the toolbar, until the next RegenerateMenusAndToolbars.
	void AddToolbarWidget(TSharedRef<SWidget> Widget);
	void RemoveAllToolbarWidgets();

	TSharedPtr<FTabManager> GetTabManager() { return TabManager; }
	FName GetToolMenuAppName() const { return GetToolkitFName(); }
	FName GetToolMenuName() const;
	FName GetToolMenuToolbarName() const;

	static TSharedPtr<FZEVExtensibilityManager> GetSharedMenuExtensibilityManager();
	static TSharedPtr<FZEVExtensibilityManager> GetSharedToolBarExtensibilityManager();

	// Adds the documentation entry unless the documentation link is the root page.
	void FillDefaultHelpMenuCommands(FToolMenuSection& InSection) const;
	void FillDefaultAssetMenuCommands(FToolMenuSection& InSection) const { (void)InSection; }
	void FillDefaultFileMenuCommands(FToolMenuSection& InSection) const { (void)InSection; }

	// Saves the current layout, then restores the layout saved under this layout's name (else
	// this layout), extended by LayoutExtenders, in the host.
	void RestoreFromLayout(const TSharedRef<FTabManager::FLayout>& NewLayout);
	void SetMenuOverlay(TSharedRef<SWidget> Widget);
	// Adds the drawer to the status bar of the major tab; does nothing before the host exists.
	void RegisterDrawer(FWidgetDrawerConfig&& Drawer, int32 SlotIndex = INDEX_NONE);

	TSharedPtr<IToolkitHost> GetPreviousWorldCentricToolkitHost() const
	{
		return PreviousWorldCentricToolkitHost.Pin();
	}
	static void SetPreviousWorldCentricToolkitHostForNewAssetEditor(TSharedRef<IToolkitHost> ToolkitHost);

	// How an edited object is named in tab labels: its name.
	static FText GetLabelForObject(const UObject* InObject);
	// "Asset: <name>".
	static FText GetToolTipTextForObject(const UObject* InObject);

	static const FName DefaultAssetEditorToolBarName;

protected:
	// Close a world-centric, respectively standalone, toolkit to reopen it in the other mode. The
	// reopening is left to the caller: these only close it.
	static void SwitchToStandaloneEditor_Execute(TWeakPtr<FZEVEditorToolkit> ThisToolkitWeakRef);
	static void SwitchToWorldCentricEditor_Execute(TWeakPtr<FZEVEditorToolkit> ThisToolkitWeakRef);

	TWeakPtr<IToolkitHost> PreviousWorldCentricToolkitHost;
	TSharedPtr<FTabManager> TabManager;
	TSharedPtr<FEditorModeTools> EditorModeManager;
	// Applied to every layout that RestoreFromLayout restores.
	TArray<TSharedPtr<FLayoutExtender>> LayoutExtenders;
	// The workspace category under which subclasses register their tab spawners.
	TSharedPtr<FWorkspaceItem> AssetEditorTabsCategory;
	TArray<UObject*> EditingObjects;
	TWeakPtr<SZEVEditorToolkitHost> StandaloneHost;
	TSharedPtr<SWidget> Toolbar;
	TSharedPtr<SBorder> ToolbarWidgetContent;
	TArray<TSharedPtr<FExtender>> ToolbarExtenders;
	TArray<TSharedRef<SWidget>> ToolbarWidgets;
	bool bIsToolbarFocusable = false;
	bool bIsToolbarUsingSmallIcons = false;

private:
	void HandleTabManagerPersistLayout(const TSharedRef<FTabManager::FLayout>& LayoutToSave);
	FName ChooseTabPlaceholder(TUniquePtr<FGlobalTabmanager::FSearchPreference>& OutSearchPreference) const;
	// Closes the toolkit for a switch of mode; nothing else should keep it alive afterwards.
	static void CloseForModeSwitch(const TSharedPtr<FZEVEditorToolkit>& ThisToolkit);

	static TSharedPtr<FZEVExtensibilityManager> SharedMenuExtensibilityManager;
	static TSharedPtr<FZEVExtensibilityManager> SharedToolBarExtensibilityManager;
	static TWeakPtr<IToolkitHost> PreviousWorldCentricToolkitHostForNewAssetEditor;
};
