// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkitHost.h"

#include "Editor.h"
#include "Editor/ZEVEditorToolkit.h"
#include "Editor/ZEVEditorToolkitMenuContext.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "Interfaces/IMainFrameModule.h"
#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/ConfigCacheIni.h"
#include "StatusBarSubsystem.h"
#include "ToolMenus.h"
#include "Toolkits/ToolkitManager.h"
#include "UObject/Package.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SWindow.h"

#define LOCTEXT_NAMESPACE "ZEVEditorToolkitHost"

// The engine reports hosts asked for a world on its start-up log category.
DEFINE_LOG_CATEGORY_STATIC(LogInit, Log, All);

namespace
{
// Numbers the status bars of all hosts, so that no two share a name.
int32 StatusBarIdGenerator = 0;
// Section of the per-project editor config in which OnTabClosed records, for each edited object's
// path, whether its editor tab closed docked (0) or elsewhere (1).
const TCHAR* const TabLocationRecordSection = TEXT("AssetEditorToolkitTabLocation");

// Whether the object's package has been saved: its file exists and is not empty.
bool IsInSavedPackage(const UObject& Object)
{
	// GetOutermost gives the object's package, whose name DoesPackageExist looks up; Filename is
	// filled only when the package is found, and && keeps FileSize from running otherwise.
	FString Filename;
	return FPackageName::DoesPackageExist(Object.GetOutermost()->GetName(), &Filename) &&
		IFileManager::Get().FileSize(*Filename) > 0;
}
}

// Makes no widget content: ChildSlot stays empty until RestoreFromLayout fills it. The status bar
// name uses the counter's value from before the increment, so the first host of app Foo gets Foo_0
// and the next gets Foo_1.
void SZEVEditorToolkitHost::Construct(
	const FArguments& InArgs, const TSharedPtr<FTabManager>& InTabManager, const FName InitAppName)
{
	EditorCloseRequest = InArgs._OnRequestClose;
	EditorClosing = InArgs._OnClose;
	AppName = InitAppName;
	// RestoreFromLayout, BringToFront and the spawner registration use the tab manager without a
	// check, so the caller must pass a valid one.
	MyTabManager = InTabManager;
	// The engine's FName with instance number N reads "<Name>_<N-1>".
	StatusBarName = FName(*FString::Printf(TEXT("%s_%d"), *AppName.ToString(), ++StatusBarIdGenerator - 1));
}

// Closes the host tab if it still exists and tells the toolkit manager that this host is gone.
SZEVEditorToolkitHost::~SZEVEditorToolkitHost()
{
	ShutdownToolkitHost();
}

void SZEVEditorToolkitHost::SetupInitialContent(const TSharedRef<FTabManager::FLayout>& DefaultLayout,
	const TSharedPtr<SDockTab>& InHostTab, const bool bCreateDefaultStandaloneMenu)
{
	const FName MenuName = GetMenuName();
	UToolMenus* ToolMenus = UToolMenus::Get();
	// The menu is registered only once per name, so the first host with a given menu name decides
	// whether the Help section exists. Later hosts reuse that menu whatever their
	// bCreateDefaultStandaloneMenu is.
	if (!ToolMenus->IsMenuRegistered(MenuName))
	{
		// The menu inherits the main frame's main menu, so it starts with the editor's standard
		// entries.
		ToolMenus->RegisterMenu(MenuName, TEXT("MainFrame.MainMenu"));
		if (bCreateDefaultStandaloneMenu)
		{
			// Extends the "<MenuName>.Help" submenu with a dynamic section, built when the menu is
			// generated from the context object that GenerateMenus supplies.
			UToolMenu* HelpMenu = ToolMenus->ExtendMenu(*(MenuName.ToString() + TEXT(".Help")));
			HelpMenu->AddDynamicSection(
				NAME_None, FNewToolMenuDelegate::CreateStatic(&SZEVEditorToolkitHost::AddHelpResources));
		}
	}

	// The null widget marks "no menu built yet", so only a forced GenerateMenus builds one; here
	// bCreateDefaultStandaloneMenu decides whether the menu is built at all.
	DefaultMenuWidget = SNullWidget::NullWidget;
	// Must be set before RestoreFromLayout, which pins it and checks it; an empty InHostTab stops
	// at that check.
	HostTabPtr = InHostTab;
	// The box exists before the tab's right content refers to it; SetMenuOverlay later swaps only
	// what the box holds.
	MenuOverlayWidgetContent = SNew(SBox);

	RestoreFromLayout(DefaultLayout);
	GenerateMenus(bCreateDefaultStandaloneMenu);

	if (InHostTab.IsValid())
	{
		// Puts the overlay box at the right of the tab, with 8 units of padding on each side.
		InHostTab->SetRightContent(SNew(SHorizontalBox) +
			SHorizontalBox::Slot().Padding(8.0f, 0.0f, 8.0f, 0.0f)[MenuOverlayWidgetContent.ToSharedRef()]);
	}
}

