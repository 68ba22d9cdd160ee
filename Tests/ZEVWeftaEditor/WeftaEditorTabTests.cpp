// Copyright ZEV. All Rights Reserved.

#include "Components/SceneComponent.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVExtensibilityManager.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "IDetailsView.h"
#include "Misc/ConfigCacheIni.h"
#include "Selection.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Docking/SDockTab.h"
#include "WeftaWindowTestFixture.h"

#include <string>

using namespace ZEVWeftaEditorTests;

namespace
{
// Returns the tab now open under TabId, or an invalid pointer once it is closed or was never
// spawned, so the tests can tell an open tab from a closed one without invoking it.
TSharedPtr<SDockTab> LiveTab(const TSharedRef<FZEVWeftaEditor>& Window, FName TabId)
{
	return Window->GetTabManager()->FindExistingLiveTab(FTabId(TabId));
}

// Converts the headless widget dump to a UTF-8 std::string so the tests can search it with find
// and print it in failure messages.
std::string DumpOf(const TSharedRef<SWidget>& Widget)
{
	return TCHAR_TO_UTF8(*FHeadlessUI::Dump(Widget));
}
}

TEST_F(WeftaWindowTest, WithoutASavedLayoutTheTreeViewportAndSettingsColumnOpen)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	// Tabs are described in layout order; the leading empty brackets is the place kept for the
	// secondary toolbar, whose tab is not spawned until it is invoked.
	EXPECT_EQ(DescribeTabs(Window), "[] [Wefta Tree] [(unlabelled)] [Preview Scene Settings Details]")
		<< "the secondary toolbar's place stays empty: its tab starts closed";
	EXPECT_FALSE(LiveTab(Window, FZEVWeftaEditor::SecondaryToolbarTabId).IsValid());
	ASSERT_TRUE(LiveTab(Window, FZEVWeftaEditor::PropertiesTabId).IsValid());
	// Compares widget identity, not content: the Details tab must host the very details view the
	// window hands out, so selection changes reach what the tab shows.
	EXPECT_EQ(LiveTab(Window, FZEVWeftaEditor::PropertiesTabId)->GetContent(),
		StaticCastSharedRef<SWidget>(Window->GetDetailsView().ToSharedRef()));
}

TEST_F(WeftaWindowTest, TheMenuOfTabsListsFourTabsUnderTheWindowsCategory)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	const TSharedRef<FTabManager> TabManager = Window->GetTabManager().ToSharedRef();
	const TArray<TSharedRef<FWorkspaceItem>>& Categories = TabManager->GetLocalWorkspaceMenuRoot()->GetChildItems();
	// All of the window's tabs are expected under one local category; a second category would mean
	// a spawner was registered somewhere else.
	ASSERT_EQ(Categories.Num(), 1);
	EXPECT_EQ(Readable(Categories[0]->GetDisplayName().ToString()), "ZEV/DW Wefta Editor");

	std::string Listed;
	// Children are visited in menu order, so the expected string below also fixes the order of the
	// entries.
	for (const TSharedRef<FWorkspaceItem>& Item : Categories[0]->GetChildItems())
	{
		// Each child is treated as a spawner entry and looked up again by its tab type only to
		// read its menu type; entries whose menu type is Hidden are left out of the listing.
		const TSharedPtr<FTabSpawnerEntry> Entry =
			TabManager->FindTabSpawnerFor(StaticCastSharedRef<FTabSpawnerEntry>(Item)->GetTabType());
		if (Entry && Entry->GetMenuType() != ETabSpawnerMenuType::Hidden)
		{
			Listed +=
				Readable(Item->GetDisplayName().ToString() + TEXT(":") + Item->GetIcon().GetStyleName().ToString()) +
				"\n";
		}
	}
	EXPECT_EQ(Listed,
		"Viewport:LevelEditor.Tabs.Viewports\nDetails:LevelEditor.Tabs.Details\n"
		"Preview Scene Settings:LevelEditor.Tabs.Details\nWefta Tree:LevelEditor.Tabs.Details\n");
	// The toolbar's spawner is registered even though it is absent from the listing above, which
	// is why the toolbar tests can invoke its tab.
	ASSERT_TRUE(TabManager->FindTabSpawnerFor(FZEVWeftaEditor::SecondaryToolbarTabId).IsValid());
}

TEST_F(WeftaWindowTest, AReopenedTreeTabIsANewTabAndTheSelectionStays)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	TStrongObjectPtr<USceneComponent> Component(
		NewObject<USceneComponent>(GetTransientPackage(), TEXT("SelectedPiece"), RF_Transient));
	// The selection is made before the tab is closed so the last check can show it outlives the
	// tree widget.
	Window->SetSelectedComponents({Component.Get()}, false);

	// Weak pointers keep the test from holding the closed tab and the old tree alive.
	const TWeakPtr<SDockTab> Before = LiveTab(Window, FZEVWeftaEditor::WeftaTreeTabId);
	const TWeakPtr<SZEVWeftaTree> TreeBefore = Window->GetWeftaTree();
	ASSERT_TRUE(TreeBefore.IsValid());
	EXPECT_EQ(Before.Pin()->GetContent(), StaticCastSharedRef<SWidget>(TreeBefore.Pin().ToSharedRef()));
	ASSERT_TRUE(Before.Pin()->RequestCloseTab());
	EXPECT_FALSE(LiveTab(Window, FZEVWeftaEditor::WeftaTreeTabId).IsValid());
	const TSharedPtr<SDockTab> After = Window->GetTabManager()->TryInvokeTab(FTabId(FZEVWeftaEditor::WeftaTreeTabId));
	ASSERT_TRUE(After.IsValid());
	EXPECT_NE(After, Before.Pin());
	// The window's tree pointer follows the newest spawn, so code that kept an older tree holds a
	// widget no tab shows.
	EXPECT_NE(Window->GetWeftaTree(), TreeBefore.Pin()) << "each spawn makes a new tree";
	EXPECT_EQ(After->GetContent(), StaticCastSharedRef<SWidget>(Window->GetWeftaTree().ToSharedRef()));
	// The selection is kept by the window rather than by the tree, so respawning the tree does not
	// clear it.
	EXPECT_EQ(Window->GetSelectedComponents(), TArray<USceneComponent*>{Component.Get()});
}

