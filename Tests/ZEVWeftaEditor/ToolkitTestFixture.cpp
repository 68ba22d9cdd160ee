// Copyright ZEV. All Rights Reserved.

#include "ToolkitTestFixture.h"

#include "Brushes/SlateNoResource.h"
#include "Editor.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "IDocumentation.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "UObject/Package.h"
#include "Toolkits/GlobalEditorCommonCommands.h"

// SetUp order matters. The project path is set before the config system reads it. The Slate
// application and styles come before the editor and commands, and the menus and tab manager are
// reset last.
void ToolkitTest::SetUp()
{
	// Points the project file at Test.uproject inside the temporary folder, so configuration
	// initializes for that project.
	FPaths::SetProjectFilePath(FString(UTF8_TO_TCHAR((Project.Path() / "Test.uproject").string().c_str())));
	FConfigCacheIni::InitializeConfigSystem();

	FSlateApplication::Create();
	// An application style named CoreStyle holding one brush, Brushes.Panel, that draws nothing.
	// TearDown unregisters it before shutting Slate down.
	ApplicationStyle = MakeShared<FSlateStyleSet>(TEXT("CoreStyle"));
	ApplicationStyle->Set(TEXT("Brushes.Panel"), new FSlateNoResource());
	FSlateStyleRegistry::RegisterSlateStyle(*ApplicationStyle);
	FZEVWeftaEditorStyle::Initialize();
	FGlobalEditorCommonCommands::Register();

	// Rooting the new editor engine keeps garbage collection from reclaiming it while it is
	// GEditor. TearDown unroots it.
	GEditor = NewObject<UEditorEngine>();
	GEditor->AddToRoot();

	// The main frame's menu bar, which every main menu of a major tab derives from. Its dynamic
	// section keeps the context each generation is given.
	UToolMenus::ResetForTests();
	// A "Help" entry is registered so menu-bar extensions hooked after "Help", as in
	// MenuExtendersOfTheSharedManagerReachTheMainMenu, have an anchor.
	UToolMenu* MainMenu =
		UToolMenus::Get()->RegisterMenu(TEXT("MainFrame.MainMenu"), NAME_None, EMultiBoxType::MenuBar);
	MainMenu->AddSection(TEXT("MainMenu"))
		.AddEntry(FToolMenuEntry::InitSubMenu(TEXT("Help"), FText::FromString(TEXT("Help")), FText::GetEmpty(),
			FNewToolMenuChoice(FNewToolMenuDelegate::CreateLambda([](UToolMenu*) {}))));
	// Runs on every generation of the main menu and overwrites MainMenuContext, which
	// LastMainMenuContext returns.
	MainMenu->AddDynamicSection(TEXT("KeepContext"), FNewToolMenuDelegate::CreateLambda([this](UToolMenu* Menu) {
		MainMenuContext = Menu->Context;
	}));
	UToolMenus::Get()->RegisterMenu(TEXT("MainFrame.MainMenu.Help"))->AddSection(TEXT("Learn"));
	IDocumentation::Get()->ClearOpenedPages();
	// The global tab manager starts each test with no live tabs from earlier tests.
	FGlobalTabmanager::ResetForTests();
}

// Undoes SetUp from the tab manager and menus back to the Slate application, clearing
// MainMenuContext along the way.
void ToolkitTest::TearDown()
{
	FGlobalTabmanager::ResetForTests();
	UToolMenus::ResetForTests();
	MainMenuContext = FToolMenuContext();
	GEditor->RemoveFromRoot();
	GEditor = nullptr;
	FGlobalEditorCommonCommands::Unregister();
	FZEVWeftaEditorStyle::Shutdown();
	FSlateStyleRegistry::UnRegisterSlateStyle(*ApplicationStyle);
	ApplicationStyle.Reset();
	FSlateApplication::Shutdown();
	// Deleting GConfig and nulling it lets the next SetUp initialize the config system from
	// scratch.
	delete GConfig;
	GConfig = nullptr;
}

TSharedRef<FTestEditorToolkit> ToolkitTest::OpenToolkit(const TSharedRef<FTabManager::FLayout>& Layout)
{
	TSharedRef<FTestEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
	Toolkit->Open(Layout);
	return Toolkit;
}

std::string ToolkitTest::Readable(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

// Each SDockingTabStack under Root becomes "[" plus its tab labels joined by spaces plus "]", and
// stacks are separated by one space. An empty stack gives "[]", as in "[]
// [ZEVTestEditor_Details]". Stacks and tabs follow FHeadlessUI::FindByType's order.
std::string ToolkitTest::DescribeTabs(const TSharedRef<SWidget>& Root)
{
	FString Result;
	for (const TSharedRef<SWidget>& Stack : FHeadlessUI::FindByType(Root, TEXT("SDockingTabStack")))
	{
		TArray<FString> Labels;
		for (const TSharedRef<SWidget>& Tab : FHeadlessUI::FindByType(Stack, TEXT("SDockTab")))
		{
			Labels.Add(Tab->GetReadableText());
		}
		Result += (Result.IsEmpty() ? TEXT("[") : TEXT(" [")) + FString::Join(Labels, TEXT(" ")) + TEXT("]");
	}
	return Readable(Result);
}