// Runs from the tool menu system and reaches the toolkit only through the context object that
// GenerateMenus attached, so a Help menu built without that context stops at the check.
void SZEVEditorToolkitHost::AddHelpResources(UToolMenu* InMenu)
{
	UZEVEditorToolkitMenuContext* Context = InMenu->FindContext<UZEVEditorToolkitMenuContext>();
	checkf(Context, TEXT("The help menu of a toolkit is built without its toolkit context"));
	TSharedPtr<FZEVEditorToolkit> Toolkit = Context->Toolkit.Pin();
	checkf(Toolkit.IsValid(), TEXT("The help menu of a toolkit is built after the toolkit closed"));

	FFormatNamedArguments Args;
	Args.Add(TEXT("Editor"), Toolkit->GetBaseToolkitName());
	const FText HelpResourcesLabel =
		FText::Format(NSLOCTEXT("MainHelpMenu", "AssetEditorHelpResources", "{Editor} Resources"), Args);
	FToolMenuSection& Section = InMenu->AddSection(TEXT("HelpResources"), HelpResourcesLabel);
	// Places the section first, before the Learn section, in the Help menu.
	Section.InsertPosition = FToolMenuInsert(TEXT("Learn"), EToolMenuInsertType::First);
	Toolkit->FillDefaultHelpMenuCommands(Section);
}

void SZEVEditorToolkitHost::RestoreFromLayout(const TSharedRef<FTabManager::FLayout>& NewLayout)
{
	const TSharedPtr<SDockTab> HostTab = HostTabPtr.Pin();
	checkf(HostTab.IsValid(), TEXT("A toolkit host restores its layout only into its tab"));
	// The tab may close only when no close request is bound or the bound request returns true. The
	// delegate is copied into the lambda, so a later change to EditorCloseRequest is not seen.
	HostTab->SetCanCloseTab(SDockTab::FCanCloseTab::CreateLambda([WeakRequest = EditorCloseRequest]() {
		return !WeakRequest.IsBound() || WeakRequest.Execute();
	}));
	// CreateSP binds through this widget's shared pointer, so the host must be owned by a shared
	// pointer.
	HostTab->SetOnTabClosed(SDockTab::FOnTabClosedCallback::CreateSP(this, &SZEVEditorToolkitHost::OnTabClosed));

	// The old content is dropped and all dock areas are closed before the restore, so the tab
	// manager builds fresh areas into an empty host.
	ChildSlot[SNullWidget::NullWidget];
	MyTabManager->CloseAllAreas();
	// The tab's window is passed as the parent for the areas that the layout restores.
	const TSharedPtr<SWidget> RestoredUI = MyTabManager->RestoreFrom(NewLayout, HostTab->GetParentWindow());
	checkf(RestoredUI.IsValid(), TEXT("The layout must have a primary dock area"));

	checkf(GEditor, TEXT("The toolkit host needs the editor for its status bar"));
	// Registers the status bar under StatusBarName for this tab; RegisterDrawer only adds drawers
	// once this widget exists.
	StatusBarWidget =
		GEditor->GetEditorSubsystem<UStatusBarSubsystem>()->MakeStatusBarWidget(StatusBarName, HostTab.ToSharedRef());

	// Three rows: the toolbar row (null until SetToolbar), the restored areas filling the
	// remaining height, then the status bar.
	TSharedRef<SVerticalBox> Content = SNew(SVerticalBox) +
		SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.0f, 0.0f, 2.0f)[SNullWidget::NullWidget] +
		SVerticalBox::Slot().Padding(4.0f, 2.0f, 4.0f, 2.0f).FillHeight(1.0f)[RestoredUI.ToSharedRef()] +
		SVerticalBox::Slot().AutoHeight().Padding(0.0f, 2.0f, 0.0f, 0.0f)[StatusBarWidget.ToSharedRef()];
	// A raw pointer into Content's first slot, valid while Content is the child; each restore
	// replaces Content and so refreshes it.
	ToolbarSlot = &Content->GetSlot(0);
	ChildSlot[Content];
}

