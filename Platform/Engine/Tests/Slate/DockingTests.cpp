// Copyright ZEV. All Rights Reserved.

#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/LayoutService.h"
#include "Framework/Docking/TabManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Converts an FString to UTF-8 so that gtest can print mismatches.
std::string Readable(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

// Makes a spawner whose tab uses Label both as its tab label and as its text content. Label is
// copied into an FString, so the delegate does not depend on the pointer's lifetime.
FOnSpawnTab SpawnLabelled(const TCHAR* Label, ETabRole Role = ETabRole::PanelTab)
{
	const FString Text(Label);
	return FOnSpawnTab::CreateLambda([Text, Role](const FSpawnTabArgs&) {
		return SNew(SDockTab).TabRole(Role).Label(
			FText::FromString(Text))[SNew(STextBlock).Text(FText::FromString(Text))];
	});
}

// "[A B] [C]": the open tabs of each stack of a restored area.
std::string DescribeStacks(const TSharedRef<SWidget>& Area)
{
	// Stacks come in the order FindByType returns them, and each stack lists its tab texts in
	// order. An area with no stacks gives an empty string.
	FString Result;
	for (const TSharedRef<SWidget>& Stack : FHeadlessUI::FindByType(Area, TEXT("SDockingTabStack")))
	{
		TArray<FString> Labels;
		for (const TSharedRef<SWidget>& Tab : FHeadlessUI::FindByType(Stack, TEXT("SDockTab")))
		{
			Labels.Add(Tab->GetReadableText());
		}
		// The first group opens with "[" and later ones with " [", so there is no leading space.
		// For example, two stacks give "[Viewport Stats] [Details]".
		Result += (Result.IsEmpty() ? TEXT("[") : TEXT(" [")) + FString::Join(Labels, TEXT(" ")) + TEXT("]");
	}
	return Readable(Result);
}

// A vertical primary area. The first part is a stack at 0.25 with its tab well hidden, Viewport
// open and in front, and Stats closed. The second is a horizontal splitter at 0.75 holding a stack
// with Details, instance 2. The layout name "Test_Layout_v1" is what the save/restore test keys
// on.
TSharedRef<FTabManager::FLayout> TwoStackLayout()
{
	return FTabManager::NewLayout(TEXT("Test_Layout_v1"))
		->AddArea(FTabManager::NewPrimaryArea()
					  ->SetOrientation(EOrientation::Orient_Vertical)
					  ->Split(FTabManager::NewStack()
								  ->SetSizeCoefficient(0.25f)
								  ->SetHideTabWell(true)
								  ->AddTab(TEXT("Viewport"), ETabState::OpenedTab)
								  ->AddTab(TEXT("Stats"), ETabState::ClosedTab)
								  ->SetForegroundTab(FTabId(TEXT("Viewport"))))
					  ->Split(FTabManager::NewSplitter()
								  ->SetOrientation(EOrientation::Orient_Horizontal)
								  ->SetSizeCoefficient(0.75f)
								  ->Split(FTabManager::NewStack()->AddTab(
									  FTabManager::FTab(FTabId(TEXT("Details"), 2), ETabState::OpenedTab)))));
}

class DockingTest : public ::testing::Test
{
protected:
	// Order matters: the application is created, the global tab manager is reset, and a major
	// owner tab is made. A tab manager is then created under that owner, and spawners are
	// registered for the three tab ids that TwoStackLayout uses.
	void SetUp() override
	{
		FSlateApplication::Create();
		FGlobalTabmanager::ResetForTests();
		Owner = SNew(SDockTab).TabRole(ETabRole::MajorTab);
		Manager = FGlobalTabmanager::Get()->NewTabManager(Owner.ToSharedRef());
		for (const TCHAR* Id : {TEXT("Viewport"), TEXT("Stats"), TEXT("Details")})
		{
			Manager->RegisterTabSpawner(Id, SpawnLabelled(Id));
		}
	}
	// The manager and owner are released before the global reset and shutdown, so no live tab
	// outlives the application.
	void TearDown() override
	{
		Manager.Reset();
		Owner.Reset();
		FGlobalTabmanager::ResetForTests();
		FSlateApplication::Shutdown();
	}

	TSharedPtr<SDockTab> Owner;
	TSharedPtr<FTabManager> Manager;
};
}

