// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkitHost.h"
#include "Editor/ZEVEditorToolkitMenuContext.h"
#include "Editor/ZEVExtensibilityManager.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "EditorModeManager.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/LayoutService.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "IDocumentation.h"
#include "Misc/ConfigCacheIni.h"
#include "ToolkitTestFixture.h"
#include "Toolkits/GlobalEditorCommonCommands.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SToolTip.h"

namespace
{
// GetTabManager is non-const, hence the const_cast. GetOwnerTab yields the major tab hosting the
// toolkit, and ToSharedRef asserts that it exists.
TSharedRef<SDockTab> MajorTabOf(const FTestEditorToolkit& Toolkit)
{
	TSharedPtr<FTabManager> TabManager = const_cast<FTestEditorToolkit&>(Toolkit).GetTabManager();
	return TabManager->GetOwnerTab().ToSharedRef();
}

// An extender that adds one toolbar button named after it at the end of the toolkit's section.
TSharedRef<FExtender> ToolbarButtonExtender(const FString& Name)
{
	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	// The button is added after the section's existing entries. The button's action does nothing,
	// because the tests only read back the tag taken from Name.
	Extender->AddToolBarExtension(TEXT("ZEVEditor"), EExtensionHook::After, nullptr,
		FToolBarExtensionDelegate::CreateLambda([Name](FToolBarBuilder& Builder) {
			Builder.AddToolBarButton(FUIAction(FExecuteAction::CreateLambda([] {})), *Name, FText::FromString(Name));
		}));
	return Extender;
}
}

TEST_F(ToolkitTest, OpeningPutsTheHostInAMajorTabWithToolbarRowTabsAndStatusBar)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();

	TArray<TSharedRef<SDockTab>> MajorTabs = FGlobalTabmanager::Get()->GetLiveMajorTabs();
	ASSERT_EQ(MajorTabs.Num(), 1);
	TSharedRef<SDockTab> MajorTab = MajorTabs[0];
	EXPECT_EQ(MajorTab, MajorTabOf(*Toolkit));
	EXPECT_EQ(MajorTab->GetTabRole(), ETabRole::MajorTab);
	EXPECT_EQ(MajorTab->GetTabLabel().ToString(), TEXT("ZEVEditorToolkit"));
	EXPECT_EQ(MajorTab->GetTabToolTip()->GetTextTooltip().ToString(), TEXT("ZEVEditorToolkit"));
	EXPECT_EQ(MajorTab->GetTabColorScale(), FLinearColor::White);
	EXPECT_EQ(
		MajorTab->GetTabIcon(), FZEVWeftaEditorStyle::Get().GetBrush(TEXT("ZEVWeftaEditorButton.OpenPluginWindow")));
	EXPECT_EQ(MajorTab->GetContent(), StaticCastSharedRef<SWidget>(Toolkit->GetHost().ToSharedRef()));
	// Opening calls the post-init hook exactly once.
	EXPECT_EQ(Toolkit->PostInitCount, 1);
	// The mode manager reports this same host, so mode tools and the tab share one toolkit host.
	EXPECT_EQ(Toolkit->GetEditorModeManager().GetToolkitHost(), StaticCastSharedPtr<IToolkitHost>(Toolkit->GetHost()));

	// The host: the toolbar row (the empty default toolbar, no extra widgets), the restored tabs,
	// the status bar.
	EXPECT_EQ(Readable(FHeadlessUI::Dump(Toolkit->GetHost().ToSharedRef())),
		Readable(TEXT("SZEVEditorToolkitHost\n") TEXT("  SVerticalBox\n") TEXT("    SHorizontalBox\n")
				TEXT("      SBorder\n") TEXT("        SHorizontalBox\n") TEXT("      SBorder\n")
					TEXT("        SNullWidget\n") TEXT("    SDockingArea\n") TEXT("      SDockingTabStack\n")
						TEXT("        SDockTab \"ZEVTestEditor_Viewport\"\n") TEXT("          SVerticalBox\n")
							TEXT("            SBox\n") TEXT("              SNullWidget\n") TEXT("            SBox\n")
								TEXT("              STextBlock \"ZEVTestEditor_Viewport\"\n") TEXT(
									"      SDockingTabStack\n") TEXT("        SDockTab \"ZEVTestEditor_Details\"\n")
									TEXT("          SVerticalBox\n") TEXT("            SBox\n")
										TEXT("              SNullWidget\n") TEXT("            SBox\n")
											TEXT("              STextBlock \"ZEVTestEditor_Details\"\n")
												TEXT("    SBox [ZEVTestEditorApp_0]\n") TEXT("      SNullWidget\n")));
	// The status bar's name is the identifier the dump shows on the host's last SBox.
	EXPECT_EQ(Toolkit->GetHost()->GetStatusBarName(), FName(TEXT("ZEVTestEditorApp_0")));
	EXPECT_EQ(Toolkit->GetTabsCategory()->GetDisplayName().ToString(), TEXT("Test Editor"))
		<< "the subclass's tabs go into the first category of the tab manager";
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, TwoHostsGetDifferentStatusBars)
{
	TSharedRef<FTestEditorToolkit> First = OpenToolkit();
	TSharedRef<FTestEditorToolkit> Second = OpenToolkit();
	// Each host names its own status bar, so two open editors never share one.
	EXPECT_NE(First->GetHost()->GetStatusBarName(), Second->GetHost()->GetStatusBarName());
	First->CloseWindow();
	Second->CloseWindow();
}

