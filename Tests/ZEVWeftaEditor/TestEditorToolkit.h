// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/ZEVEditorToolkit.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Text/STextBlock.h"

// A small editor on the toolkit: two tabs in its own workspace category, and hooks that count
// what the toolkit asks of its subclass.
class FTestEditorToolkit : public FZEVEditorToolkit
{
public:
	// These ids are shared by the spawners, DefaultLayout and UnregisterTabSpawners, so all three
	// must use the same names.
	static inline const FName ViewportTabId{TEXT("ZEVTestEditor_Viewport")};
	static inline const FName DetailsTabId{TEXT("ZEVTestEditor_Details")};

	FName GetToolkitFName() const override { return TEXT("ZEVTestEditor"); }
	FText GetBaseToolkitName() const override { return FText::FromString(TEXT("Test Editor")); }
	FString GetWorldCentricTabPrefix() const override { return TEXT("Test "); }
	FLinearColor GetWorldCentricTabColorScale() const override { return FLinearColor(0.5f, 0.5f, 0.5f, 1.0f); }
	FString GetDocumentationLink() const override { return DocumentationLink; }

	// The local workspace category is added before the base class registers its spawners. SetGroup
	// then dereferences AssetEditorTabsCategory through ToSharedRef, which asserts if that pointer
	// is still null when the loop runs.
	void RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override
	{
		InTabManager->AddLocalWorkspaceMenuCategory(FText::FromString(TEXT("Test Editor")));
		FZEVEditorToolkit::RegisterTabSpawners(InTabManager);
		for (const FName TabId : {ViewportTabId, DetailsTabId})
		{
			InTabManager
				->RegisterTabSpawner(TabId, FOnSpawnTab::CreateLambda([TabId](const FSpawnTabArgs&) {
					return SNew(SDockTab).Label(FText::FromName(TabId))[SNew(STextBlock).Text(FText::FromName(TabId))];
				}))
				.SetGroup(AssetEditorTabsCategory.ToSharedRef());
		}
	}
	// Removes the base spawners, then both test tabs.
	void UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override
	{
		FZEVEditorToolkit::UnregisterTabSpawners(InTabManager);
		InTabManager->UnregisterTabSpawner(ViewportTabId);
		InTabManager->UnregisterTabSpawner(DetailsTabId);
	}

	// Counts every close request; a test sets bAllowClose to false to veto closing.
	bool OnRequestClose() override
	{
		++RequestCloseCount;
		return bAllowClose;
	}
	void OnClose() override { ++CloseCount; }
	void PostInitAssetEditor() override { ++PostInitCount; }

	// Lays out the viewport on the left at 0.7 of the width and the details on the right at 0.3,
	// both open. The layout name keys any saved layout state.
	static TSharedRef<FTabManager::FLayout> DefaultLayout()
	{
		return FTabManager::NewLayout(TEXT("Standalone_ZEVTestEditor_Layout_v1"))
			->AddArea(FTabManager::NewPrimaryArea()
						  ->SetOrientation(EOrientation::Orient_Horizontal)
						  ->Split(FTabManager::NewStack()->SetSizeCoefficient(0.7f)->AddTab(
							  ViewportTabId, ETabState::OpenedTab))
						  ->Split(FTabManager::NewStack()->SetSizeCoefficient(0.3f)->AddTab(
							  DetailsTabId, ETabState::OpenedTab)));
	}

	// As the Wefta editor window opens itself.
	void Open(const TSharedRef<FTabManager::FLayout>& Layout = DefaultLayout(), bool bCreateDefaultMenu = true,
		bool bCreateDefaultToolbar = true)
	{
		InitAssetEditor(
			nullptr, TEXT("ZEVTestEditorApp"), Layout, bCreateDefaultMenu, bCreateDefaultToolbar, true, false);
	}

	// These accessors expose the base class's protected state to tests. GetHost pins a weak
	// pointer and so returns null once the host is gone.
	TSharedPtr<SZEVEditorToolkitHost> GetHost() const { return StandaloneHost.Pin(); }
	TSharedPtr<SWidget> GetToolbar() const { return Toolbar; }
	// Both arrays are returned by reference so tests can change them in place.
	TArray<UObject*>& GetEditingObjectsForTest() { return EditingObjects; }
	TSharedPtr<FWorkspaceItem> GetTabsCategory() const { return AssetEditorTabsCategory; }
	TArray<TSharedPtr<FLayoutExtender>>& GetLayoutExtendersForTest() { return LayoutExtenders; }
	void SetToolkitModeForTest(EToolkitMode::Type Mode) { ToolkitMode = Mode; }
	using FZEVEditorToolkit::SwitchToStandaloneEditor_Execute;
	using FZEVEditorToolkit::SwitchToWorldCentricEditor_Execute;

	// Returned as-is by GetDocumentationLink.
	FString DocumentationLink = TEXT("%ROOT%");
	bool bAllowClose = true;
	// These counters are only ever incremented, so tests read how often each hook ran since
	// construction.
	int32 RequestCloseCount = 0;
	int32 CloseCount = 0;
	int32 PostInitCount = 0;
};