// Converting to text, reading it back and converting again must give identical text, and that text
// must be a single line.
TEST(TabLayout, RoundTripsThroughItsText)
{
	const FString Text = TwoStackLayout()->ToString();
	TSharedPtr<FTabManager::FLayout> Read = FTabManager::FLayout::NewFromString(Text);
	ASSERT_TRUE(Read.IsValid());
	EXPECT_EQ(Readable(Read->ToString()), Readable(Text));
	EXPECT_FALSE(Text.Contains(TEXT("\n"))) << "one line, as a configuration value";

	const TSharedPtr<FTabManager::FArea> Area = Read->GetPrimaryArea();
	ASSERT_TRUE(Area.IsValid());
	EXPECT_EQ(Area->GetOrientation(), EOrientation::Orient_Vertical);
	// Child nodes keep their Split order: the stack is at index 0 and the splitter at index 1.
	const TSharedPtr<FTabManager::FStack> First = Area->GetChildNodes()[0]->AsStack();
	ASSERT_TRUE(First.IsValid());
	EXPECT_TRUE(First->IsTabWellHidden());
	EXPECT_EQ(First->GetForegroundTab(), FName(TEXT("Viewport")));
	ASSERT_EQ(First->GetTabs().Num(), 2);
	EXPECT_EQ(First->GetTabs()[1].TabState, ETabState::ClosedTab);
	const TSharedPtr<FTabManager::FSplitter> Splitter = Area->GetChildNodes()[1]->AsSplitter();
	ASSERT_TRUE(Splitter.IsValid());
	EXPECT_FLOAT_EQ(Splitter->GetSizeCoefficient(), 0.75f);
	// The tab's instance number 2 survives the round trip as part of its FTabId.
	EXPECT_EQ(Splitter->GetChildNodes()[0]->AsStack()->GetTabs()[0].TabId, FTabId(TEXT("Details"), 2));
}

TEST(TabLayout, TextThatIsNoLayoutReadsAsNothing)
{
	// In order: empty text, text that is not JSON, a bare stack that is no layout, and a layout
	// whose area entry has type Stack. Each must read as an invalid pointer.
	for (const TCHAR* Text : {TEXT(""), TEXT("not json"), TEXT("{\"Type\":\"Stack\"}"),
			 TEXT("{\"Type\":\"Layout\",\"Name\":\"X\",\"Areas\":[{\"Type\":\"Stack\"}]}")})
	{
		// Labels any failure with the input text that caused it.
		SCOPED_TRACE(Readable(Text));
		EXPECT_FALSE(FTabManager::FLayout::NewFromString(Text).IsValid());
	}
}

