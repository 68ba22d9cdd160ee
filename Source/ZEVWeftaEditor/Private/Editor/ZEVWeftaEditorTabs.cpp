// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewScene.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorViewportTabContent.h"
#include "Framework/Docking/TabManager.h"
#include "IDetailsView.h"
#include "Styling/AppStyle.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBorder.h"

// Namespace for the LOCTEXT keys in this file.
#define LOCTEXT_NAMESPACE "ZEVWeftaEditor"

// The tab IDs tie spawners to the layout; registration, unregistration and MakeDefaultLayout must
// all use the same IDs.
const FName FZEVWeftaEditor::ViewportTabId = TEXT("ZEVWeftaEditor_Viewport");
const FName FZEVWeftaEditor::PropertiesTabId = TEXT("ZEVWeftaEditor_Properties");
const FName FZEVWeftaEditor::PreviewSceneSettingsTabId = TEXT("ZEVWeftaEditor_PreviewScene");
const FName FZEVWeftaEditor::WeftaTreeTabId = TEXT("ZEVWeftaEditor_WeftaTree");
const FName FZEVWeftaEditor::SecondaryToolbarTabId = TEXT("ZEVWeftaEditor_SecondaryToolbar");
// Saved tab arrangements are stored under this name, so changing it means earlier saved layouts no
// longer apply.
const FName FZEVWeftaEditor::LayoutName = TEXT("Standalone_ZEVWeftaEditor_Layout_v0.1");

// Creates the window's menu category, registers the base toolkit's tabs, then one spawner per tab
// ID, and finally tells listeners.
void FZEVWeftaEditor::RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	// The toolkit takes the first category of the tab manager as its own, so this one comes first.
	WorkspaceMenuCategory =
		InTabManager->AddLocalWorkspaceMenuCategory(LOCTEXT("WorkspaceMenu_ZEVWeftaEditor", "ZEV/DW Wefta Editor"));
	// Runs after the category exists, so the base toolkit sees this window's category.
	FZEVEditorToolkit::RegisterTabSpawners(InTabManager);
	const TSharedRef<FWorkspaceItem> Category = WorkspaceMenuCategory.ToSharedRef();
	const FName AppStyle = FAppStyle::GetAppStyleSetName();

	// Each spawner binds to the editor through a shared pointer, so a dead editor is not called.
	InTabManager->RegisterTabSpawner(ViewportTabId, FOnSpawnTab::CreateSP(this, &FZEVWeftaEditor::SpawnTab_Viewport))
		.SetDisplayName(LOCTEXT("ViewportTab", "Viewport"))
		.SetGroup(Category)
		.SetIcon(FSlateIcon(AppStyle, TEXT("LevelEditor.Tabs.Viewports")));
	InTabManager->RegisterTabSpawner(
					PropertiesTabId, FOnSpawnTab::CreateSP(this, &FZEVWeftaEditor::SpawnTab_Properties))
		.SetDisplayName(LOCTEXT("PropertiesTab", "Details"))
		.SetGroup(Category)
		.SetIcon(FSlateIcon(AppStyle, TEXT("LevelEditor.Tabs.Details")));
	InTabManager
		->RegisterTabSpawner(
			PreviewSceneSettingsTabId, FOnSpawnTab::CreateSP(this, &FZEVWeftaEditor::SpawnTab_PreviewSceneSettings))
		.SetDisplayName(LOCTEXT("PreviewSceneTab", "Preview Scene Settings"))
		.SetGroup(Category)
		.SetIcon(FSlateIcon(AppStyle, TEXT("LevelEditor.Tabs.Details")));
	InTabManager->RegisterTabSpawner(WeftaTreeTabId, FOnSpawnTab::CreateSP(this, &FZEVWeftaEditor::SpawnTab_WeftaTree))
		.SetDisplayName(LOCTEXT("WeftaTreeTab", "Wefta Tree"))
		.SetGroup(Category)
		.SetIcon(FSlateIcon(AppStyle, TEXT("LevelEditor.Tabs.Details")));
	// Hidden keeps the toolbar tab out of the tab menus; only the layout places it.
	InTabManager
		->RegisterTabSpawner(
			SecondaryToolbarTabId, FOnSpawnTab::CreateSP(this, &FZEVWeftaEditor::SpawnTab_SecondaryToolbar))
		.SetDisplayName(LOCTEXT("ToolbarTab", "Secondary Toolbar"))
		.SetGroup(Category)
		.SetIcon(FSlateIcon(AppStyle, TEXT("Toolbar.Icon")))
		.SetMenuType(ETabSpawnerMenuType::Hidden);
	// Keeps the spawner so the toolbar tab can be reached later.
	SecondaryToolbarTabSpawner = InTabManager->FindTabSpawnerFor(SecondaryToolbarTabId);

	// Broadcast after all spawners exist, so listeners can find or add tabs.
	OnTabSpawnersRegistered().Broadcast(InTabManager);
}

