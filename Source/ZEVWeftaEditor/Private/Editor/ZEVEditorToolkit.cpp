// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkit.h"

#include "Editor/ZEVEditorToolkitHost.h"
#include "Editor/ZEVEditorToolkitMenuContext.h"
#include "Editor/ZEVExtensibilityManager.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "EditorModeManager.h"
#include "Engine/StaticMesh.h"
#include "Framework/Docking/LayoutExtender.h"
#include "Framework/Docking/LayoutService.h"
#include "IDocumentation.h"
#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"
#include "Settings/EditorStyleSettings.h"
#include "Styling/AppStyle.h"
#include "ToolMenus.h"
#include "Toolkits/GlobalEditorCommonCommands.h"
#include "Toolkits/ToolkitManager.h"
#include "UObject/Package.h"
#include "UnrealEdMisc.h"
#include "WidgetDrawerConfig.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"

#define LOCTEXT_NAMESPACE "ZEVEditorToolkit"

namespace
{
// Config section and key read by ChooseTabPlaceholder from the per-project editor ini; the stored
// value is a number where 0 means docked and any other value means standalone.
const TCHAR* const TabLocationSection = TEXT("ZEVEditorToolkitTabLocation");
const TCHAR* const TabLocationKey = TEXT("ZEVEditorToolkit");
// Placeholder tab ids passed to InsertNewDocumentTab. ChooseTabPlaceholder returns one of these
// two with every search preference.
const FName DockedToolkitTabId(TEXT("DockedToolkit"));
const FName StandaloneToolkitTabId(TEXT("StandaloneToolkit"));
// Tabs that the search preferences look for when the style setting asks for the main window or the
// content browser.
const FName LevelEditorTabId(TEXT("LevelEditor"));
const FName ContentBrowserTabId(TEXT("ContentBrowserTab1"));
}

// Parent of every per-toolkit toolbar that GetToolMenuToolbarName names; RegisterDefaultToolBar
// registers it once.
const FName FZEVEditorToolkit::DefaultAssetEditorToolBarName(TEXT("ZEVEditor.DefaultToolBar"));
// Shared by all toolkits and created on first use by the matching getter, so extenders added
// through one toolkit reach every toolkit initialised after that.
TSharedPtr<FZEVExtensibilityManager> FZEVEditorToolkit::SharedMenuExtensibilityManager;
TSharedPtr<FZEVExtensibilityManager> FZEVEditorToolkit::SharedToolBarExtensibilityManager;
// A one-shot handoff: SetPreviousWorldCentricToolkitHostForNewAssetEditor stores a host, and the
// next InitAssetEditor takes it and clears it.
TWeakPtr<IToolkitHost> FZEVEditorToolkit::PreviousWorldCentricToolkitHostForNewAssetEditor;

FZEVEditorToolkit::FZEVEditorToolkit()
{
	WorkspaceMenuCategory = FWorkspaceItem::NewGroup(LOCTEXT("WorkspaceMenu_BaseZEVEditor", "ZEV Editor"));
}

FZEVEditorToolkit::~FZEVEditorToolkit()
{
	// The mode tools may still reach the host through the toolkit; they go first.
	EditorModeManager.Reset();
}

