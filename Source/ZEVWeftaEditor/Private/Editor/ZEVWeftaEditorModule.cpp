// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditorModule.h"

#include "Editor/ZEVExtensibilityManager.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorButtonCommands.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Editor/ZEVWeftaToolbarExtensionHelper.h"
#include "Export/ZEVAnimationToolbarExtensionHelper.h"
#include "Framework/Commands/UICommandList.h"
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"

FZEVWeftaEditorModule::~FZEVWeftaEditorModule()
{
	// Menus made before the module went away may still hold the command list; its action must not
	// outlive the module object it runs.
	if (PluginCommands)
	{
		PluginCommands->UnmapAction(FZEVWeftaEditorButtonCommands::Get().OpenPluginWindow);
	}
}

void FZEVWeftaEditorModule::StartupModule()
{
	FModuleManager::Get().LoadModuleChecked(TEXT("AdvancedPreviewScene"));

	MenuExtensibilityManager = MakeShared<FZEVExtensibilityManager>();
	ToolBarExtensibilityManager = MakeShared<FZEVExtensibilityManager>();
	SecondaryToolBarExtensibilityManager = MakeShared<FZEVExtensibilityManager>();

	FModuleManager::Get().LoadModuleChecked(TEXT("PropertyEditor"));

	FZEVWeftaEditorStyle::Initialize();
	FZEVWeftaEditorStyle::ReloadTextures();

	FZEVWeftaEditorButtonCommands::Register();

	PluginCommands = MakeShared<FUICommandList>();
	PluginCommands->MapAction(FZEVWeftaEditorButtonCommands::Get().OpenPluginWindow,
		FExecuteAction::CreateRaw(this, &FZEVWeftaEditorModule::PluginButtonClicked), FCanExecuteAction());

	UToolMenus::RegisterStartupCallback(
		FSimpleMulticastDelegate::FDelegate::CreateRaw(this, &FZEVWeftaEditorModule::RegisterMenus));

	AnimationToolbarExtension = MakeShared<FZEVAnimationToolbarExtensionHelper>();
	AnimationToolbarExtension->SubscribeExtender();
}

void FZEVWeftaEditorModule::ShutdownModule()
{
	// The menu entries run this module object through PluginCommands: once the module object is
	// gone (the module may be reloaded) they must not be offered any more.
	UToolMenus::UnRegisterStartupCallback(this);
	UToolMenus::UnregisterOwner(this);

	if (AnimationToolbarExtension)
	{
		AnimationToolbarExtension->UnsubscribeExtender();
	}
	MenuExtensibilityManager.Reset();
	ToolBarExtensibilityManager.Reset();
	SecondaryToolBarExtensibilityManager.Reset();

	// An open window may outlive this module object (the module can be reloaded while it is open):
	// its closed event must not call back into a destroyed module. The weak pointer itself stays.
	if (const TSharedPtr<FZEVWeftaEditor> WeftaEditor = WeftaEditorPtr.Pin())
	{
		WeftaEditor->OnWeftaEditorClosed().RemoveAll(this);
	}
}

TWeakPtr<FZEVWeftaEditor> FZEVWeftaEditorModule::GetWeftaEditor()
{
	return IsWeftaEditorOpen() ? WeftaEditorPtr : TWeakPtr<FZEVWeftaEditor>();
}

bool FZEVWeftaEditorModule::IsWeftaEditorOpen() const
{
	return WeftaEditorPtr.IsValid();
}

TSharedRef<FZEVWeftaEditor> FZEVWeftaEditorModule::GetOrCreateWeftaEditor()
{
	if (const TSharedPtr<FZEVWeftaEditor> Existing = WeftaEditorPtr.Pin())
	{
		return Existing.ToSharedRef();
	}
	const TSharedRef<FZEVWeftaEditor> WeftaEditor = MakeShared<FZEVWeftaEditor>();
	WeftaEditorPtr = WeftaEditor;
	WeftaEditor->OnWeftaEditorClosed().AddRaw(this, &FZEVWeftaEditorModule::OnWeftaEditorClosed);
	WeftaEditor->InitWeftaEditor(TSharedPtr<IToolkitHost>());
	return WeftaEditor;
}

void FZEVWeftaEditorModule::PluginButtonClicked()
{
	if (IsWeftaEditorOpen())
	{
		WeftaEditorPtr.Pin()->FocusWindow(nullptr);
		return;
	}
	GetOrCreateWeftaEditor();
}

void FZEVWeftaEditorModule::OnWeftaEditorClosed()
{
	WeftaEditorPtr.Reset();
}

void FZEVWeftaEditorModule::RegisterMenus()
{
	FToolMenuOwnerScoped OwnerScoped(this);
	const TSharedPtr<FUICommandInfo>& OpenPluginWindow = FZEVWeftaEditorButtonCommands::Get().OpenPluginWindow;

	UToolMenu* WindowMenu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.MainMenu.Window"));
	FToolMenuSection& WindowSection = WindowMenu->FindOrAddSection(TEXT("WindowLayout"));
	WindowSection.AddMenuEntry(OpenPluginWindow).SetCommandList(PluginCommands);

	UToolMenu* ToolbarMenu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.LevelEditorToolBar"));
	FToolMenuSection& ToolbarSection = ToolbarMenu->FindOrAddSection(TEXT("PluginTools"));
	FToolMenuEntry& Entry = ToolbarSection.AddEntry(FToolMenuEntry::InitToolBarButton(OpenPluginWindow));
	Entry.SetCommandList(PluginCommands);
}

IMPLEMENT_MODULE(FZEVWeftaEditorModule, ZEVWeftaEditor)
