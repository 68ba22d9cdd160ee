// Copyright ZEV. All Rights Reserved.

#include "Containers/Ticker.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputBindingManager.h"
#include "ToolMenus.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SWidget.h"

#include <gtest/gtest.h>

namespace
{
class ToolMenusTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The menus are reset on both sides of each test, so menus and callbacks registered in one
		// test never reach the next.
		UToolMenus::ResetForTests();
		FSlateApplication::Create();
	}
	void TearDown() override
	{
		FSlateApplication::Shutdown();
		UToolMenus::ResetForTests();
	}

	// The name doubles as the label. The insert position is set afterwards because InitMenuEntry
	// takes none.
	static FToolMenuEntry Entry(const TCHAR* Name, FToolMenuInsert Position = FToolMenuInsert())
	{
		FToolMenuEntry Result =
			FToolMenuEntry::InitMenuEntry(Name, FText::FromString(Name), FText::GetEmpty(), FSlateIcon(), FUIAction());
		Result.InsertPosition = Position;
		return Result;
	}

	// "Section: Entry Entry | Section: ..." of a generated menu.
	static FString Describe(const UToolMenu* Menu)
	{
		FString Result;
		for (const FToolMenuSection& Section : Menu->GetSections())
		{
			// " | " goes only between sections. A section without entries ends in a bare colon, as
			// in "Top: | Learn: Docs".
			Result += (Result.IsEmpty() ? TEXT("") : TEXT(" | ")) + Section.Name.ToString() + TEXT(":");
			for (const FToolMenuEntry& Block : Section.Blocks)
			{
				Result += TEXT(" ") + Block.Name.ToString();
			}
		}
		return Result;
	}
};
}

TEST_F(ToolMenusTest, ParentContentComesFirstAndExtensionsMadeBeforeRegistrationStay)
{
	UToolMenus* Menus = UToolMenus::Get();
	// Extending a menu before it exists keeps the extension but does not register the menu.
	Menus->ExtendMenu(TEXT("Editor.Child"))->FindOrAddSection(TEXT("Window")).AddEntry(Entry(TEXT("Wefta")));
	EXPECT_FALSE(Menus->IsMenuRegistered(TEXT("Editor.Child")));

	Menus->RegisterMenu(TEXT("Editor.Base"))->AddSection(TEXT("Window")).AddEntry(Entry(TEXT("Layouts")));
	UToolMenu* Child = Menus->RegisterMenu(TEXT("Editor.Child"), TEXT("Editor.Base"));
	Child->AddSection(TEXT("Help")).AddEntry(Entry(TEXT("About")));
	EXPECT_TRUE(Menus->IsMenuRegistered(TEXT("Editor.Child")));
	// Registering the name again with these arguments returns the same menu object, so the Help
	// section added to it stays.
	EXPECT_EQ(Menus->RegisterMenu(TEXT("Editor.Child"), NAME_None, EMultiBoxType::Menu, false), Child);

	// The parent's Window section comes first with Layouts. The extension's Wefta joins that
	// same-named section, and the child's Help section follows.
	EXPECT_EQ(Describe(Menus->GenerateMenu(TEXT("Editor.Child"), FToolMenuContext())),
		TEXT("Window: Layouts Wefta | Help: About"));
}

TEST_F(ToolMenusTest, InsertPositionsOrderSectionsAndEntries)
{
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("Editor.Help"));
	Menu->AddSection(TEXT("Learn")).AddEntry(Entry(TEXT("Docs")));
	Menu->AddSection(TEXT("Tail")).AddEntry(Entry(TEXT("Last")));
	Menu->AddSection(
		TEXT("AfterLearn"), TAttribute<FText>(), FToolMenuInsert(TEXT("Learn"), EToolMenuInsertType::After));
	// First relative to Learn puts Top at the very start of the menu. AfterLearn goes right after
	// Learn, ahead of Tail.
	Menu->AddSection(TEXT("Top"), TAttribute<FText>(), FToolMenuInsert(TEXT("Learn"), EToolMenuInsertType::First));
	FToolMenuSection& Learn = *Menu->FindSection(TEXT("Learn"));
	Learn.AddEntry(Entry(TEXT("BeforeDocs"), FToolMenuInsert(TEXT("Docs"), EToolMenuInsertType::Before)));
	// The target "Missing" does not exist, so Orphan ends up at the end of Learn, after Docs.
	Learn.AddEntry(Entry(TEXT("Orphan"), FToolMenuInsert(TEXT("Missing"), EToolMenuInsertType::After)));

	EXPECT_EQ(Describe(UToolMenus::Get()->GenerateMenu(TEXT("Editor.Help"), FToolMenuContext())),
		TEXT("Top: | Learn: BeforeDocs Docs Orphan | AfterLearn: | Tail: Last"));
}