void FZEVEditorToolkit::InitAssetEditor(const TSharedPtr<IToolkitHost>& InitToolkitHost, const FName AppIdentifier,
	const TSharedRef<FTabManager::FLayout>& StandaloneDefaultLayout, const bool bCreateDefaultStandaloneMenu,
	const bool bCreateDefaultToolbar, const bool bInIsToolbarFocusable, const bool bInUseSmallToolbarIcons)
{
	(void)InitToolkitHost;
	bIsToolbarFocusable = bInIsToolbarFocusable;
	bIsToolbarUsingSmallIcons = bInUseSmallToolbarIcons;

	// The handoff is copied into this toolkit and then reset, so only the first toolkit
	// initialised after the setter sees that host.
	PreviousWorldCentricToolkitHost = PreviousWorldCentricToolkitHostForNewAssetEditor;
	PreviousWorldCentricToolkitHostForNewAssetEditor.Reset();
	ToolkitMode = EToolkitMode::Standalone;

	checkf(AppIdentifier != NAME_None, TEXT("AppIdentifier != NAME_None"));

	FString DocLink = GetDocumentationLink();
	// The tooltip link gets a case-insensitive "Shared/" prefix: "Tools/Cloth" becomes
	// "Shared/Tools/Cloth", while "shared/Cloth" stays as it is.
	if (!DocLink.StartsWith(TEXT("Shared/"), ESearchCase::IgnoreCase))
	{
		DocLink = FString(TEXT("Shared/")) + DocLink;
	}

	// Label, suffix, colour and icon are bound to this toolkit's methods rather than copied, so
	// the tab reads them again each time it needs them.
	const TSharedRef<SDockTab> NewMajorTab = SNew(SDockTab)
												 .ContentPadding(0.0f)
												 .TabRole(ETabRole::MajorTab)
												 .ToolTip(IDocumentation::Get()->CreateToolTip(GetToolkitToolTipText(),
													 nullptr, DocLink, GetToolkitFName().ToString()))
												 .Label(this, &FZEVEditorToolkit::GetToolkitName)
												 .LabelSuffix(this, &FZEVEditorToolkit::GetTabSuffix)
												 .TabColorScale(this, &FZEVEditorToolkit::GetDefaultTabColor);
	NewMajorTab->SetTabIcon(TAttribute<const FSlateBrush*>::Create(
		TAttribute<const FSlateBrush*>::FGetter::CreateSP(this, &FZEVEditorToolkit::GetDefaultTabIcon)));

	TUniquePtr<FGlobalTabmanager::FSearchPreference> SearchPreference;
	// ChooseTabPlaceholder fills SearchPreference for every handled open-location setting before
	// it is dereferenced on the next line.
	const FName PlaceholderId = ChooseTabPlaceholder(SearchPreference);
	FGlobalTabmanager::Get()->InsertNewDocumentTab(PlaceholderId, *SearchPreference, NewMajorTab);
	// A new tab may have no parent window yet, so the window is only brought to the front when one
	// exists.
	if (TSharedPtr<SWindow> ParentWindow = NewMajorTab->GetParentWindow())
	{
		ParentWindow->BringToFront();
	}

	// The tab manager belongs to the new major tab. Its persist-layout callback writes the layout
	// to the layout ini when the editor allows it.
	TabManager = FGlobalTabmanager::Get()->NewTabManager(NewMajorTab);
	TabManager->SetOnPersistLayout(
		FTabManager::FOnPersistLayout::CreateRaw(this, &FZEVEditorToolkit::HandleTabManagerPersistLayout));
	TabManager->SetAllowWindowMenuBar(true);

	TSharedPtr<SZEVEditorToolkitHost> NewStandaloneHost;
	// The host receives the tab manager and the app identifier. Close requests from the host go
	// through OnRequestClose first and then OnClose.
	NewMajorTab->SetContent(SAssignNew(NewStandaloneHost, SZEVEditorToolkitHost, TabManager, AppIdentifier)
								.OnRequestClose(this, &FZEVEditorToolkit::OnRequestClose)
								.OnClose(this, &FZEVEditorToolkit::OnClose));
	// Both pointers are weak; the major tab's content holds the host. StandaloneHost must be set
	// before AddMenuExtender, which checks it.
	ToolkitHost = NewStandaloneHost;
	StandaloneHost = NewStandaloneHost;
	checkf(ToolkitHost.IsValid(), TEXT("ToolkitHost.IsValid()"));

	FToolkitManager::Get().RegisterNewToolkit(SharedThis(this));

	const FGlobalEditorCommonCommands& CommonCommands = FGlobalEditorCommonCommands::Get();
	ToolkitCommands->MapAction(CommonCommands.OpenDocumentation,
		FExecuteAction::CreateSP(this, &FZEVEditorToolkit::BrowseDocumentation_Execute));
	TSharedRef<FUICommandList> Commands = ToolkitCommands;
	FGlobalEditorCommonCommands::MapActions(Commands);

	UStaticMesh* Dummy = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("Dummy"), RF_Transient);
	const TArray<UObject*> ContextObjects{Dummy};

	// Menu extenders must be in the host before SetupInitialContent builds the main menu. They are
	// collected with a single transient static mesh as their only context object.
	AddMenuExtender(GetSharedMenuExtensibilityManager()->GetAllExtenders(ToolkitCommands, ContextObjects));
	// Returns the layout saved in the layout ini under StandaloneDefaultLayout's name, or
	// StandaloneDefaultLayout itself when nothing is saved.
	const TSharedRef<FTabManager::FLayout> LayoutToUse =
		FLayoutSaveRestore::LoadFromConfig(GEditorLayoutIni, StandaloneDefaultLayout);
	NewStandaloneHost->SetupInitialContent(LayoutToUse, NewMajorTab, bCreateDefaultStandaloneMenu);

	// Toolbar extenders are added before GenerateToolbar, because GenerateToolbar combines only
	// the extenders present when it runs.
	AddToolbarExtender(GetSharedToolBarExtensibilityManager()->GetAllExtenders(ToolkitCommands, ContextObjects));
	if (bCreateDefaultToolbar)
	{
		GenerateToolbar();
	}
	else
	{
		// The null widget marks the toolbar as turned off; RegenerateMenusAndToolbars then does
		// not build it again.
		Toolbar = SNullWidget::NullWidget;
	}
	NewStandaloneHost->SetToolbar(Toolbar);

	// A mode manager that already exists at this point is kept. Otherwise one is created here,
	// before it is given the host.
	if (!EditorModeManager.IsValid())
	{
		CreateEditorModeManager();
	}
	EditorModeManager->SetToolkitHost(ToolkitHost.Pin().ToSharedRef());

	PostInitAssetEditor();
}

