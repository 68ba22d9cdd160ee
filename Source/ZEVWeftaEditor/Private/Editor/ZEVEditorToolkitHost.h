// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Toolkits/IToolkitHost.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"

class FExtender;
class FZEVEditorToolkit;
class SBox;
class SDockTab;
class UToolMenu;
struct FWidgetDrawerConfig;

DECLARE_DELEGATE_RetVal(bool, FZEVRequestCloseEditor);
DECLARE_DELEGATE(FZEVEditorClosing);

// The content of an FZEVEditorToolkit's major tab and its toolkit host: the restored tab layout
// with the toolbar row above it and the status bar below, the main menu built through the tool
// menus, key presses offered to the hosted toolkits, and the tab's closing reported back.
class ZEVWEFTAEDITOR_API SZEVEditorToolkitHost : public IToolkitHost, public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SZEVEditorToolkitHost) {}
	SLATE_EVENT(FZEVRequestCloseEditor, OnRequestClose)
	SLATE_EVENT(FZEVEditorClosing, OnClose)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedPtr<FTabManager>& InTabManager, const FName InitAppName);
	~SZEVEditorToolkitHost() override;

	// IToolkitHost
	TSharedRef<SWidget> GetParentWidget() override { return AsShared(); }
	void BringToFront() override;
	TSharedPtr<FTabManager> GetTabManager() const override { return MyTabManager; }
	void OnToolkitHostingStarted(const TSharedRef<IToolkit>& Toolkit) override;
	void OnToolkitHostingFinished(const TSharedRef<IToolkit>& Toolkit) override;
	UWorld* GetWorld() const override;
	FEditorModeTools& GetEditorModeManager() const override;
	UTypedElementCommonActions* GetCommonActions() const override { return nullptr; }
	FName GetStatusBarName() const override { return StatusBarName; }
	void AddViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget, int32 ZOrder = INDEX_NONE) override;
	void RemoveViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget) override;
	FOnActiveViewportChanged& OnActiveViewportChanged() override { return OnActiveViewportChangedDelegate; }
	void RestoreFromLayout(const TSharedRef<FTabManager::FLayout>& NewLayout);

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

	// Registers the main menu, restores the layout into the tab and builds the main menu (forced
	// when the default menu is wanted).
	void SetupInitialContent(const TSharedRef<FTabManager::FLayout>& DefaultLayout,
		const TSharedPtr<SDockTab>& InHostTab, const bool bCreateDefaultStandaloneMenu);
	// Builds the main menu; without force, only once it has been built before.
	void GenerateMenus(bool bForce);
	FName GetMenuName() const;
	void SetToolbar(TSharedPtr<SWidget> Toolbar);
	void SetMenuOverlay(TSharedRef<SWidget> NewOverlay);
	// Adds the drawer to this host's status bar, once the layout has made one.
	void RegisterDrawer(FWidgetDrawerConfig&& Drawer, int32 SlotIndex = INDEX_NONE);

	// The main menu's extenders; the toolkit adds and removes its own.
	TArray<TSharedPtr<FExtender>> MenuExtenders;

private:
	void OnTabClosed(TSharedRef<SDockTab> TabClosed) const;
	void ShutdownToolkitHost();
	static void AddHelpResources(UToolMenu* InMenu);

	TSharedPtr<FTabManager> MyTabManager;
	TSharedPtr<SBox> MenuOverlayWidgetContent;
	TSharedPtr<SWidget> DefaultMenuWidget;
	TWeakPtr<SDockTab> HostTabPtr;
	FName AppName;
	FName StatusBarName;
	TArray<TSharedPtr<IToolkit>> HostedToolkits;
	TSharedPtr<FZEVEditorToolkit> HostedZEVEditorToolkit;
	FZEVRequestCloseEditor EditorCloseRequest;
	FZEVEditorClosing EditorClosing;
	FOnActiveViewportChanged OnActiveViewportChangedDelegate;
	TSharedPtr<SWidget> StatusBarWidget;
	SVerticalBox::FSlot* ToolbarSlot = nullptr;
};