TEST_F(ToolMenusTest, DynamicSectionsRunAtEachGenerationWithTheMenusContext)
{
	int32 Runs = 0;
	UPackage* SeenContext = nullptr;
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("Editor.Dynamic"));
	Menu->AddSection(TEXT("Learn")).AddEntry(Entry(TEXT("Docs")));
	// The dynamic section runs on each generated copy of the menu. Its First position puts
	// Resources ahead of Learn.
	Menu->AddDynamicSection(NAME_None, FNewToolMenuDelegate::CreateLambda([&Runs, &SeenContext](UToolMenu* Generated) {
		++Runs;
		SeenContext = Generated->FindContext<UPackage>();
		Generated
			->AddSection(TEXT("Resources"), FText::FromString(TEXT("Resources")),
				FToolMenuInsert(TEXT("Learn"), EToolMenuInsertType::First))
			.AddEntry(Entry(TEXT("Forum")));
	}));

	// The package given to the context is what FindContext<UPackage> returns inside the lambda. An
	// empty context yields null, as the second generation shows.
	FToolMenuContext Context(GetTransientPackage());
	UToolMenu* Generated = UToolMenus::Get()->GenerateMenu(TEXT("Editor.Dynamic"), Context);
	EXPECT_EQ(Describe(Generated), TEXT("Resources: Forum | Learn: Docs"));
	EXPECT_EQ(SeenContext, GetTransientPackage());
	UToolMenus::Get()->GenerateMenu(TEXT("Editor.Dynamic"), FToolMenuContext());
	EXPECT_EQ(Runs, 2);
	EXPECT_EQ(SeenContext, nullptr);
	// Sections added by the lambda go only to the generated menus. The registered menu keeps Learn
	// and the dynamic section under the name None.
	EXPECT_EQ(Describe(Menu), TEXT("Learn: Docs | None:")) << "the registered menu keeps only the dynamic section";
}

TEST_F(ToolMenusTest, UnregisteringAnOwnerTakesOutWhatItAdded)
{
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("Editor.Owned"));
	Menu->AddSection(TEXT("Window")).AddEntry(Entry(TEXT("Layouts")));
	int32 ModuleObject = 0;
	{
		// While OwnerScoped lives, everything added is recorded under the address of ModuleObject.
		// That address only serves as an owner key.
		FToolMenuOwnerScoped OwnerScoped(&ModuleObject);
		Menu->FindOrAddSection(TEXT("Window")).AddEntry(Entry(TEXT("Wefta")));
		Menu->AddSection(TEXT("PluginTools")).AddEntry(Entry(TEXT("Open")));
	}
	EXPECT_EQ(Describe(Menu), TEXT("Window: Layouts Wefta | PluginTools: Open"));
	// Unregistering the owner removes the Wefta entry and the whole PluginTools section. Layouts,
	// added before the scope, stays.
	UToolMenus::UnregisterOwner(&ModuleObject);
	EXPECT_EQ(Describe(Menu), TEXT("Window: Layouts"));
}