// Maps the editor's asset-editor open-location setting to a placeholder tab and a search
// preference. The "LastDocked..." settings fall back to the named tab, or to none for a new
// window.
FName FZEVEditorToolkit::ChooseTabPlaceholder(
	TUniquePtr<FGlobalTabmanager::FSearchPreference>& OutSearchPreference) const
{
	switch (GetDefault<UEditorStyleSettings>()->AssetEditorOpenLocation)
	{
		case EAssetEditorOpenLocation::Default:
		{
			// A missing or unreadable entry means standalone.
			FString Entry;
			// For example, an entry of "0" docks the toolkit, while "1" or "7" opens it
			// standalone.
			const int32 RememberedLocation =
				GConfig->GetString(TabLocationSection, TabLocationKey, Entry, GEditorPerProjectIni) && Entry.IsNumeric()
				? FCString::Atoi(*Entry)
				: 1;
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FLiveTabSearch>();
			return RememberedLocation == 0 ? DockedToolkitTabId : StandaloneToolkitTabId;
		}
		case EAssetEditorOpenLocation::NewWindow:
			// With NewWindow the placeholder must be a closed tab, so the toolkit opens in a
			// window of its own.
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FRequireClosedTab>();
			return StandaloneToolkitTabId;
		case EAssetEditorOpenLocation::MainWindow:
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FLiveTabSearch>(LevelEditorTabId);
			return DockedToolkitTabId;
		case EAssetEditorOpenLocation::ContentBrowser:
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FLiveTabSearch>(ContentBrowserTabId);
			return DockedToolkitTabId;
		case EAssetEditorOpenLocation::LastDockedWindowOrNewWindow:
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FLastMajorOrNomadTab>(NAME_None);
			return StandaloneToolkitTabId;
		case EAssetEditorOpenLocation::LastDockedWindowOrMainWindow:
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FLastMajorOrNomadTab>(LevelEditorTabId);
			return StandaloneToolkitTabId;
		case EAssetEditorOpenLocation::LastDockedWindowOrContentBrowser:
			OutSearchPreference = MakeUnique<FGlobalTabmanager::FLastMajorOrNomadTab>(ContentBrowserTabId);
			return StandaloneToolkitTabId;
	}
	// Reached only by an enum value that no case handles; when checks are compiled out, the
	// toolkit opens standalone.
	checkf(false, TEXT("Unknown asset editor open location"));
	return StandaloneToolkitTabId;
}

FName FZEVEditorToolkit::GetEditorName() const
{
	return GetToolkitFName();
}

