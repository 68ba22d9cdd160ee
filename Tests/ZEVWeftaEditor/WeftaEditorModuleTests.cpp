// Copyright ZEV. All Rights Reserved.

#include "EditorTestEngine.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorButtonCommands.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Docking/TabManager.h"
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"
#include "WeftaWindowTestFixture.h"

#include <ostream>

using namespace ZEVWeftaEditorTests;

namespace
{
// Menus are searched for entries whose text equals this label. The window menu and the level
// editor toolbar both use it.
const FString OpenCommandLabel = TEXT("ZEV/DW Wefta Editor");

// Where the user finds the command that opens the window.
struct FOpenPlace
{
	// Name only labels the test instance. Menu is the tool-menu name that gets generated and
	// searched.
	const char* Name;
	const TCHAR* Menu;
};

// gtest calls this to print a parameter, so failures show the place name rather than raw bytes.
void PrintTo(const FOpenPlace& Place, std::ostream* Out)
{
	*Out << Place.Name;
}

// The level editor's menu as the user sees it now.
TSharedRef<SWidget> ShowMenu(const TCHAR* MenuName)
{
	// A new widget is generated from the current menu registration on each call, so a count
	// reflects the entries registered at that moment.
	return UToolMenus::Get()->GenerateWidget(FName(MenuName), FToolMenuContext());
}

int32 CountOpenCommandEntries(const TCHAR* MenuName)
{
	return FHeadlessUI::FindByText(ShowMenu(MenuName), OpenCommandLabel).Num();
}

bool ChooseFrom(const TCHAR* MenuName)
{
	const TSharedRef<SWidget> Menu = ShowMenu(MenuName);
	const TArray<TSharedRef<SWidget>> Entries = FHeadlessUI::FindByText(Menu, OpenCommandLabel);
	// A click happens only when exactly one entry matches. Zero or duplicate entries return false
	// without clicking anything.
	return Entries.Num() == 1 && FHeadlessUI::Click(Entries[0]);
}

class WeftaEditorOpenTest : public WeftaWindowTest, public testing::WithParamInterface<FOpenPlace>
{
};
}

TEST_F(WeftaWindowTest, NoWindowIsOpenBeforeTheCommandIsChosen)
{
	EXPECT_FALSE(EditorModule().IsWeftaEditorOpen());
	EXPECT_FALSE(EditorModule().GetWeftaEditor().IsValid());
}

TEST_P(WeftaEditorOpenTest, ChoosingTheCommandTwiceOpensOneWindowAndFocusesIt)
{
	ASSERT_TRUE(ChooseFrom(GetParam().Menu));
	const TSharedPtr<FZEVWeftaEditor> Window = OpenWindow();
	ASSERT_TRUE(Window.IsValid());
	// The activation time is recorded so that the second choice can be shown to bring the same
	// window forward.
	const double OpenedAt = Window->GetLastActivationTime();

	// Advancing the test clock by one second makes a later activation strictly greater, so
	// EXPECT_GT can tell a refocus from no change.
	FEditorTestEngine::AdvanceClock(1.0);
	ASSERT_TRUE(ChooseFrom(GetParam().Menu));
	EXPECT_EQ(OpenWindow(), Window) << "the second time focuses the open window";
	// One live major tab after two choices shows that the second choice spawned no second window.
	EXPECT_EQ(FGlobalTabmanager::Get()->GetLiveMajorTabs().Num(), 1);
	EXPECT_GT(Window->GetLastActivationTime(), OpenedAt) << "the window came to the front";
}

