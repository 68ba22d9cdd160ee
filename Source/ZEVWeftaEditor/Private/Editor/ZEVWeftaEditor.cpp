// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditor.h"

#include "AdvancedPreviewScene.h"
#include "AdvancedPreviewSceneModule.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "EditorViewportTabContent.h"
#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "UObject/Package.h"
#include "Widgets/Docking/SDockTab.h"
#include "ZEVWeftaClientComponent.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaEditor"

// The topic on which the constructor creates the client component.
const FString FZEVWeftaEditor::WeftaTopic = TEXT("Wefta");
const FName FZEVWeftaEditor::ZEVWeftaEditorApp = TEXT("ZEVWeftaEditorApp");

// Builds the preview scene and the link before any window exists. The client events bind this
// object raw, so the destructor destroys the component before this object is gone.
FZEVWeftaEditor::FZEVWeftaEditor()
{
	PreviewScene = MakeShared<FAdvancedPreviewScene>(FPreviewScene::ConstructionValues(), 0.0f);

	// RF_Transient in the transient package, so the component is never saved.
	ClientComponent =
		NewObject<UZEVWeftaClientComponent>(GetTransientPackage(), TEXT("ZEVWeftaClientComponent"), RF_Transient);
	ClientComponent->Create(WeftaTopic);
	ClientComponent->OnSurfaceMeshReceived.AddRaw(this, &FZEVWeftaEditor::HandleSurfaceMesh);
	ClientComponent->OnJointAnimationReceived.AddRaw(this, &FZEVWeftaEditor::HandleJointAnimation);
	ClientComponent->OnMeshAnimationReceived.AddRaw(this, &FZEVWeftaEditor::HandleMeshAnimation);
	ClientComponent->OnObjectInfoReceived.AddRaw(this, &FZEVWeftaEditor::HandleObjectInfo);
	ClientComponent->OnConnectionStateChanged.AddRaw(this, &FZEVWeftaEditor::HandleConnectionState);
	// The scene keeps the component alive for as long as the window shows it.
	PreviewScene->AddComponent(ClientComponent, FTransform::Identity, false);

	// A default status, which the save checks read until the first object info arrives.
	LastSceneStatus = ZevWeftaCore::SceneStatus();

	OfferRendererSettings();
}

FZEVWeftaEditor::~FZEVWeftaEditor()
{
	HostWindow.Reset();
	// false skips syncing the viewport and tree as the window goes away.
	SetSelectedComponents(TArray<USceneComponent*>(), false);
	ObjectComponents.Empty();

	// Taken out of the scene before Destroy, so the scene no longer refers to it.
	PreviewScene->RemoveComponent(ClientComponent);
	ClientComponent->Destroy();
	ClientComponent = nullptr;

	if (ViewportTabContent.IsValid())
	{
		// Unbinds OnViewportLayoutChanged so that the tab content stops calling into this editor.
		ViewportTabContent->OnViewportTabContentLayoutChanged().Remove(ViewportLayoutChangedHandle);
	}

	OnWeftaEditorClosed().Broadcast();

	// Undo registration is dropped only while GEditor exists.
	if (GEditor)
	{
		GEditor->UnregisterForUndo(this);
	}
}

void FZEVWeftaEditor::InitWeftaEditor(const TSharedPtr<IToolkitHost>& Host)
{
	// Commands are bound and the details view is made before InitAssetEditor creates the tabs.
	// Toolbars are extended and rebuilt after the tabs exist, and the module's opened event comes
	// last.
	GEditor->RegisterForUndo(this);

	BindCommands();

	FDetailsViewArgs DetailsViewArgs;
	// This editor becomes the details view's notify hook and receives its property-change
	// notifications.
	DetailsViewArgs.NotifyHook = this;
	DetailsViewArgs.NameAreaSettings = FDetailsViewArgs::HideNameArea;
	DetailsViewArgs.bHideSelectionTip = true;
	DetailsView = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"))
					  .CreateDetailView(DetailsViewArgs);

	InitAssetEditor(Host, ZEVWeftaEditorApp, MakeDefaultLayout(), true, true, true, false);

	ExtendToolbar();
	RegenerateMenusAndToolbars();
	RebuildSecondaryToolbar();

	// AsShared needs this editor to be owned by a shared pointer by now.
	FModuleManager::LoadModuleChecked<FZEVWeftaEditorModule>(TEXT("ZEVWeftaEditor"))
		.OnWeftaEditorOpened()
		.Broadcast(StaticCastSharedRef<FZEVWeftaEditor>(AsShared()));
}