void FZEVEditorToolkit::FocusWindow(UObject* ObjectToFocusOn)
{
	(void)ObjectToFocusOn;
	BringToolkitToFront();
}

bool FZEVEditorToolkit::CloseWindow()
{
	// OnClose runs before the toolkit manager closes the toolkit, and neither runs when
	// OnRequestClose refuses.
	if (OnRequestClose())
	{
		OnClose();
		FToolkitManager::Get().CloseToolkit(AsShared());
	}
	return true;
}

void FZEVEditorToolkit::InvokeTab(const FTabId& TabId)
{
	checkf(TabManager.IsValid(), TEXT("InvokeTab before InitAssetEditor"));
	TabManager->TryInvokeTab(TabId);
}

double FZEVEditorToolkit::GetLastActivationTime()
{
	// Returns 0.0 before InitAssetEditor, or when the owner tab no longer exists.
	if (TabManager.IsValid())
	{
		if (TSharedPtr<SDockTab> OwnerTab = TabManager->GetOwnerTab())
		{
			return OwnerTab->GetLastActivationTime();
		}
	}
	return 0.0;
}

FName FZEVEditorToolkit::GetToolMenuToolbarName(FName& OutParentName) const
{
	OutParentName = DefaultAssetEditorToolBarName;
	// For a toolkit named Cloth this returns "AssetEditor.Cloth.ToolBar", with
	// DefaultAssetEditorToolBarName as its parent.
	return *(FString(TEXT("AssetEditor.")) + GetToolMenuAppName().ToString() + TEXT(".ToolBar"));
}

FName FZEVEditorToolkit::GetToolMenuToolbarName() const
{
	FName ParentName;
	return GetToolMenuToolbarName(ParentName);
}

FName FZEVEditorToolkit::GetToolMenuName() const
{
	return *(FString(TEXT("AssetEditor.")) + GetToolMenuAppName().ToString() + TEXT(".MainMenu"));
}

void FZEVEditorToolkit::BrowseDocumentation_Execute() const
{
	// The Documentation module is loaded before IDocumentation::Get is used.
	FModuleManager::Get().LoadModuleChecked(TEXT("Documentation"));
	IDocumentation::Get()->Open(
		GetDocumentationLink(), FDocumentationSourceInfo(TEXT("docs"), TEXT("editor"), TEXT("help_menu_asset")));
}

const FSlateBrush* FZEVEditorToolkit::GetDefaultTabIcon() const
{
	return FZEVWeftaEditorStyle::Get().GetBrush(TEXT("ZEVWeftaEditorButton.OpenPluginWindow"));
}

void FZEVEditorToolkit::RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	const TSharedRef<FWorkspaceItem> Root = InTabManager->GetLocalWorkspaceMenuRoot();
	const TArray<TSharedRef<FWorkspaceItem>>& Categories = Root->GetChildItems();
	// Subclasses register their tabs under the root's first child category, or under the root
	// itself when it has no children.
	AssetEditorTabsCategory = Categories.Num() > 0 ? Categories[0] : Root;
}

void FZEVEditorToolkit::UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager)
{
	InTabManager->ClearLocalWorkspaceMenuCategories();
}

FText FZEVEditorToolkit::GetToolkitName() const
{
	return FText::FromString(TEXT("ZEVEditorToolkit"));
}

FText FZEVEditorToolkit::GetToolkitToolTipText() const
{
	return FText::FromString(TEXT("ZEVEditorToolkit"));
}

FEditorModeTools& FZEVEditorToolkit::GetEditorModeManager() const
{
	checkf(EditorModeManager.IsValid(), TEXT("EditorModeManager.IsValid()"));
	return *EditorModeManager;
}

void FZEVEditorToolkit::CreateEditorModeManager()
{
	EditorModeManager = MakeShared<FEditorModeTools>();
}