TEST_F(ToolkitTest, TheSavedLayoutOfTheDefaultLayoutsNameWins)
{
	// The layout is saved under the default layout's own name. Restoring from GEditorLayoutIni
	// then finds this version instead of the built-in default.
	TSharedRef<FTabManager::FLayout> Saved =
		FTabManager::NewLayout(FTestEditorToolkit::DefaultLayout()->GetLayoutName())
			->AddArea(FTabManager::NewPrimaryArea()->Split(
				FTabManager::NewStack()
					->AddTab(FTestEditorToolkit::ViewportTabId, ETabState::ClosedTab)
					->AddTab(FTestEditorToolkit::DetailsTabId, ETabState::OpenedTab)));
	FLayoutSaveRestore::SaveToConfig(GEditorLayoutIni, Saved);

	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	// Only the opened Details tab is live. The closed Viewport entry stays listed in the stack
	// without a tab.
	EXPECT_EQ(DescribeTabs(Toolkit->GetHost().ToSharedRef()), "[ZEVTestEditor_Details]");

	Toolkit->InvokeTab(FTabId(FTestEditorToolkit::ViewportTabId));
	EXPECT_EQ(DescribeTabs(Toolkit->GetHost().ToSharedRef()), "[ZEVTestEditor_Details ZEVTestEditor_Viewport]")
		<< "a closed tab opens in the stack that lists it";
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, ClosingTheMajorTabSavesTheLayoutAndReleasesTheToolkit)
{
	// A weak pointer watches the toolkit without keeping it alive. The only strong reference ends
	// with the block.
	TWeakPtr<FTestEditorToolkit> WeakToolkit;
	{
		TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
		WeakToolkit = Toolkit;
		// Closing the viewport changes the layout, so the reopened editor can show that the change
		// was saved.
		Toolkit->GetTabManager()->FindExistingLiveTab(FTabId(FTestEditorToolkit::ViewportTabId))->RequestCloseTab();
	}
	ASSERT_TRUE(WeakToolkit.IsValid()) << "the toolkit manager keeps an open toolkit";

	EXPECT_TRUE(MajorTabOf(*WeakToolkit.Pin())->RequestCloseTab());
	EXPECT_FALSE(WeakToolkit.IsValid()) << "closing the major tab lets the toolkit go";
	EXPECT_EQ(FGlobalTabmanager::Get()->GetLiveMajorTabs().Num(), 0);

	// The next editor opens as this one was left.
	TSharedRef<FTestEditorToolkit> Reopened = OpenToolkit();
	// The first stack, which held the viewport, was saved empty after its tab closed.
	EXPECT_EQ(DescribeTabs(Reopened->GetHost().ToSharedRef()), "[] [ZEVTestEditor_Details]");
	Reopened->CloseWindow();
}

