// Copyright ZEV. All Rights Reserved.

#include "WeftaWindowTestFixture.h"

#include "Brushes/SlateNoResource.h"
#include "Dialogs/Dialogs.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "EditorTestEngine.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "FakeDesignApplication.h"
#include "Framework/Commands/GenericCommands.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/ModalResponder.h"
#include "Modules/ModuleManager.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Toolkits/GlobalEditorCommonCommands.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"
#include "ZEVWeftaClientComponent.h"

namespace ZEVWeftaEditorTests
{
// Readies the editor before any window opens: the application style, the command lists, a fresh
// global tab manager, the menus and a modal responder; TearDown undoes these in reverse order.
void WeftaWindowTest::SetUp()
{
	// The application style holds a single entry, an empty brush under "Brushes.Panel".
	ApplicationStyle = MakeShared<FSlateStyleSet>(TEXT("CoreStyle"));
	ApplicationStyle->Set(TEXT("Brushes.Panel"), new FSlateNoResource());
	FSlateStyleRegistry::RegisterSlateStyle(*ApplicationStyle);
	FGlobalEditorCommonCommands::Register();
	FGenericCommands::Register();
	// Drops any tabs left behind by an earlier test in the same process.
	FGlobalTabmanager::ResetForTests();

	UToolMenus* ToolMenus = UToolMenus::Get();
	// Tool menus outlive a single test, so the main menu is registered only by the first test that
	// needs it.
	if (!ToolMenus->IsMenuRegistered(TEXT("MainFrame.MainMenu")))
	{
		ToolMenus->RegisterMenu(TEXT("MainFrame.MainMenu"), NAME_None, EMultiBoxType::MenuBar)
			->AddSection(TEXT("MainMenu"));
	}
	// The level editor module must be loaded before its menus are registered.
	FModuleManager::Get().LoadModuleChecked(TEXT("LevelEditor"));
	FLevelEditorModule::RegisterMenus();
	// The tool menus run the editor module's menu registration once the engine has ticked.
	FEditorTestEngine::AdvanceClock(FEditorTestEngine::FixedDeltaTime);

	FModalResponder::Reset();
	// Every dialog is answered Ok, and the responder keeps a record of each request for
	// TakeDialogs.
	FModalResponder::Set([](const FModalRequest&) {
		FModalAnswer Answer;
		Answer.ReturnType = EAppReturnType::Ok;
		return Answer;
	});
}

void WeftaWindowTest::TearDown()
{
	// Closes a window left open through its tab, the way a user would, and then checks that the
	// module forgets it.
	if (const TSharedPtr<FZEVWeftaEditor> Window = OpenWindow())
	{
		CloseWindowTab(Window.ToSharedRef());
	}
	EXPECT_FALSE(EditorModule().IsWeftaEditorOpen()) << "the window outlived its tab";
	// The design application is destroyed while the tab manager and command lists still exist.
	DesignApplication.reset();
	FGlobalTabmanager::ResetForTests();
	FModalResponder::Reset();
	// Clears suppressed-warning choices and the saved window layout, so that the next test sees
	// its dialogs again and the default layout.
	GConfig->EmptySection(FSuppressableWarningDialog::SettingsSection, GEditorPerProjectIni);
	GConfig->RemoveKey(TEXT("EditorLayouts"), *FZEVWeftaEditor::LayoutName.ToString(), GEditorLayoutIni);
	FGenericCommands::Unregister();
	FGlobalEditorCommonCommands::Unregister();
	FSlateStyleRegistry::UnRegisterSlateStyle(*ApplicationStyle);
	ApplicationStyle.Reset();
}

FZEVWeftaEditorModule& WeftaWindowTest::EditorModule()
{
	return FModuleManager::GetModuleChecked<FZEVWeftaEditorModule>(TEXT("ZEVWeftaEditor"));
}

TSharedPtr<FZEVWeftaEditor> WeftaWindowTest::OpenWindow()
{
	return EditorModule().GetWeftaEditor().Pin();
}

TSharedRef<FZEVWeftaEditor> WeftaWindowTest::ChooseOpenCommand()
{
	return EditorModule().GetOrCreateWeftaEditor();
}

void WeftaWindowTest::CloseWindowTab(const TSharedRef<FZEVWeftaEditor>& Window)
{
	// ASSERT_TRUE returns from this void function early when there is no owner tab;
	// RequestCloseTab returns true when the tab agrees to close.
	const TSharedPtr<SDockTab> MajorTab = Window->GetTabManager()->GetOwnerTab();
	ASSERT_TRUE(MajorTab.IsValid());
	EXPECT_TRUE(MajorTab->RequestCloseTab());
}

FFakeDesignApplication& WeftaWindowTest::ConnectDesignApplication(const TSharedRef<FZEVWeftaEditor>& Window)
{
	bool bConnected = false;
	// The handler is added before the fake design application starts, so the change of connection
	// state cannot be missed.
	const FDelegateHandle Handle =
		Window->GetClientComponent()->OnConnectionStateChanged.AddLambda([&bConnected](bool bNowConnected) {
			bConnected = bNowConnected;
		});
	DesignApplication = std::make_unique<FFakeDesignApplication>(TCHAR_TO_UTF8(*FZEVWeftaEditor::WeftaTopic));
	const bool bReady = FEditorTestEngine::PumpUntil([&] {
		// Waits for both ends: the window reports itself connected and the fake server can send
		// data.
		return bConnected && DesignApplication->Server.IsDataSendable();
	});
	// The lambda refers to a local variable, so it must be removed before this function returns.
	Window->GetClientComponent()->OnConnectionStateChanged.Remove(Handle);
	EXPECT_TRUE(bReady) << "the window's link never reached the design application";
	// Returned even when the link never came up, in which case the EXPECT above has already marked
	// the test failed.
	return *DesignApplication;
}

std::string WeftaWindowTest::TakeDialogs()
{
	std::string Lines;
	for (const FModalRequest& Request : FModalResponder::GetHistory())
	{
		// Each request becomes one "Kind|Title|Message" line; the history is cleared afterwards,
		// so the next call returns only later dialogs.
		Lines += Readable(Request.Kind.ToString() + TEXT("|") + Request.Title + TEXT("|") + Request.Message) + "\n";
	}
	FModalResponder::ClearHistory();
	return Lines;
}

std::string WeftaWindowTest::DescribeTabs(const TSharedRef<FZEVWeftaEditor>& Window)
{
	FString Result;
	// Two stacks holding tabs A, B and C become "[A B] [C]"; a tab with an empty label reads
	// "(unlabelled)".
	const TSharedRef<SWidget> Root = Window->GetTabManager()->GetOwnerTab()->GetContent();
	for (const TSharedRef<SWidget>& Stack : FHeadlessUI::FindByType(Root, TEXT("SDockingTabStack")))
	{
		TArray<FString> Labels;
		for (const TSharedRef<SWidget>& Tab : FHeadlessUI::FindByType(Stack, TEXT("SDockTab")))
		{
			const FString Label = StaticCastSharedRef<SDockTab>(Tab)->GetTabLabel().ToString();
			Labels.Add(Label.IsEmpty() ? TEXT("(unlabelled)") : Label);
		}
		// Only the first stack gets no leading space.
		Result += (Result.IsEmpty() ? TEXT("[") : TEXT(" [")) + FString::Join(Labels, TEXT(" ")) + TEXT("]");
	}
	return Readable(Result);
}

const ZevWeftaSample::FSampleScene& SampleScene()
{
	// A function-local static is built on the first call and shared by every later test in the
	// process.
	static const ZevWeftaSample::FSampleScene Scene;
	return Scene;
}

std::string Progress()
{
	const FZEVWeftaProgressNotification* Current =
		UE::ZEVWeftaEditor::ProgressNotification::GetCurrentProgressNotification();
	if (!Current)
	{
		return "none";
	}
	// For example, a notification with 2 of 5 units of work done reads as its text followed by "
	// 2/5".
	return std::string(TCHAR_TO_UTF8(*Current->Text.ToString())) + " " + std::to_string(Current->CompletedWork) + "/" +
		std::to_string(Current->TotalWork);
}

namespace
{
TSharedPtr<SWidget> FindByToolTip(const TSharedRef<SWidget>& Root, const TCHAR* ToolTip)
{
	const TArray<TSharedRef<SWidget>> Found = FHeadlessUI::FindAll(Root, [ToolTip](const SWidget& Widget) {
		return Widget.GetToolTipText().ToString() == ToolTip;
	});
	// Returns null both when no widget has the tooltip and when several do.
	return Found.Num() == 1 ? TSharedPtr<SWidget>(Found[0]) : TSharedPtr<SWidget>();
}
}

std::string OpenToolbarMenu(const TSharedRef<FZEVWeftaEditor>& Window, const TCHAR* ToolTip)
{
	const TSharedPtr<SWidget> Combo = FindByToolTip(Window->GetTabManager()->GetOwnerTab()->GetContent(), ToolTip);
	// A missing button, or a click that does not open it, gives "no menu".
	if (!Combo || !FHeadlessUI::Click(Combo.ToSharedRef()))
	{
		return "no menu";
	}
	std::string Lines;
	// Every button and check box under the opened combo is one entry; its label is the last text
	// block inside it, or "?" if there is none.
	for (const TSharedRef<SWidget>& Entry : FHeadlessUI::FindAll(Combo.ToSharedRef(), [](const SWidget& Widget) {
			 return Widget.GetType() == TEXT("SButton") || Widget.GetType() == TEXT("SCheckBox");
		 }))
	{
		const TArray<TSharedRef<SWidget>> Labels = FHeadlessUI::FindByType(Entry, TEXT("STextBlock"));
		Lines += Labels.IsEmpty() ? std::string("?") : std::string(TCHAR_TO_UTF8(*Labels.Last()->GetReadableText()));
		ECheckBoxState State = ECheckBoxState::Undetermined;
		if (Entry->GetReadableCheckState(State) && State == ECheckBoxState::Checked)
		{
			Lines += " (checked)";
		}
		Lines += Entry->IsEnabled() ? "\n" : " (disabled)\n";
	}
	// The second click closes the menu again.
	FHeadlessUI::Click(Combo.ToSharedRef());
	return Lines;
}

void WeftaLinkedWindowTest::SetUp()
{
	// Runs the base SetUp first, so the styles, menus and responder are ready before the window
	// opens; Server points into the DesignApplication owned by the base.
	WeftaWindowTest::SetUp();
	Window = ChooseOpenCommand();
	Server = &ConnectDesignApplication(Window.ToSharedRef());
}

void WeftaLinkedWindowTest::TearDown()
{
	// Ends any progress notification and clears the pointers before the base TearDown closes the
	// window and destroys the design application.
	EndProgressNotification();
	Server = nullptr;
	Window.Reset();
	WeftaWindowTest::TearDown();
}

void WeftaLinkedWindowTest::RunCommand(const TSharedPtr<FUICommandInfo>& Command)
{
	// Fails the test when the window's command list cannot run the command.
	ASSERT_TRUE(Window->GetToolkitCommands()->TryExecuteAction(Command.ToSharedRef()));
}

std::vector<std::string> WeftaLinkedWindowTest::TakeRequests(size_t Count)
{
	// Count is a minimum: every request received so far is taken, which can be more than Count;
	// EXPECT rather than ASSERT lets whatever arrived still be returned.
	EXPECT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return Server->RequestCount() >= Count;
	})) << "requests so far: "
		<< Server->RequestCount();
	return Server->TakeRequests();
}

void WeftaLinkedWindowTest::SendSurfaceMesh(
	ZevWeftaCore::WeftaObjectType ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh)
{
	// The mesh goes to the window as object data for the given type, tagged as surface mesh data.
	ASSERT_TRUE(Server->Server.SendData(ZevWeftaCore::WeftaMessage::ObjectData,
		ZevWeftaCore::ObjectTypeInfo{ObjectType, ZevWeftaCore::WeftaDataType::SurfaceMeshData}, Mesh));
}

bool WeftaLinkedWindowTest::WaitForProgress(const std::string& Expected)
{
	// Pumps until the text from Progress() equals Expected exactly, for example "none" once the
	// notification ends.
	return FEditorTestEngine::PumpUntil([&] {
		return Progress() == Expected;
	});
}
}