void FZEVEditorToolkit::RegenerateMenusAndToolbars()
{
	// The extra widgets are emptied before the toolbar is rebuilt. Widgets added in
	// PostRegenerateMenusAndToolbars therefore appear only at a later GenerateToolbar.
	RemoveAllToolbarWidgets();
	TSharedPtr<SZEVEditorToolkitHost> Host = StandaloneHost.Pin();
	checkf(Host.IsValid(), TEXT("RegenerateMenusAndToolbars before InitAssetEditor"));
	Host->GenerateMenus(false);
	// The toolbar is rebuilt when it has never been built or is a real toolbar; the null widget
	// left by InitAssetEditor keeps it off.
	if (!Toolbar.IsValid() || Toolbar != SNullWidget::NullWidget)
	{
		GenerateToolbar();
	}
	PostRegenerateMenusAndToolbars();
	Host->SetToolbar(Toolbar);
}

void FZEVEditorToolkit::RegisterDefaultToolBar()
{
	UToolMenus* ToolMenus = UToolMenus::Get();
	// Registering only when absent makes repeated calls, one per GenerateToolbar, do nothing.
	if (!ToolMenus->IsMenuRegistered(DefaultAssetEditorToolBarName))
	{
		UToolMenu* ToolbarMenu =
			ToolMenus->RegisterMenu(DefaultAssetEditorToolBarName, NAME_None, EMultiBoxType::SlimHorizontalToolBar);
		ToolbarMenu->AddSection(TEXT("ZEVEditor"), FText::GetEmpty(), FToolMenuInsert());
	}
}

void FZEVEditorToolkit::GenerateToolbar()
{
	const TSharedPtr<FExtender> Extender = FExtender::Combine(ToolbarExtenders);

	RegisterDefaultToolBar();

	FName ParentToolbarName;
	const FName ToolBarName = GetToolMenuToolbarName(ParentToolbarName);
	UToolMenus* ToolMenus = UToolMenus::Get();
	UToolMenu* FoundMenu = ToolMenus->FindMenu(ToolBarName);
	// FindMenu can return a menu that exists but is not registered, for example when it was
	// extended before registration; such a menu is registered here as well.
	if (!FoundMenu || !FoundMenu->IsRegistered())
	{
		FoundMenu = ToolMenus->RegisterMenu(ToolBarName, ParentToolbarName, EMultiBoxType::SlimHorizontalToolBar);
	}

	FToolMenuContext MenuContext(GetToolkitCommands(), Extender);
	// The context object is outered to the menu and holds the toolkit, so menu entries can reach
	// the toolkit through the menu context.
	UZEVEditorToolkitMenuContext* ToolkitMenuContext = NewObject<UZEVEditorToolkitMenuContext>(FoundMenu);
	ToolkitMenuContext->Toolkit = SharedThis(this);
	MenuContext.AddObject(ToolkitMenuContext);
	// Subclasses add their own context objects here, before the menu is generated.
	InitToolMenuContext(MenuContext);

	UToolMenu* GeneratedToolbar = ToolMenus->GenerateMenu(ToolBarName, MenuContext);
	GeneratedToolbar->bToolBarIsFocusable = bIsToolbarFocusable;
	GeneratedToolbar->bToolBarForceSmallIcons = bIsToolbarUsingSmallIcons;
	const TSharedRef<SWidget> ToolBarWidget = ToolMenus->GenerateWidget(GeneratedToolbar);

	TSharedRef<SWidget> MiscWidgets = SNullWidget::NullWidget;
	// The right-hand slot stays empty unless AddToolbarWidget was called since the last
	// RemoveAllToolbarWidgets.
	if (ToolbarWidgets.Num() > 0)
	{
		TSharedRef<SHorizontalBox> MiscWidgetsHBox = SNew(SHorizontalBox);
		for (const TSharedRef<SWidget>& Widget : ToolbarWidgets)
		{
			MiscWidgetsHBox->AddSlot().AutoWidth()[Widget];
		}
		MiscWidgets = MiscWidgetsHBox;
	}

	const FSlateBrush* PanelBrush = FAppStyle::Get().GetBrush(TEXT("Brushes.Panel"));
	// The menu toolbar is aligned left and the extra widgets sit at the right at their own width,
	// each on the panel brush.
	Toolbar = SNew(SHorizontalBox) +
		SHorizontalBox::Slot()
			.HAlign(HAlign_Left)
			.VAlign(VAlign_Center)[SNew(SBorder).BorderImage(PanelBrush).Padding(0.0f)[ToolBarWidget]] +
		SHorizontalBox::Slot()
			.HAlign(HAlign_Right)
			.VAlign(VAlign_Center)
			.AutoWidth()[SNew(SBorder).BorderImage(PanelBrush).Padding(0.0f)[MiscWidgets]];

	// When a content border is set, the new toolbar replaces its content directly; otherwise only
	// Toolbar is updated, and the caller passes it on.
	if (ToolbarWidgetContent.IsValid())
	{
		ToolbarWidgetContent->SetContent(Toolbar.ToSharedRef());
	}
}