// Mirrors RegisterTabSpawners: the base tabs first, then this window's five tab IDs, then
// listeners.
void FZEVWeftaEditor::UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	FZEVEditorToolkit::UnregisterTabSpawners(InTabManager);
	InTabManager->UnregisterTabSpawner(ViewportTabId);
	InTabManager->UnregisterTabSpawner(PropertiesTabId);
	InTabManager->UnregisterTabSpawner(PreviewSceneSettingsTabId);
	InTabManager->UnregisterTabSpawner(WeftaTreeTabId);
	InTabManager->UnregisterTabSpawner(SecondaryToolbarTabId);
	OnTabSpawnersUnregistered().Broadcast(InTabManager);
}

// Stacks the toolbar (0.1, closed at start) above a row (0.9). In the row the tree takes 0.2 and
// the viewport 0.6; a right column of 0.2 stacks Preview Scene Settings and Details in one visible
// tab well.
TSharedRef<FTabManager::FLayout> FZEVWeftaEditor::MakeDefaultLayout()
{
	return FTabManager::NewLayout(LayoutName)
		->AddArea(
			FTabManager::NewPrimaryArea()
				->SetOrientation(EOrientation::Orient_Vertical)
				->Split(FTabManager::NewStack()->SetSizeCoefficient(0.1f)->SetHideTabWell(true)->AddTab(
					SecondaryToolbarTabId, ETabState::ClosedTab))
				->Split(FTabManager::NewSplitter()
							->SetOrientation(EOrientation::Orient_Horizontal)
							->SetSizeCoefficient(0.9f)
							->Split(FTabManager::NewStack()->SetSizeCoefficient(0.2f)->SetHideTabWell(true)->AddTab(
								WeftaTreeTabId, ETabState::OpenedTab))
							->Split(FTabManager::NewStack()->SetSizeCoefficient(0.6f)->SetHideTabWell(true)->AddTab(
								ViewportTabId, ETabState::OpenedTab))
							->Split(FTabManager::NewSplitter()
										->SetOrientation(EOrientation::Orient_Vertical)
										->SetSizeCoefficient(0.2f)
										->Split(FTabManager::NewStack()
													->SetSizeCoefficient(0.7f)
													->SetHideTabWell(false)
													->AddTab(PreviewSceneSettingsTabId, ETabState::OpenedTab)
													->AddTab(PropertiesTabId, ETabState::OpenedTab)))));
}

// Builds a fresh viewport tab content and hands it a factory that makes this editor's viewport
// widget.
TSharedRef<SDockTab> FZEVWeftaEditor::SpawnTab_Viewport(const FSpawnTabArgs& Args)
{
	(void)Args;
	TSharedRef<SDockTab> SpawnedTab = SNew(SDockTab);
	SpawnedTab->SetTabIcon(FAppStyle::GetBrush(TEXT("LevelEditor.Tabs.Viewports")));

	// Each viewport of the tab shows the window's preview scene, whatever layout asks for it.
	TWeakPtr<FZEVWeftaEditor> WeakEditor = StaticCastSharedRef<FZEVWeftaEditor>(AsShared());
	// The raw pointer is read when each viewport is built, so it gets the current PreviewScene.
	FZEVWeftaEditor* RawEditor = this;
	// Stored on the editor so later viewport layouts reuse the same factory.
	MakeViewportFunc = [RawEditor, WeakEditor](FAssetEditorViewportConstructionArgs InArgs) {
		(void)InArgs;
		return StaticCastSharedRef<SAssetEditorViewport>(
			SNew(SZEVWeftaEditorViewport, TWeakPtr<IZEVWeftaEditor>(WeakEditor), RawEditor->PreviewScene));
	};

	// Unhooks the handler from the previous content before replacing it, so a respawned tab leaves
	// no handler on the old one.
	if (ViewportTabContent.IsValid())
	{
		ViewportTabContent->OnViewportTabContentLayoutChanged().Remove(ViewportLayoutChangedHandle);
	}
	ViewportTabContent = MakeShared<FEditorViewportTabContent>();
	ViewportLayoutChangedHandle =
		ViewportTabContent->OnViewportTabContentLayoutChanged().AddRaw(this, &FZEVWeftaEditor::OnViewportLayoutChanged);
	// Copies the function, so the lambda below holds its own copy rather than reading the member.
	const TFunction<TSharedRef<SAssetEditorViewport>(FAssetEditorViewportConstructionArgs)> MakeViewport =
		MakeViewportFunc;
	ViewportTabContent->Initialize(
		[MakeViewport](FAssetEditorViewportConstructionArgs InArgs) {
		// Cast up to the base viewport type that Initialize expects.
		return StaticCastSharedRef<SEditorViewport>(MakeViewport(InArgs));
		},
		SpawnedTab, TEXT("ZEVWeftaEditorViewport"));
	return SpawnedTab;
}