TEST(LayoutSaveRestore, LoadsTheSavedLayoutOfTheDefaultsNameElseTheDefault)
{
	// GConfig is swapped for a temporary cache and restored at the end, so this test leaves no
	// saved layouts behind.
	FConfigCacheIni* const PreviousConfig = GConfig;
	GConfig = new FConfigCacheIni(EConfigCacheType::Temporary);
	const FString Ini(TEXT("LayoutTest.ini"));
	const TSharedRef<FTabManager::FLayout> Default = TwoStackLayout();

	// With nothing saved, the very Default object comes back, as pointer equality shows.
	EXPECT_EQ(FLayoutSaveRestore::LoadFromConfig(Ini, Default), Default) << "nothing saved";

	// An unreadable value under section "EditorLayouts" and the default's name also falls back to
	// Default.
	GConfig->SetString(TEXT("EditorLayouts"), TEXT("Test_Layout_v1"), TEXT("{broken"), Ini);
	EXPECT_EQ(FLayoutSaveRestore::LoadFromConfig(Ini, Default), Default) << "unreadable";

	const TSharedRef<FTabManager::FLayout> Other =
		FTabManager::NewLayout(TEXT("Other_Layout"))
			->AddArea(FTabManager::NewPrimaryArea()->Split(
				FTabManager::NewStack()->AddTab(TEXT("Stats"), ETabState::OpenedTab)));
	FLayoutSaveRestore::SaveToConfig(Ini, Other);
	// A layout saved under another name does not replace this one.
	EXPECT_EQ(FLayoutSaveRestore::LoadFromConfig(Ini, Default), Default) << "another name's layout is not this one";

	const TSharedRef<FTabManager::FLayout> Saved =
		FTabManager::NewLayout(TEXT("Test_Layout_v1"))
			->AddArea(FTabManager::NewPrimaryArea()->Split(
				FTabManager::NewStack()->AddTab(TEXT("Stats"), ETabState::OpenedTab)));
	FLayoutSaveRestore::SaveToConfig(Ini, Saved);
	const TSharedRef<FTabManager::FLayout> Loaded = FLayoutSaveRestore::LoadFromConfig(Ini, Default);
	// A layout saved under the default's name loads as a new object whose text matches Saved.
	EXPECT_NE(Loaded, Default);
	EXPECT_EQ(Readable(Loaded->ToString()), Readable(Saved->ToString()));

	delete GConfig;
	GConfig = PreviousConfig;
}

TEST_F(DockingTest, RestoringSpawnsTheOpenTabsIntoTheirStacks)
{
	// The returned widget is an SDockingArea holding the stacks of the layout's open tabs. Stats
	// is closed, so it is not spawned.
	TSharedPtr<SWidget> Area = Manager->RestoreFrom(TwoStackLayout(), nullptr);
	ASSERT_TRUE(Area.IsValid());
	EXPECT_EQ(Area->GetType(), FName(TEXT("SDockingArea")));
	EXPECT_EQ(DescribeStacks(Area.ToSharedRef()), "[Viewport] [Details]");
	// A spawned tab points back to the manager that restored it.
	EXPECT_EQ(Manager->FindExistingLiveTab(FTabId(TEXT("Details"), 2))->GetTabManagerPtr(), Manager);

	// A closed tab opens in the stack that lists it; an open one only comes to the front.
	TSharedPtr<SDockTab> Stats = Manager->TryInvokeTab(FTabId(TEXT("Stats")));
	ASSERT_TRUE(Stats.IsValid());
	// Invoking a tab that is already open returns the same tab rather than spawning a second one.
	EXPECT_EQ(Manager->TryInvokeTab(FTabId(TEXT("Stats"))), Stats);
	EXPECT_EQ(DescribeStacks(Area.ToSharedRef()), "[Viewport Stats] [Details]");
}

TEST_F(DockingTest, ALayoutWithoutPrimaryAreaRestoresToNothing)
{
	// A layout with no primary area restores to an invalid pointer.
	EXPECT_FALSE(Manager->RestoreFrom(FTabManager::NewLayout(TEXT("Empty")), nullptr).IsValid());
}

TEST_F(DockingTest, ASecondSpawnerForOneTabStops)
{
	// Registering a second spawner for an existing tab id stops with "registered already".
	EXPECT_DEATH(Manager->RegisterTabSpawner(TEXT("Viewport"), SpawnLabelled(TEXT("Again"))), "registered already");
}