void FZEVEditorToolkit::AddMenuExtender(TSharedPtr<FExtender> Extender)
{
	TSharedPtr<SZEVEditorToolkitHost> Host = StandaloneHost.Pin();
	checkf(Host.IsValid(), TEXT("AddMenuExtender before InitAssetEditor"));
	// AddUnique keeps an extender that is added twice from appearing twice in the menus.
	Host->MenuExtenders.AddUnique(Extender);
}

void FZEVEditorToolkit::RemoveMenuExtender(TSharedPtr<FExtender> Extender)
{
	TSharedPtr<SZEVEditorToolkitHost> Host = StandaloneHost.Pin();
	checkf(Host.IsValid(), TEXT("RemoveMenuExtender before InitAssetEditor"));
	Host->MenuExtenders.Remove(Extender);
}

void FZEVEditorToolkit::AddToolbarExtender(TSharedPtr<FExtender> Extender)
{
	ToolbarExtenders.AddUnique(Extender);
}

void FZEVEditorToolkit::RemoveToolbarExtender(TSharedPtr<FExtender> Extender)
{
	ToolbarExtenders.Remove(Extender);
}

void FZEVEditorToolkit::AddToolbarWidget(TSharedRef<SWidget> Widget)
{
	ToolbarWidgets.Add(Widget);
}

void FZEVEditorToolkit::RemoveAllToolbarWidgets()
{
	ToolbarWidgets.Empty();
}

TSharedPtr<FZEVExtensibilityManager> FZEVEditorToolkit::GetSharedMenuExtensibilityManager()
{
	// Created on first call and then kept for the rest of the program, shared by every toolkit.
	if (!SharedMenuExtensibilityManager.IsValid())
	{
		SharedMenuExtensibilityManager = MakeShared<FZEVExtensibilityManager>();
	}
	return SharedMenuExtensibilityManager;
}

TSharedPtr<FZEVExtensibilityManager> FZEVEditorToolkit::GetSharedToolBarExtensibilityManager()
{
	if (!SharedToolBarExtensibilityManager.IsValid())
	{
		SharedToolBarExtensibilityManager = MakeShared<FZEVExtensibilityManager>();
	}
	return SharedToolBarExtensibilityManager;
}

void FZEVEditorToolkit::FillDefaultHelpMenuCommands(FToolMenuSection& InSection) const
{
	// With the default link "%ROOT%" the Help section gets no documentation entry.
	if (GetDocumentationLink().Equals(TEXT("%ROOT%"), ESearchCase::IgnoreCase))
	{
		return;
	}
	FFormatNamedArguments Args;
	Args.Add(TEXT("Editor"), GetBaseToolkitName());
	const FText Label = FText::Format(LOCTEXT("AssetEditorDocumentationMenuLabel", "{Editor} Documentation"), Args);
	const FText ToolTip = FText::Format(LOCTEXT("BrowseDocumentationTooltip", "Details on using the {Editor}"), Args);
	InSection.AddMenuEntry(FGlobalEditorCommonCommands::Get().OpenDocumentation, Label, ToolTip, FSlateIcon());
}