TSharedRef<SDockTab> FZEVWeftaEditor::SpawnTab_Properties(const FSpawnTabArgs& Args)
{
	checkf(Args.GetTabId() == PropertiesTabId, TEXT("Args.GetTabId() == PropertiesTabId"));
	// The details view must exist before this tab spawns.
	check(DetailsView.IsValid());
	TSharedRef<SDockTab> SpawnedTab =
		SNew(SDockTab).Label(LOCTEXT("ZEVWeftaProperties_TabTitle", "Details"))[DetailsView.ToSharedRef()];
	// Nothing the window shows is read-only: the user edits the selected components here.
	DetailsView->SetIsPropertyReadOnlyDelegate(FIsPropertyReadOnly::CreateStatic([](const FPropertyAndParent&) {
		// Returns false for every property, so nothing in the panel is read-only.
		return false;
	}));
	SpawnedTab->SetTabIcon(FAppStyle::GetBrush(TEXT("ZEVWeftaEditor.Tabs.Properties")));
	return SpawnedTab;
}

TSharedRef<SDockTab> FZEVWeftaEditor::SpawnTab_PreviewSceneSettings(const FSpawnTabArgs& Args)
{
	checkf(Args.GetTabId() == PreviewSceneSettingsTabId, TEXT("Args.GetTabId() == PreviewSceneSettingsTabId"));
	// An empty widget stands in when the settings widget was not made.
	TSharedRef<SDockTab> SpawnedTab = SNew(SDockTab).Label(LOCTEXT("ZEVWeftaPreviewScene_TabTitle",
		"Preview Scene Settings"))[PreviewSceneSettingsWidget.IsValid() ? PreviewSceneSettingsWidget.ToSharedRef()
																		: SNullWidget::NullWidget];
	// Kept so the editor can reach the tab after it spawns.
	PreviewSceneSettingsDockTab = SpawnedTab;
	return SpawnedTab;
}

// Builds a new tree widget each time the tab spawns, replacing the editor's previous one.
TSharedRef<SDockTab> FZEVWeftaEditor::SpawnTab_WeftaTree(const FSpawnTabArgs& Args)
{
	FZEVWeftaTreeArgs TreeArgs;
	TreeArgs.WeftaEditor = StaticCastSharedRef<IZEVWeftaEditor>(AsShared());
	TreeArgs.PreviewScene = PreviewScene;
	TreeArgs.ContextName = TEXT("WeftaTree");
	TreeArgs.bShowFilterMenu = true;
	// Mode 0 is passed to the tree as is.
	TreeArgs.Mode = 0;
	WeftaTreeWidget = SNew(SZEVWeftaTree, TreeArgs);

	checkf(Args.GetTabId() == WeftaTreeTabId, TEXT("Args.GetTabId() == WeftaTreeTabId"));
	TSharedRef<SDockTab> SpawnedTab = SNew(SDockTab).Label(LOCTEXT("ZEVWeftaTree_TabTitle",
		"Wefta Tree"))[WeftaTreeWidget.IsValid() ? StaticCastSharedRef<SWidget>(WeftaTreeWidget.ToSharedRef())
												 : SNullWidget::NullWidget];
	// Kept so the editor can reach the tab after it spawns.
	WeftaTreeDockTab = SpawnedTab;
	return SpawnedTab;
}

// The border is created on every spawn. If the toolbar already exists it is placed now; otherwise
// RebuildSecondaryToolbar fills the border later.
TSharedRef<SDockTab> FZEVWeftaEditor::SpawnTab_SecondaryToolbar(const FSpawnTabArgs& Args)
{
	checkf(Args.GetTabId() == SecondaryToolbarTabId, TEXT("Args.GetTabId() == SecondaryToolbarTabId"));
	TSharedRef<SDockTab> SpawnedTab =
		SNew(SDockTab)
			.Label(LOCTEXT("SecondaryToolbar_TabTitle", "Secondary Toolbar"))
			.ShouldAutosize(true)[SAssignNew(SecondaryToolbarWidgetContent, SBorder)
									  .Padding(0.0f)
									  .BorderImage(FAppStyle::GetBrush(TEXT("NoBorder")))];
	SpawnedTab->SetTabIcon(FAppStyle::GetBrush(TEXT("LevelEditor.Tabs.Toolbar")));
	if (SecondaryToolbar.IsValid())
	{
		SecondaryToolbarWidgetContent->SetContent(SecondaryToolbar.ToSharedRef());
	}
	return SpawnedTab;
}

#undef LOCTEXT_NAMESPACE