TEST_F(ToolkitTest, TheToolkitMayRefuseToClose)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	// With this flag false, the test toolkit refuses close requests.
	Toolkit->bAllowClose = false;
	EXPECT_FALSE(MajorTabOf(*Toolkit)->RequestCloseTab());
	EXPECT_TRUE(Toolkit->CloseWindow()) << "closing the window reports success even when refused";
	EXPECT_EQ(Toolkit->CloseCount, 0);
	// Because the close was refused, the major tab stays live and the close hook never ran.
	EXPECT_EQ(FGlobalTabmanager::Get()->GetLiveMajorTabs().Num(), 1);

	Toolkit->bAllowClose = true;
	TWeakPtr<FTestEditorToolkit> WeakToolkit = Toolkit;
	Toolkit->CloseWindow();
	// At least once; the test does not fix how many times the close path calls the hook.
	EXPECT_GE(Toolkit->CloseCount, 1);
	EXPECT_EQ(FGlobalTabmanager::Get()->GetLiveMajorTabs().Num(), 0);
}

TEST_F(ToolkitTest, MainMenuAndToolbarAreToolMenusOfTheToolkitsName)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	UToolMenus* ToolMenus = UToolMenus::Get();

	// The menu name is built from the toolkit's name, and the host reports that same name.
	EXPECT_EQ(Toolkit->GetToolMenuName(), FName(TEXT("AssetEditor.ZEVTestEditor.MainMenu")));
	EXPECT_EQ(Toolkit->GetHost()->GetMenuName(), Toolkit->GetToolMenuName());
	ASSERT_TRUE(ToolMenus->IsMenuRegistered(Toolkit->GetToolMenuName()));
	EXPECT_EQ(ToolMenus->FindMenu(Toolkit->GetToolMenuName())->GetMenuParent(), FName(TEXT("MainFrame.MainMenu")));
	EXPECT_TRUE(Toolkit->GetTabManager()->GetMenuWidget().IsValid()) << "the main frame got the window's menu bar";

	FName ToolbarParent;
	// Returns the toolbar's name and fills the out parameter with the menu it inherits from, the
	// shared default toolbar.
	EXPECT_EQ(Toolkit->GetToolMenuToolbarName(ToolbarParent), FName(TEXT("AssetEditor.ZEVTestEditor.ToolBar")));
	EXPECT_EQ(ToolbarParent, FName(TEXT("ZEVEditor.DefaultToolBar")));
	UToolMenu* Toolbar = ToolMenus->FindMenu(TEXT("AssetEditor.ZEVTestEditor.ToolBar"));
	ASSERT_NE(Toolbar, nullptr);
	EXPECT_EQ(Toolbar->GetMenuParent(), FName(TEXT("ZEVEditor.DefaultToolBar")));
	EXPECT_EQ(Toolbar->GetMenuType(), EMultiBoxType::SlimHorizontalToolBar);
	UToolMenu* DefaultToolbar = ToolMenus->FindMenu(TEXT("ZEVEditor.DefaultToolBar"));
	ASSERT_NE(DefaultToolbar, nullptr);
	EXPECT_EQ(DefaultToolbar->GetMenuType(), EMultiBoxType::SlimHorizontalToolBar);
	// The shared default toolbar holds one empty section, ZEVEditor, which ToolbarButtonExtender
	// hooks after.
	ASSERT_EQ(DefaultToolbar->GetSections().Num(), 1);
	EXPECT_EQ(DefaultToolbar->GetSections()[0].Name, FName(TEXT("ZEVEditor")));
	EXPECT_TRUE(DefaultToolbar->GetSections()[0].Blocks.IsEmpty());

	// A second registration must keep the existing menu object rather than create another.
	FZEVEditorToolkit::RegisterDefaultToolBar();
	EXPECT_EQ(ToolMenus->FindMenu(TEXT("ZEVEditor.DefaultToolBar")), DefaultToolbar) << "registered once";
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, MenuContextsHoldTheToolkitWithoutKeepingItAlive)
{
	// The context object is still read after the block ends. Only its weak Toolkit pointer is
	// expected to lapse.
	UZEVEditorToolkitMenuContext* MainMenuObject = nullptr;
	{
		TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
		MainMenuObject = LastMainMenuContext().FindContext<UZEVEditorToolkitMenuContext>();
		ASSERT_NE(MainMenuObject, nullptr);
		EXPECT_EQ(MainMenuObject->Toolkit.Pin(), StaticCastSharedRef<FZEVEditorToolkit>(Toolkit));
		// The toolkit's command list comes first in the context, so menu entries execute against
		// its bindings.
		EXPECT_EQ(LastMainMenuContext().GetCommandLists()[0], Toolkit->GetToolkitCommands());
		Toolkit->CloseWindow();
	}
	EXPECT_FALSE(MainMenuObject->Toolkit.IsValid()) << "closing released the toolkit; the context kept it not";
}