TEST_F(DockingTest, ClosingATabAsksFirstAndThePersistedLayoutShowsItClosed)
{
	Manager->RestoreFrom(TwoStackLayout(), nullptr);
	TSharedRef<SDockTab> Viewport = Manager->FindExistingLiveTab(FTabId(TEXT("Viewport"))).ToSharedRef();
	bool bMayClose = false;
	int32 ClosedCalls = 0;
	// The can-close delegate vetoes closing. The closed callback counts how often a close actually
	// completes.
	Viewport->SetCanCloseTab(SDockTab::FCanCloseTab::CreateLambda([&bMayClose] {
		return bMayClose;
	}));
	Viewport->SetOnTabClosed(SDockTab::FOnTabClosedCallback::CreateLambda([&ClosedCalls](TSharedRef<SDockTab>) {
		++ClosedCalls;
	}));

	// While vetoed, RequestCloseTab returns false, the callback is not called and the tab stays
	// live.
	EXPECT_FALSE(Viewport->RequestCloseTab());
	EXPECT_EQ(ClosedCalls, 0);
	EXPECT_TRUE(Manager->FindExistingLiveTab(FTabId(TEXT("Viewport"))).IsValid());

	bMayClose = true;
	EXPECT_TRUE(Viewport->RequestCloseTab());
	EXPECT_EQ(ClosedCalls, 1);
	EXPECT_FALSE(Manager->FindExistingLiveTab(FTabId(TEXT("Viewport"))).IsValid());
	// In the persisted first stack, Viewport is now closed and Stats was never opened, so both
	// tabs are closed.
	const TArray<FTabManager::FTab>& Tabs =
		Manager->PersistLayout()->GetPrimaryArea()->GetChildNodes()[0]->AsStack()->GetTabs();
	EXPECT_EQ(Tabs[0].TabState, ETabState::ClosedTab);
	EXPECT_EQ(Tabs[1].TabState, ETabState::ClosedTab);
}

TEST_F(DockingTest, ClosingTheOwnerTabPersistsItsManagersLayout)
{
	Manager->RestoreFrom(TwoStackLayout(), nullptr);
	TSharedPtr<FTabManager::FLayout> Persisted;
	Manager->SetOnPersistLayout(
		FTabManager::FOnPersistLayout::CreateLambda([&Persisted](const TSharedRef<FTabManager::FLayout>& Layout) {
			Persisted = Layout;
		}));
	// Inserting a document into the global manager under Owner is expected to make Owner count as
	// a live major tab. After Owner closes, no live major tabs remain.
	FGlobalTabmanager::Get()->InsertNewDocumentTab(
		TEXT("Placeholder"), FGlobalTabmanager::FRequireClosedTab(), Owner.ToSharedRef());

	ASSERT_TRUE(Owner->RequestCloseTab());
	ASSERT_TRUE(Persisted.IsValid());
	// Closing the owner passes its manager's layout to the persist callback under the restored
	// layout's name.
	EXPECT_EQ(Persisted->GetLayoutName(), FName(TEXT("Test_Layout_v1")));
	EXPECT_EQ(FGlobalTabmanager::Get()->GetLiveMajorTabs().Num(), 0);
}

// Sought is the id passed to HasSiblingTab, bWildcard its second argument, and bExpected the
// expected answer.
struct FSiblingCase
{
	const char* Name;
	FTabId Sought;
	bool bWildcard;
	bool bExpected;
};

class SiblingTabTest : public DockingTest, public ::testing::WithParamInterface<FSiblingCase>
{
};

TEST_P(SiblingTabTest, MatchesTheInstanceNumberAsAsked)
{
	Manager->RegisterTabSpawner(TEXT("Document"), SpawnLabelled(TEXT("Document")));
	// One stack holds Viewport and Document instance 3. The checks ask from Viewport, whose only
	// sibling is that document.
	Manager->RestoreFrom(FTabManager::NewLayout(TEXT("Documents"))
							 ->AddArea(FTabManager::NewPrimaryArea()->Split(
								 FTabManager::NewStack()
									 ->AddTab(TEXT("Viewport"), ETabState::OpenedTab)
									 ->AddTab(FTabManager::FTab(FTabId(TEXT("Document"), 3), ETabState::OpenedTab)))),
		nullptr);
	TSharedRef<SDockTab> Viewport = Manager->FindExistingLiveTab(FTabId(TEXT("Viewport"))).ToSharedRef();
	EXPECT_EQ(Viewport->HasSiblingTab(GetParam().Sought, GetParam().bWildcard), GetParam().bExpected);
}