void FZEVEditorToolkit::RestoreFromLayout(const TSharedRef<FTabManager::FLayout>& NewLayout)
{
	TSharedPtr<SZEVEditorToolkitHost> Host = StandaloneHost.Pin();
	if (!Host.IsValid())
	{
		return;
	}
	// The current arrangement is saved first, so the outgoing layout is kept before the new one is
	// loaded.
	FLayoutSaveRestore::SaveToConfig(GEditorLayoutIni, TabManager->PersistLayout());
	const TSharedRef<FTabManager::FLayout> LayoutToUse =
		FLayoutSaveRestore::LoadFromConfig(GEditorLayoutIni, NewLayout);
	for (const TSharedPtr<FLayoutExtender>& LayoutExtender : LayoutExtenders)
	{
		LayoutToUse->ProcessExtensions(*LayoutExtender);
	}
	Host->RestoreFromLayout(LayoutToUse);
}

void FZEVEditorToolkit::RegisterDrawer(FWidgetDrawerConfig&& Drawer, int32 SlotIndex)
{
	// Unlike the other host methods, this one checks nothing and silently skips when the host is
	// gone.
	if (TSharedPtr<SZEVEditorToolkitHost> Host = StandaloneHost.Pin())
	{
		Host->RegisterDrawer(MoveTemp(Drawer), SlotIndex);
	}
}

void FZEVEditorToolkit::SetMenuOverlay(TSharedRef<SWidget> Widget)
{
	TSharedPtr<SZEVEditorToolkitHost> Host = StandaloneHost.Pin();
	checkf(Host.IsValid(), TEXT("SetMenuOverlay before InitAssetEditor"));
	Host->SetMenuOverlay(Widget);
}

void FZEVEditorToolkit::SetPreviousWorldCentricToolkitHostForNewAssetEditor(TSharedRef<IToolkitHost> InToolkitHost)
{
	// Read and cleared by the next InitAssetEditor, whichever toolkit that is.
	PreviousWorldCentricToolkitHostForNewAssetEditor = InToolkitHost;
}

FText FZEVEditorToolkit::GetLabelForObject(const UObject* InObject)
{
	// InObject must not be null; its name is used as it stands.
	return FText::FromString(InObject->GetName());
}

FText FZEVEditorToolkit::GetToolTipTextForObject(const UObject* InObject)
{
	// The "Asset" part is localised, while the name and the separator are not.
	return FText::FromString(LOCTEXT("ToolTipAssetLabel", "Asset").ToString() + TEXT(": ") + InObject->GetName());
}

void FZEVEditorToolkit::SwitchToStandaloneEditor_Execute(TWeakPtr<FZEVEditorToolkit> ThisToolkitWeakRef)
{
	const TSharedPtr<FZEVEditorToolkit> ThisToolkit = ThisToolkitWeakRef.Pin();
	check(ThisToolkit.IsValid());
	// Each switch asserts that the toolkit is in the mode it is switching away from; a toolkit
	// that is already gone fails the check above.
	check(ThisToolkit->IsWorldCentricAssetEditor());
	CloseForModeSwitch(ThisToolkit);
}

void FZEVEditorToolkit::SwitchToWorldCentricEditor_Execute(TWeakPtr<FZEVEditorToolkit> ThisToolkitWeakRef)
{
	const TSharedPtr<FZEVEditorToolkit> ThisToolkit = ThisToolkitWeakRef.Pin();
	check(ThisToolkit.IsValid());
	check(!ThisToolkit->IsWorldCentricAssetEditor());
	CloseForModeSwitch(ThisToolkit);
}

void FZEVEditorToolkit::CloseForModeSwitch(const TSharedPtr<FZEVEditorToolkit>& ThisToolkit)
{
	// The caller's pointer is still live here, so it should be the only remaining reference once
	// the manager has released the toolkit.
	FToolkitManager::Get().CloseToolkit(ThisToolkit.ToSharedRef());
	// A toolkit still referenced elsewhere would outlive its closing; worth a report, not a stop.
	ensure(ThisToolkit.IsUnique());
}

void FZEVEditorToolkit::HandleTabManagerPersistLayout(const TSharedRef<FTabManager::FLayout>& LayoutToSave)
{
	// The layout is written only when the editor allows layouts to be saved on close; otherwise
	// changes made in this session are not kept.
	if (FUnrealEdMisc::Get().IsSavingLayoutOnClosedAllowed())
	{
		FLayoutSaveRestore::SaveToConfig(GEditorLayoutIni, LayoutToSave);
	}
}

#undef LOCTEXT_NAMESPACE