void SZEVEditorToolkitHost::GenerateMenus(bool bForce)
{
	// Without force nothing is built unless a menu exists already; e.g. after SetupInitialContent
	// with bCreateDefaultStandaloneMenu false, only a forced call makes one.
	if (!bForce && DefaultMenuWidget == SNullWidget::NullWidget)
	{
		return;
	}
	const FName MenuName = GetMenuName();

	checkf(HostedZEVEditorToolkit.IsValid(), TEXT("The main menu is built for the hosted toolkit, and none is hosted"));
	// Each build gets a new context object in the transient package that refers to the hosted
	// toolkit, which is how AddHelpResources finds it.
	UZEVEditorToolkitMenuContext* ContextObject = NewObject<UZEVEditorToolkitMenuContext>(GetTransientPackage());
	ContextObject->Toolkit = HostedZEVEditorToolkit;
	FToolMenuContext ToolMenuContext(
		HostedZEVEditorToolkit->GetToolkitCommands(), FExtender::Combine(MenuExtenders), ContextObject);
	HostedZEVEditorToolkit->InitToolMenuContext(ToolMenuContext);

	IMainFrameModule& MainFrameModule = FModuleManager::LoadModuleChecked<IMainFrameModule>(TEXT("MainFrame"));
	// Storing the result marks the menu as built for later unforced calls.
	DefaultMenuWidget = MainFrameModule.MakeMainMenu(MyTabManager, MenuName, ToolMenuContext);
}

FName SZEVEditorToolkitHost::GetMenuName() const
{
	// Once a toolkit is hosted, its menu app name replaces AppName; e.g. AppName Foo with no
	// toolkit gives "AssetEditor.Foo.MainMenu".
	const FName MenuAppName = HostedZEVEditorToolkit.IsValid() ? HostedZEVEditorToolkit->GetToolMenuAppName() : AppName;
	return *(FString(TEXT("AssetEditor.")) + MenuAppName.ToString() + TEXT(".MainMenu"));
}

void SZEVEditorToolkitHost::SetToolbar(TSharedPtr<SWidget> Toolbar)
{
	checkf(ToolbarSlot, TEXT("The toolbar is set before the host has its layout"));
	// An empty toolbar empties the row with the null widget. Must come after RestoreFromLayout has
	// set ToolbarSlot.
	ToolbarSlot->AttachWidget(Toolbar.IsValid() ? Toolbar.ToSharedRef() : SNullWidget::NullWidget);
}

void SZEVEditorToolkitHost::SetMenuOverlay(TSharedRef<SWidget> NewOverlay)
{
	// Needs the box that SetupInitialContent makes.
	MenuOverlayWidgetContent->SetContent(NewOverlay);
}

void SZEVEditorToolkitHost::RegisterDrawer(FWidgetDrawerConfig&& Drawer, int32 SlotIndex)
{
	// Before the first RestoreFromLayout there is no status bar, and the drawer is dropped.
	if (StatusBarWidget.IsValid())
	{
		GEditor->GetEditorSubsystem<UStatusBarSubsystem>()->RegisterDrawer(StatusBarName, MoveTemp(Drawer), SlotIndex);
	}
}

void SZEVEditorToolkitHost::BringToFront()
{
	if (TSharedPtr<SDockTab> HostTab = HostTabPtr.Pin())
	{
		// The window is raised only when it is not active. The attention call below runs even when
		// the tab is gone.
		if (TSharedPtr<SWindow> ParentWindow = HostTab->GetParentWindow();
			ParentWindow.IsValid() && !ParentWindow->IsActive())
		{
			ParentWindow->BringToFront();
		}
	}
	FGlobalTabmanager::Get()->DrawAttentionToTabManager(MyTabManager.ToSharedRef());
}

void SZEVEditorToolkitHost::OnToolkitHostingStarted(const TSharedRef<IToolkit>& Toolkit)
{
	// Each hosted toolkit registers its spawners on this host's tab manager, and OnKeyDown offers
	// key presses to the toolkits in hosting order.
	HostedToolkits.Add(Toolkit);
	Toolkit->RegisterTabSpawners(MyTabManager.ToSharedRef());
	// The cast is static, so the first toolkit hosted must be an FZEVEditorToolkit; later ones are
	// reported to it.
	if (!HostedZEVEditorToolkit.IsValid())
	{
		// The first toolkit hosted here is the one whose major tab this is.
		HostedZEVEditorToolkit = StaticCastSharedRef<FZEVEditorToolkit>(Toolkit);
	}
	else
	{
		HostedZEVEditorToolkit->OnToolkitHostingStarted(Toolkit);
	}
}