TEST_F(ToolMenusTest, StartupCallbacksWaitForTheTickerThenRunAtOnce)
{
	TArray<int32> Order;
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateLambda([&Order]() {
		Order.Add(1);
	}));
	const FDelegateHandle Dropped =
		UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateLambda([&Order]() {
			Order.Add(99);
		}));
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateLambda([&Order]() {
		Order.Add(2);
	}));
	// A callback dropped by its handle before the tick never runs.
	UToolMenus::UnRegisterStartupCallback(Dropped);
	EXPECT_TRUE(Order.IsEmpty()) << "the tool menus are not ready before the ticker ran";

	// The first tick marks the menus ready and runs the waiting callbacks in the order they were
	// registered.
	FTSTicker::GetCoreTicker().Tick(0.0f);
	ASSERT_EQ(Order.Num(), 2);
	EXPECT_EQ(Order[0], 1);
	EXPECT_EQ(Order[1], 2);
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateLambda([&Order]() {
		Order.Add(3);
	}));
	EXPECT_EQ(Order.Num(), 3) << "once ready, a callback runs at once";
}

TEST_F(ToolMenusTest, GeneratedToolbarRunsCommandsThroughTheEntrysCommandListAndAppliesExtenders)
{
	TSharedRef<FBindingContext> BindingContext =
		MakeShared<FBindingContext>(TEXT("ToolMenusTest"), FText::GetEmpty(), NAME_None, NAME_None);
	FInputBindingManager::Get().AddContext(BindingContext);
	TSharedPtr<FUICommandInfo> Open;
	// The command gives the button its label and tooltip. It has an empty chord, so no key is
	// bound.
	FUICommandInfo::MakeCommandInfo(BindingContext, Open, TEXT("Open"), FText::FromString(TEXT("Open Wefta")),
		FText::FromString(TEXT("Opens the window")), FSlateIcon(), EUserInterfaceActionType::Button, FInputChord());
	int32 Opened = 0;
	TSharedRef<FUICommandList> PluginCommands = MakeShared<FUICommandList>();
	PluginCommands->MapAction(Open, FExecuteAction::CreateLambda([&Opened]() {
		++Opened;
	}));

	UToolMenus::Get()->RegisterMenu(TEXT("Editor.ToolBar"), NAME_None, EMultiBoxType::SlimHorizontalToolBar);
	FToolMenuSection& Section =
		UToolMenus::Get()->ExtendMenu(TEXT("Editor.ToolBar"))->FindOrAddSection(TEXT("PluginTools"));
	// The entry carries its own command list, so the click runs Open through PluginCommands.
	Section.AddEntry(FToolMenuEntry::InitToolBarButton(Open)).SetCommandList(PluginCommands);
	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	// The extension hooks the "PluginTools" section name and adds "Extra" after it. It applies
	// only because the extender comes in the generation context.
	Extender->AddToolBarExtension(TEXT("PluginTools"), EExtensionHook::After, nullptr,
		FToolBarExtensionDelegate::CreateLambda([](FToolBarBuilder& Builder) {
			Builder.AddToolBarButton(FUIAction(), TEXT("Extra"), FText::FromString(TEXT("Extra")));
		}));

	TSharedRef<SWidget> Toolbar =
		UToolMenus::Get()->GenerateWidget(TEXT("Editor.ToolBar"), FToolMenuContext(nullptr, Extender));
	EXPECT_TRUE(FHeadlessUI::Click(FHeadlessUI::FindOneByText(Toolbar, TEXT("Open Wefta"))));
	EXPECT_EQ(Opened, 1);
	EXPECT_EQ(FHeadlessUI::FindOneByTag(Toolbar, TEXT("Open"))->GetToolTipText().ToString(), TEXT("Opens the window"));
	EXPECT_EQ(FHeadlessUI::FindByText(Toolbar, TEXT("Extra")).Num(), 1)
		<< "the context's extender applies at the section";
	FInputBindingManager::Get().RemoveContextByName(TEXT("ToolMenusTest"));
}

TEST_F(ToolMenusTest, GeneratingAnUnregisteredMenuStops)
{
	// ExtendMenu alone does not register, so generating stops with the message checked below.
	UToolMenus::Get()->ExtendMenu(TEXT("Editor.Unregistered"));
	EXPECT_DEATH(
		UToolMenus::Get()->GenerateMenu(TEXT("Editor.Unregistered"), FToolMenuContext()), "before it was registered");
}