// Document without an instance matches instance 3 only as a wildcard. Instance 4 never matches,
// and a tab is not its own sibling.
INSTANTIATE_TEST_SUITE_P(Ids, SiblingTabTest,
	::testing::Values(FSiblingCase{"NoInstanceAsWildcard", FTabId(TEXT("Document")), true, true},
		FSiblingCase{"NoInstanceExactly", FTabId(TEXT("Document")), false, false},
		FSiblingCase{"SameInstance", FTabId(TEXT("Document"), 3), false, true},
		FSiblingCase{"OtherInstance", FTabId(TEXT("Document"), 4), true, false},
		FSiblingCase{"ItselfIsNoSibling", FTabId(TEXT("Viewport")), true, false}),
	[](const ::testing::TestParamInfo<FSiblingCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(DockingTest, DocumentTabsGoBesideThePlaceholderElseWhereTheSearchSays)
{
	FGlobalTabmanager& Global = *FGlobalTabmanager::Get();
	Global.RegisterNomadTabSpawner(TEXT("Docked"), SpawnLabelled(TEXT("Docked"), ETabRole::NomadTab));
	Global.RegisterNomadTabSpawner(TEXT("LevelEditor"), SpawnLabelled(TEXT("LevelEditor"), ETabRole::NomadTab));
	TSharedRef<SDockTab> Docked = Global.TryInvokeTab(FTabId(TEXT("Docked"))).ToSharedRef();
	TSharedRef<SDockTab> LevelEditor = Global.TryInvokeTab(FTabId(TEXT("LevelEditor"))).ToSharedRef();
	// Two nomad tabs invoked separately are not siblings.
	EXPECT_FALSE(LevelEditor->HasSiblingTab(FTabId(TEXT("Docked")))) << "each nomad tab has a window of its own";

	auto NewDocument = [] {
		return SNew(SDockTab).TabRole(ETabRole::MajorTab);
	};
	TSharedRef<SDockTab> AtPlaceholder = NewDocument();
	// With FRequireClosedTab naming "Docked", the document is expected to land beside the live tab
	// of that id.
	Global.InsertNewDocumentTab(TEXT("Docked"), FGlobalTabmanager::FRequireClosedTab(), AtPlaceholder);
	EXPECT_TRUE(AtPlaceholder->HasSiblingTab(FTabId(TEXT("Docked"))));

	TSharedRef<SDockTab> BesideLevelEditor = NewDocument();
	// FLiveTabSearch places the document beside the named live tab. The layout identifier is still
	// the first argument, "Elsewhere".
	Global.InsertNewDocumentTab(
		TEXT("Elsewhere"), FGlobalTabmanager::FLiveTabSearch(TEXT("LevelEditor")), BesideLevelEditor);
	EXPECT_TRUE(BesideLevelEditor->HasSiblingTab(FTabId(TEXT("LevelEditor"))));
	EXPECT_EQ(BesideLevelEditor->GetLayoutIdentifier(), FTabId(TEXT("Elsewhere")));

	TSharedRef<SDockTab> Alone = NewDocument();
	// An empty FLiveTabSearch finds no tab, so the document is a sibling of neither nomad tab.
	Global.InsertNewDocumentTab(TEXT("Elsewhere2"), FGlobalTabmanager::FLiveTabSearch(), Alone);
	EXPECT_FALSE(Alone->HasSiblingTab(FTabId(TEXT("Docked"))));
	EXPECT_FALSE(Alone->HasSiblingTab(FTabId(TEXT("LevelEditor"))));

	// The last active major or nomad tab: the one just opened, alone in its window.
	TSharedRef<SDockTab> BesideLast = NewDocument();
	Global.InsertNewDocumentTab(TEXT("Elsewhere3"), FGlobalTabmanager::FLastMajorOrNomadTab(NAME_None), BesideLast);
	EXPECT_TRUE(BesideLast->HasSiblingTab(FTabId(TEXT("Elsewhere2"))));
}