void SZEVEditorToolkitHost::OnToolkitHostingFinished(const TSharedRef<IToolkit>& Toolkit)
{
	Toolkit->UnregisterTabSpawners(MyTabManager.ToSharedRef());
	HostedToolkits.Remove(Toolkit);
	// When the main toolkit finishes, the host shuts down, closing its tab and dropping the
	// remaining toolkits; any other toolkit is only reported to the main one.
	if (HostedZEVEditorToolkit == Toolkit)
	{
		ShutdownToolkitHost();
	}
	else if (HostedZEVEditorToolkit.IsValid())
	{
		HostedZEVEditorToolkit->OnToolkitHostingFinished(Toolkit);
	}
}

UWorld* SZEVEditorToolkitHost::GetWorld() const
{
	// Always returns null and logs this warning under LogInit on each call.
	UE_LOG(LogInit, Warning,
		TEXT("IToolkitHost::GetWorld() doesn't make sense in SStandaloneAssetEditorToolkitHost currently"));
	return nullptr;
}

FEditorModeTools& SZEVEditorToolkitHost::GetEditorModeManager() const
{
	checkf(HostedZEVEditorToolkit.IsValid(), TEXT("HostedZEVEditorToolkit.IsValid()"));
	// Asserts that a toolkit is hosted; the mode manager belongs to that toolkit.
	return HostedZEVEditorToolkit->GetEditorModeManager();
}

void SZEVEditorToolkitHost::AddViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget, int32 ZOrder)
{
	(void)ZOrder;
	// ZOrder is ignored. With no toolkit hosted, the overlay is dropped.
	if (HostedZEVEditorToolkit.IsValid())
	{
		HostedZEVEditorToolkit->AddViewportOverlayWidget(InViewportOverlayWidget);
	}
}

void SZEVEditorToolkitHost::RemoveViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget)
{
	if (HostedZEVEditorToolkit.IsValid())
	{
		HostedZEVEditorToolkit->RemoveViewportOverlayWidget(InViewportOverlayWidget);
	}
}

FReply SZEVEditorToolkitHost::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	// Skipped while the game thread is halted for intra-frame debugging; otherwise the first
	// toolkit whose bindings handle the key ends the search.
	if (!GIntraFrameDebuggingGameThread)
	{
		for (const TSharedPtr<IToolkit>& Toolkit : HostedToolkits)
		{
			if (Toolkit->ProcessCommandBindings(InKeyEvent))
			{
				return FReply::Handled();
			}
		}
	}
	return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
}

void SZEVEditorToolkitHost::OnTabClosed(TSharedRef<SDockTab> TabClosed) const
{
	checkf(TabClosed == HostTabPtr.Pin(), TEXT("TabClosed == HostTabPtr.Pin()"));
	// These run before any early return, so they happen even when no toolkit is hosted.
	EditorClosing.ExecuteIfBound();
	MyTabManager->SetMenuMultiBox(nullptr, nullptr);

	if (!HostedZEVEditorToolkit.IsValid())
	{
		return;
	}
	const TArray<UObject*>* EditedObjects = HostedZEVEditorToolkit->GetObjectsCurrentlyBeingEdited();
	// A toolkit that reports no edited list gets no record.
	if (!EditedObjects)
	{
		return;
	}
	// The empty instance number is matched exactly: only the placeholder itself means "docked".
	const bool bDocked = TabClosed->HasSiblingTab(FTabId(TEXT("DockedToolkit")), false);
	// 0 means closed beside the placeholder tab and 1 means anywhere else; e.g. a tab closed in
	// its own window with no such sibling writes 1.
	const int32 Location = bDocked ? 0 : 1;
	for (const UObject* Object : *EditedObjects)
	{
		// Only objects in saved packages are recorded, keyed by full path name in the per-project
		// editor ini; null or unsaved objects are skipped.
		if (Object && IsInSavedPackage(*Object))
		{
			GConfig->SetInt(TabLocationRecordSection, *Object->GetPathName(), Location, GEditorPerProjectIni);
		}
	}
}

void SZEVEditorToolkitHost::ShutdownToolkitHost()
{
	if (TSharedPtr<SDockTab> HostTab = HostTabPtr.Pin())
	{
		// This is only a request, and the tab's can-close callback from RestoreFromLayout is
		// consulted.
		HostTab->RequestCloseTab();
	}
	// The toolkit manager is told before the lists are cleared.
	FToolkitManager::Get().OnToolkitHostDestroyed(this);
	HostedToolkits.Empty();
	HostedZEVEditorToolkit.Reset();
}

#undef LOCTEXT_NAMESPACE