// Name labels the instantiation, Link is given to the toolkit as its documentation link, and
// bExpectEntry says whether a documentation entry should appear.
struct FHelpEntryCase
{
	const char* Name;
	const TCHAR* Link;
	bool bExpectEntry;
};

// Shown in the test list instead of the case's bytes.
void PrintTo(const FHelpEntryCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class ToolkitHelpMenuTest : public ToolkitTest, public ::testing::WithParamInterface<FHelpEntryCase>
{
};

TEST_P(ToolkitHelpMenuTest, HelpResourcesComeFirstWithTheDocumentationUnlessItIsTheRoot)
{
	// The toolkit is built by hand rather than through OpenToolkit, so the link is set before Open
	// builds the menus.
	TSharedRef<FTestEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
	Toolkit->DocumentationLink = GetParam().Link;
	Toolkit->Open();

	// The help sub-menu as the main menu bar opens it.
	const FName HelpMenuName(TEXT("AssetEditor.ZEVTestEditor.MainMenu.Help"));
	// Registering under MainFrame.MainMenu.Help lets the sub-menu inherit that menu's sections,
	// such as Learn, after the toolkit's own section.
	UToolMenus::Get()->RegisterMenu(HelpMenuName, TEXT("MainFrame.MainMenu.Help"));
	UToolMenu* Help = UToolMenus::Get()->GenerateMenu(HelpMenuName, LastMainMenuContext());

	ASSERT_GE(Help->GetSections().Num(), 2);
	const FToolMenuSection& Resources = Help->GetSections()[0];
	EXPECT_EQ(Resources.Name, FName(TEXT("HelpResources")));
	EXPECT_EQ(Resources.Label.Get().ToString(), TEXT("Test Editor Resources"));
	EXPECT_EQ(Help->GetSections()[1].Name, FName(TEXT("Learn")));
	// The %ROOT% link, in either letter case, yields no documentation entry. An empty link or a
	// page path yields one.
	if (GetParam().bExpectEntry)
	{
		ASSERT_EQ(Resources.Blocks.Num(), 1);
		EXPECT_EQ(Resources.Blocks[0].Label.Get().ToString(), TEXT("Test Editor Documentation"));
		EXPECT_EQ(Resources.Blocks[0].ToolTip.Get().ToString(), TEXT("Details on using the Test Editor"));
	}
	else
	{
		EXPECT_TRUE(Resources.Blocks.IsEmpty());
	}
	Toolkit->CloseWindow();
}

// The last argument names each case by its Name, so the results read
// DocumentationLinks/ToolkitHelpMenuTest.<test>/Empty and so on.
INSTANTIATE_TEST_SUITE_P(DocumentationLinks, ToolkitHelpMenuTest,
	::testing::Values(FHelpEntryCase{"RootUpperCase", TEXT("%ROOT%"), false},
		FHelpEntryCase{"RootLowerCase", TEXT("%root%"), false}, FHelpEntryCase{"Empty", TEXT(""), true},
		FHelpEntryCase{"APage", TEXT("Shared/Editors/Test"), true}),
	[](const ::testing::TestParamInfo<FHelpEntryCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(ToolkitTest, ToolbarExtendersOfTheSharedManagerThenTheToolkitApplyInOrderAndOnce)
{
	TSharedRef<FExtender> SharedFirst = ToolbarButtonExtender(TEXT("SharedFirst"));
	TSharedRef<FExtender> SharedSecond = ToolbarButtonExtender(TEXT("SharedSecond"));
	// Shared extenders are added before the toolkit opens and removed after regeneration. They
	// take part in the built toolbar without carrying over into later tests.
	FZEVEditorToolkit::GetSharedToolBarExtensibilityManager()->AddExtender(SharedFirst);
	FZEVEditorToolkit::GetSharedToolBarExtensibilityManager()->AddExtender(SharedSecond);

	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	TSharedRef<FExtender> Own = ToolbarButtonExtender(TEXT("Own"));
	Toolkit->AddToolbarExtender(Own);
	// Adding the same extender twice must still yield a single Own button.
	Toolkit->AddToolbarExtender(Own);
	// A widget added after opening; the test expects its text to appear nowhere in the host once
	// the toolbar is regenerated.
	Toolkit->AddToolbarWidget(SNew(STextBlock).Text(FText::FromString(TEXT("Dropped"))));
	// Rebuilds the toolbar from the shared manager's extenders, then the toolkit's own, in that
	// order.
	Toolkit->RegenerateMenusAndToolbars();

	FZEVEditorToolkit::GetSharedToolBarExtensibilityManager()->RemoveExtender(SharedFirst);
	FZEVEditorToolkit::GetSharedToolBarExtensibilityManager()->RemoveExtender(SharedSecond);

	TArray<FString> Buttons;
	for (const TSharedRef<SWidget>& Button :
		FHeadlessUI::FindByType(Toolkit->GetToolbar().ToSharedRef(), TEXT("SButton")))
	{
		// Each tag comes from the Name given to ToolbarButtonExtender, so the list records which
		// extender made which button, in order.
		Buttons.Add(Button->GetTag().ToString());
	}
	EXPECT_EQ(Buttons, TArray<FString>({TEXT("SharedFirst"), TEXT("SharedSecond"), TEXT("Own")}));
	EXPECT_TRUE(FHeadlessUI::FindByText(Toolkit->GetHost().ToSharedRef(), TEXT("Dropped")).IsEmpty());
	EXPECT_EQ(FHeadlessUI::FindByType(Toolkit->GetHost().ToSharedRef(), TEXT("SButton")).Num(), 3)
		<< "the regenerated toolbar replaced the first one in the host\n"
		<< Readable(FHeadlessUI::Dump(Toolkit->GetHost().ToSharedRef()));
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, KeyPressesReachTheToolkitsCommands)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	// Key events are routed from the focused widget, so the host must hold focus for the toolkit's
	// bindings to see them.
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Toolkit->GetHost()));

	EXPECT_FALSE(FHeadlessUI::PressKey(EKeys::F2)) << "a key no toolkit binds is not handled";
	EXPECT_TRUE(IDocumentation::Get()->GetOpenedPages().IsEmpty());

	// F1 opens documentation at the toolkit's link. The documentation service records the page
	// with the source tags checked below.
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::F1));
	ASSERT_EQ(IDocumentation::Get()->GetOpenedPages().Num(), 1);
	const IDocumentation::FOpenedPage& Page = IDocumentation::Get()->GetOpenedPages()[0];
	EXPECT_EQ(Page.Link, TEXT("%ROOT%"));
	EXPECT_EQ(Page.Source.Source, TEXT("docs"));
	EXPECT_EQ(Page.Source.Medium, TEXT("editor"));
	EXPECT_EQ(Page.Source.Campaign, TEXT("help_menu_asset"));
	Toolkit->CloseWindow();
}