// Each test runs once for the window menu and once for the level editor toolbar. The lambda names
// each instance after FOpenPlace::Name.
INSTANTIATE_TEST_SUITE_P(Places, WeftaEditorOpenTest,
	testing::Values(FOpenPlace{"WindowMenu", TEXT("LevelEditor.MainMenu.Window")},
		FOpenPlace{"LevelEditorToolbar", TEXT("LevelEditor.LevelEditorToolBar")}),
	[](const testing::TestParamInfo<FOpenPlace>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaWindowTest, AfterTheTabClosesTheWindowIsForgottenAndTheCommandOpensANewOne)
{
	TWeakPtr<FZEVWeftaEditor> First;
	{
		// The inner scope drops the test's strong reference, so afterwards the weak pointer alone
		// shows whether anything else kept the window alive.
		const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
		First = Window;
		CloseWindowTab(Window);
	}
	EXPECT_FALSE(First.IsValid()) << "nothing but the toolkit manager kept the window";
	EXPECT_FALSE(EditorModule().IsWeftaEditorOpen());
	EXPECT_FALSE(EditorModule().GetWeftaEditor().IsValid());

	ASSERT_TRUE(ChooseFrom(TEXT("LevelEditor.MainMenu.Window")));
	ASSERT_TRUE(OpenWindow().IsValid());
	EXPECT_EQ(FGlobalTabmanager::Get()->GetLiveMajorTabs().Num(), 1);
}

TEST_F(WeftaWindowTest, TheOpenedEventIsToldTheWindowOnceItIsInitialised)
{
	TArray<TWeakPtr<FZEVWeftaEditor>> Opened;
	int32 SpawnedTabsWhenTold = 0;
	// The lambda captures locals by reference, so it is removed by handle right after the window
	// opens.
	const FDelegateHandle Handle =
		EditorModule().OnWeftaEditorOpened().AddLambda([&](TSharedRef<FZEVWeftaEditor> Window) {
			Opened.Add(Window);
			// Finding the tree tab already live inside the handler shows the event fires after the
			// tabs are laid out.
			SpawnedTabsWhenTold =
				Window->GetTabManager()->FindExistingLiveTab(FTabId(FZEVWeftaEditor::WeftaTreeTabId)) ? 1 : 0;
		});
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	EditorModule().OnWeftaEditorOpened().Remove(Handle);

	ASSERT_EQ(Opened.Num(), 1);
	EXPECT_EQ(Opened[0].Pin(), Window);
	EXPECT_EQ(SpawnedTabsWhenTold, 1) << "told after the tabs were laid out";
}

// The menu entries run the module object; once it is shut down they must be gone, and a reloaded
// module offers them again, once.
TEST_F(WeftaWindowTest, ShuttingTheModuleDownTakesItsMenuEntriesAway)
{
	ASSERT_EQ(CountOpenCommandEntries(TEXT("LevelEditor.MainMenu.Window")), 1);
	ASSERT_EQ(CountOpenCommandEntries(TEXT("LevelEditor.LevelEditorToolBar")), 1);

	// Counts go from 1 to 0 on unload and back to 1 on reload. This catches entries that survive
	// the unload as well as entries duplicated by the reload.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ZEVWeftaEditor")));
	EXPECT_EQ(CountOpenCommandEntries(TEXT("LevelEditor.MainMenu.Window")), 0);
	EXPECT_EQ(CountOpenCommandEntries(TEXT("LevelEditor.LevelEditorToolBar")), 0);

	FModuleManager::Get().LoadModuleChecked(TEXT("ZEVWeftaEditor"));
	// One fixed tick is advanced after the reload before the entries are counted again.
	FEditorTestEngine::AdvanceClock(FEditorTestEngine::FixedDeltaTime);
	EXPECT_EQ(CountOpenCommandEntries(TEXT("LevelEditor.MainMenu.Window")), 1);
	EXPECT_EQ(CountOpenCommandEntries(TEXT("LevelEditor.LevelEditorToolBar")), 1);
	ASSERT_TRUE(ChooseFrom(TEXT("LevelEditor.MainMenu.Window")));
	EXPECT_TRUE(EditorModule().IsWeftaEditorOpen()) << "the reloaded module's entry opens the window";
}

// A window left open while the module is reloaded outlives the module object that made it: closing
// it later must not reach back into that object, nor make the reloaded module forget its own window.
TEST_F(WeftaWindowTest, AWindowOpenOverAReloadClosesWithoutCallingTheShutDownModule)
{
	TSharedPtr<FZEVWeftaEditor> OldWindow = ChooseOpenCommand();
	// The address is kept only for IsBoundToObject comparisons and is never dereferenced after the
	// unload.
	const FZEVWeftaEditorModule* ShutDownModule = &EditorModule();
	ASSERT_TRUE(OldWindow->OnWeftaEditorClosed().IsBoundToObject(ShutDownModule)) << "the module hears its window";

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ZEVWeftaEditor")));
	// After the unload, the old window's closed delegate must no longer be bound to the old
	// module's address.
	EXPECT_FALSE(OldWindow->OnWeftaEditorClosed().IsBoundToObject(ShutDownModule))
		<< "the closed event still calls the destroyed module object";

	FModuleManager::Get().LoadModuleChecked(TEXT("ZEVWeftaEditor"));
	FEditorTestEngine::AdvanceClock(FEditorTestEngine::FixedDeltaTime);
	const TSharedRef<FZEVWeftaEditor> NewWindow = ChooseOpenCommand();
	ASSERT_NE(&NewWindow.Get(), OldWindow.Get()) << "the reloaded module knows only the windows it made";

	const TWeakPtr<FZEVWeftaEditor> Closed = OldWindow;
	CloseWindowTab(OldWindow.ToSharedRef());
	// Resetting drops the test's last strong reference, so the weak pointer can show the closed
	// window was destroyed.
	OldWindow.Reset();
	ASSERT_FALSE(Closed.IsValid()) << "the old window is gone and has told whoever listens";
	// GetWeftaEditor is compared through Pin, so the module still holds the new window after the
	// old one closed.
	EXPECT_EQ(EditorModule().GetWeftaEditor().Pin(), NewWindow) << "closing the old window left the new one alone";
}

// A menu shown before the module went away may still hold its command list: choosing the entry
// there must do nothing rather than run the destroyed module object.
TEST_F(WeftaWindowTest, AMenuShownBeforeTheModuleWentAwayNoLongerRunsIt)
{
	// The menu widget is generated before the unload and kept alive, standing in for a menu still
	// shown to the user.
	const TSharedRef<SWidget> StaleMenu = ShowMenu(TEXT("LevelEditor.MainMenu.Window"));
	const TArray<TSharedRef<SWidget>> Entries = FHeadlessUI::FindByText(StaleMenu, OpenCommandLabel);
	ASSERT_EQ(Entries.Num(), 1);
	// The command list and the command info are taken before the unload, while the module can
	// still hand them out.
	const TSharedPtr<FUICommandList> Commands = EditorModule().GetPluginCommands();
	const TSharedPtr<FUICommandInfo> OpenCommand = FZEVWeftaEditorButtonCommands::Get().OpenPluginWindow;

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ZEVWeftaEditor")));
	// The stale entry is clicked only if the action is already unmapped. A command still mapped is
	// reported below instead of being run.
	const bool bStillMapped = Commands->IsActionMapped(OpenCommand);
	if (!bStillMapped)
	{
		FHeadlessUI::Click(Entries[0]);
	}
	// Tabs are counted before the reload so that any window the reloaded module opens cannot be
	// counted.
	const int32 OpenedTabs = FGlobalTabmanager::Get()->GetLiveMajorTabs().Num();
	FModuleManager::Get().LoadModuleChecked(TEXT("ZEVWeftaEditor"));
	FEditorTestEngine::AdvanceClock(FEditorTestEngine::FixedDeltaTime);

	EXPECT_FALSE(bStillMapped) << "the command still runs the destroyed module object";
	EXPECT_EQ(OpenedTabs, 0);
}