TEST_F(WeftaWindowTest, AChangedLayoutIsSavedUnderItsNameAndRestoredNextTime)
{
	{
		// The window lives only in this block, so the test's reference is dropped once its tab is
		// closed and the layout written.
		const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
		ASSERT_TRUE(LiveTab(Window, FZEVWeftaEditor::PropertiesTabId)->RequestCloseTab());
		// Closing the window's tab writes the current layout, which includes the Details tab
		// closed just above.
		CloseWindowTab(Window);
	}
	FString Saved;
	// The layout is stored in the EditorLayouts section of the editor layout ini, keyed by the
	// window's layout name.
	EXPECT_TRUE(
		GConfig->GetString(TEXT("EditorLayouts"), *FZEVWeftaEditor::LayoutName.ToString(), Saved, GEditorLayoutIni));

	const TSharedRef<FZEVWeftaEditor> Reopened = ChooseOpenCommand();
	// The reopened window follows the saved layout, so the Details entry is gone from the last
	// stack.
	EXPECT_EQ(DescribeTabs(Reopened), "[] [Wefta Tree] [(unlabelled)] [Preview Scene Settings]");
}

TEST_F(WeftaWindowTest, TheSelectionGoesToTheEditorsSelectionAndTheDetailsTab)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	TStrongObjectPtr<USceneComponent> Sleeve(
		NewObject<USceneComponent>(GetTransientPackage(), TEXT("SleevePiece"), RF_Transient));
	// The tab is fetched once and dumped again after each change, showing that the details view
	// updates in place.
	const TSharedRef<SWidget> DetailsTab = LiveTab(Window, FZEVWeftaEditor::PropertiesTabId).ToSharedRef();

	// Setting the window's selection also selects the component in the editor-wide selection set.
	Window->SetSelectedComponents({Sleeve.Get()}, false);
	EXPECT_TRUE(GEditor->GetSelectedObjects()->IsSelected(Sleeve.Get()));
	// The quoted name is the component's name as the details view displays it.
	EXPECT_NE(DumpOf(DetailsTab).find("\"SleevePiece\""), std::string::npos) << DumpOf(DetailsTab);

	Window->SetSelectedComponents({}, false);
	EXPECT_FALSE(GEditor->GetSelectedObjects()->IsSelected(Sleeve.Get()));
	// Searched without quotes, so any remaining mention of the component fails the check.
	EXPECT_EQ(DumpOf(DetailsTab).find("SleevePiece"), std::string::npos);
}

TEST_F(WeftaWindowTest, TheSecondaryToolbarShowsWhatOthersAddOnceItsTabOpens)
{
	const TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddToolBarExtension(TEXT("Extensions"), EExtensionHook::First, nullptr,
		FToolBarExtensionDelegate::CreateLambda([](FToolBarBuilder& Builder) {
			Builder.AddToolBarButton(
				FUIAction(FExecuteAction::CreateLambda([] {})), NAME_None, FText::FromString(TEXT("Extra Tool")));
		}));
	// The extender is added before the window opens and removed right after it; the button still
	// shows when the tab is invoked later, so the toolbar shows the extenders present while the
	// window opened.
	EditorModule().GetSecondaryToolBarExtensibilityManager()->AddExtender(Extender);
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	EditorModule().GetSecondaryToolBarExtensibilityManager()->RemoveExtender(Extender);

	const TSharedPtr<SDockTab> Tab =
		Window->GetTabManager()->TryInvokeTab(FTabId(FZEVWeftaEditor::SecondaryToolbarTabId));
	ASSERT_TRUE(Tab.IsValid());
	EXPECT_EQ(FHeadlessUI::FindByText(Tab.ToSharedRef(), TEXT("Extra Tool")).Num(), 1) << DumpOf(Tab.ToSharedRef());
}

TEST_F(WeftaWindowTest, WithoutExtensionsTheSecondaryToolbarTabStaysEmpty)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	const TSharedPtr<SDockTab> Tab =
		Window->GetTabManager()->TryInvokeTab(FTabId(FZEVWeftaEditor::SecondaryToolbarTabId));
	ASSERT_TRUE(Tab.IsValid());
	// The tab sizes itself to its content rather than filling its stack.
	EXPECT_TRUE(Tab->ShouldAutosize()) << "the toolbar's tab takes the toolbar's size";
	EXPECT_EQ(FHeadlessUI::FindByType(Tab.ToSharedRef(), TEXT("SButton")).Num(), 0) << DumpOf(Tab.ToSharedRef());
	// With no extensions the toolbar is a single border holding no buttons.
	EXPECT_EQ(FHeadlessUI::FindByType(Tab.ToSharedRef(), TEXT("SBorder")).Num(), 1);
}