FName FZEVWeftaEditor::GetToolkitFName() const
{
	return TEXT("ZEVWeftaEditor");
}

FText FZEVWeftaEditor::GetBaseToolkitName() const
{
	return LOCTEXT("AppLabel", "ZEVWefta Editor");
}

FString FZEVWeftaEditor::GetWorldCentricTabPrefix() const
{
	return LOCTEXT("WorldCentricTabPrefix", "ZEVWefta").ToString();
}

FLinearColor FZEVWeftaEditor::GetWorldCentricTabColorScale() const
{
	return FLinearColor(0.3f, 0.2f, 0.5f, 0.5f);
}

void FZEVWeftaEditor::AddPostUndoHandler(const FSimpleDelegate& Handler)
{
	PostUndoEvent.Add(Handler);
}

void FZEVWeftaEditor::RemovePostUndoHandler(const FSimpleDelegate& Handler)
{
	// An unbound handler has no handle and is ignored; removal goes by the handler's delegate
	// handle.
	if (Handler.IsBound())
	{
		PostUndoEvent.Remove(Handler.GetHandle());
	}
}

void FZEVWeftaEditor::PostUndo(bool bSuccess)
{
	(void)bSuccess;
	// bSuccess is not looked at, so listeners hear of every undo.
	PostUndoEvent.Broadcast();
}

void FZEVWeftaEditor::PostRedo(bool bSuccess)
{
	(void)bSuccess;
	// Redo has its own event, which AddPostUndoHandler does not reach.
	PostRedoEvent.Broadcast();
}

TStatId FZEVWeftaEditor::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(FZEVWeftaEditor, STATGROUP_TaskGraphTasks);
}

void FZEVWeftaEditor::OnViewportLayoutChanged()
{
	// The settings widget is rebuilt for the new layout before listeners are given the scene,
	// which is always the window's one preview scene.
	CreatePreviewSceneSettingsWidget();
	PreviewSceneChangedEvent.Broadcast(FirstViewportPreviewScene());
}

TSharedRef<FAdvancedPreviewScene> FZEVWeftaEditor::FirstViewportPreviewScene()
{
	// Every viewport of the tab is made on the window's preview scene.
	check(GetPreviewViewport().IsValid());
	return PreviewScene.ToSharedRef();
}

void FZEVWeftaEditor::CreatePreviewSceneSettingsWidget()
{
	FAdvancedPreviewSceneModule& AdvancedPreviewSceneModule =
		FModuleManager::LoadModuleChecked<FAdvancedPreviewSceneModule>(TEXT("AdvancedPreviewScene"));

	FAdvancedPreviewSceneModule::FDetailDelegates Delegates;
	// The widget is handed PreviewSceneChangedEvent, the same event that OnViewportLayoutChanged
	// broadcasts.
	Delegates.OnPreviewSceneChangedDelegate = &PreviewSceneChangedEvent;
	PreviewSceneSettingsWidget = AdvancedPreviewSceneModule.CreateAdvancedPreviewSceneSettingsWidget(
		FirstViewportPreviewScene(), nullptr, TArray<FAdvancedPreviewSceneModule::FDetailCustomizationInfo>(),
		TArray<FAdvancedPreviewSceneModule::FPropertyTypeCustomizationInfo>(), {Delegates});

	// An open settings tab shows the new widget at once; otherwise the widget waits in
	// PreviewSceneSettingsWidget.
	if (const TSharedPtr<SDockTab> SettingsTab = PreviewSceneSettingsDockTab.Pin())
	{
		SettingsTab->SetContent(PreviewSceneSettingsWidget.ToSharedRef());
	}
}

#undef LOCTEXT_NAMESPACE
