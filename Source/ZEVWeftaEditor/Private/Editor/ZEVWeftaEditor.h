// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/ZEVWeftaEditorInterface.h"
#include "EditorUndoClient.h"
#include "Misc/NotifyHook.h"
#include "TickableEditorObject.h"
#include "WeftaTypes.h"

class FAdvancedPreviewScene;
class FEditorViewportTabContent;
class SAssetEditorViewport;
struct FAssetEditorViewportConstructionArgs;
class FExtender;
class FTabSpawnerEntry;
class FToolBarBuilder;
class IZEVWeftaTreeItem;
class IDetailsView;
class SBorder;
class SDockTab;
class SWidget;
class SWindow;
class SZEVWeftaTree;
class UZEVWeftaClientComponent;

// The Wefta editor window: the editor's end of the live link with the design application. It
// owns the link's client component, shows the received garments and avatar in its preview scene
// and tabs, and sends the Update, option and animation requests.
class ZEVWEFTAEDITOR_API FZEVWeftaEditor : public IZEVWeftaEditor,
										   public FEditorUndoClient,
										   public FNotifyHook,
										   public FTickableEditorObject
{
public:
	DECLARE_MULTICAST_DELEGATE(FOnPostUndo);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPreviewSceneChanged, TSharedRef<FAdvancedPreviewScene>);

	FZEVWeftaEditor();
	~FZEVWeftaEditor() override;

	// Opens the window; an empty host makes it a standalone window.
	void InitWeftaEditor(const TSharedPtr<IToolkitHost>& Host);

	// FZEVEditorToolkit
	FName GetToolkitFName() const override;
	FText GetBaseToolkitName() const override;
	FString GetWorldCentricTabPrefix() const override;
	FLinearColor GetWorldCentricTabColorScale() const override;
	FString GetDocumentationLink() const override { return FString(); }
	void RegisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;
	void UnregisterTabSpawners(const TSharedRef<FTabManager>& InTabManager) override;

	// IZEVWeftaEditor
	TArray<USceneComponent*> GetComponentsOfType(int32 ObjectType) const override;
	TSharedPtr<SEditorViewport> GetPreviewViewport() override;
	FZEVWeftaObjectStats GetObjectStats(int32 ObjectType) override;
	void BuildPreviewMeshes(int32 ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh) override;
	void RemoveObjectComponent(int32 ObjectType, USceneComponent* Component) override;
	void FocusViewports() override;
	void EditorHook() override {}
	TArray<USceneComponent*> GetSelectedComponents() const override { return SelectedComponents; }
	void SetSelectedComponents(TArray<USceneComponent*> Components, bool bSyncViewportAndTree) override;

	virtual bool GetEditorFlag() const { return true; }
	virtual void AddPostUndoHandler(const FSimpleDelegate& Handler);
	virtual void RemovePostUndoHandler(const FSimpleDelegate& Handler);

	// FEditorUndoClient
	void PostUndo(bool bSuccess) override;
	void PostRedo(bool bSuccess) override;

	// FTickableEditorObject: the window has no per-frame work of its own.
	void Tick(float DeltaTime) override { (void)DeltaTime; }
	TStatId GetStatId() const override;

	// Recomputes the statistics of one object type from its components.
	void UpdateObjectStats(int32 ObjectType);
	// Removes every component of one object type.
	void ResetObjectComponents(int32 ObjectType);

	// The client component's events.
	void HandleSurfaceMesh(int32 ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh);
	void HandleJointAnimation(int32 ObjectType, const ZevWeftaCore::JointAnimation& Animation);
	void HandleMeshAnimation(int32 ObjectType, const ZevWeftaCore::MeshAnimation& Animation);
	void HandleObjectInfo(const ZevWeftaCore::SceneStatus& Status);
	void HandleConnectionState(bool bConnected);

	// The Save menu's actions: the selected preview components become static or skeletal meshes
	// at once; animations are asked of the design application and saved when they arrive.
	void OnSaveAsStaticMesh();
	void OnSaveAsSkeletalMesh();
	void OnSaveAsGeometryCache();
	void OnSaveAsAnimSequence();
	// Asks the user where a new asset goes, proposing a unique "/Game/<AssetTypeName>" name;
	// EAppReturnType Ok (5) when confirmed with OutPath and OutName set, Cancel (4) otherwise.
	int32 PickAssetPath(
		const FString& AssetTypeName, const FString& NameKey, const FString& Title, FString& OutPath, FString& OutName);

	// After the tabs exist: remembers the host window and checks the renderer settings and the
	// Substance plug-in.
	void PostInitAssetEditor() override;

	// The Update command: after the warning, asks the design application for everything.
	void RequestUpdate();
	void ToggleWeftaEnabled();
	bool IsWeftaEnabled() const { return bWeftaEnabled; }
	void ToggleUnifiedMaterial() { bUnifiedMaterial = !bUnifiedMaterial; }
	bool IsUnifiedMaterial() const { return bUnifiedMaterial; }
	void ToggleWeld() { bWeld = !bWeld; }
	bool IsWeld() const { return bWeld; }

	// Whether the save entries can run: exactly one object selected in the tree, of a type and
	// with a last scene status that the save needs.
	bool CanSaveAsStaticMesh() const;
	bool CanSaveAsSkeletalMesh() const;
	bool CanSaveAsGeometryCache() const;
	bool CanSaveAsAnimSequence() const;

	void CreatePreviewSceneSettingsWidget();
	void OnViewportLayoutChanged();

	// The link to the design application, through which the export is sent as well.
	UZEVWeftaClientComponent* GetClientComponent() const { return ClientComponent; }
	TSharedPtr<FAdvancedPreviewScene> GetPreviewScene() const { return PreviewScene; }
	TSharedPtr<IDetailsView> GetDetailsView() const { return DetailsView; }
	TSharedPtr<SZEVWeftaTree> GetWeftaTree() const { return WeftaTreeWidget; }
	TSharedPtr<FEditorViewportTabContent> GetViewportTabContent() const { return ViewportTabContent; }
	TSharedPtr<SWidget> GetPreviewSceneSettingsWidget() const { return PreviewSceneSettingsWidget; }
	const ZevWeftaCore::SceneStatus& GetLastSceneStatus() const { return LastSceneStatus; }
	FOnPreviewSceneChanged& OnPreviewSceneChanged() { return PreviewSceneChangedEvent; }

	static const FString WeftaTopic;
	static const FName ZEVWeftaEditorApp;
	static const FName ViewportTabId;
	static const FName PropertiesTabId;
	static const FName PreviewSceneSettingsTabId;
	static const FName WeftaTreeTabId;
	static const FName SecondaryToolbarTabId;
	static const FName LayoutName;

private:
	// Offers the renderer settings the received meshes need through the engine's asset guideline.
	void OfferRendererSettings();
	// The error boxes of a save that has nothing suitable to save.
	static void ShowAssetSaveError(const TCHAR* Message);
	static void ShowNothingSelectedError();
	// The items selected in the tree, in selection order; none before the tree exists.
	TArray<TSharedPtr<IZEVWeftaTreeItem>> GetSelectedTreeItems() const;
	// Starts a five-step save of the tree's selection with its progress; with nothing selected it
	// says so, ends the progress and returns false.
	bool BeginSelectionSave(const TCHAR* ProgressText, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutSelected) const;
	// Asks where the new asset goes, has Save write it there when the user confirms, and ends the
	// save's progress either way.
	void SaveWherePicked(const TCHAR* AssetTypeName, const TCHAR* NameKey, const TCHAR* Title,
		TFunctionRef<void(const FString& Path, const FString& Name)> Save);

	// Commands and toolbars.
	void BindCommands();
	void ExtendToolbar();
	void FillToolbar(FToolBarBuilder& Builder);
	TSharedRef<SWidget> UpdateOptionsMenu();
	TSharedRef<SWidget> SaveMenu();
	void RebuildSecondaryToolbar();
	// Whether exactly one object is selected in the tree, and its object type.
	bool HasOneSelectedItem(int32& OutObjectType) const;

	// The preview scene of the first viewport, which must exist.
	TSharedRef<FAdvancedPreviewScene> FirstViewportPreviewScene();

	// Tabs and layout.
	static TSharedRef<FTabManager::FLayout> MakeDefaultLayout();
	TSharedRef<SDockTab> SpawnTab_Viewport(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> SpawnTab_Properties(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> SpawnTab_PreviewSceneSettings(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> SpawnTab_WeftaTree(const FSpawnTabArgs& Args);
	TSharedRef<SDockTab> SpawnTab_SecondaryToolbar(const FSpawnTabArgs& Args);

	TSharedPtr<FAdvancedPreviewScene> PreviewScene;
	TSharedPtr<SWidget> PreviewSceneSettingsWidget;
	TSharedPtr<FEditorViewportTabContent> ViewportTabContent;
	TSharedPtr<IDetailsView> DetailsView;
	TSharedPtr<SZEVWeftaTree> WeftaTreeWidget;
	TWeakPtr<SDockTab> PreviewSceneSettingsDockTab;
	TWeakPtr<SDockTab> WeftaTreeDockTab;
	TSharedPtr<FExtender> ToolbarExtender;
	TSharedPtr<FTabSpawnerEntry> SecondaryToolbarTabSpawner;
	TSharedPtr<SWidget> SecondaryToolbar;
	TSharedPtr<SBorder> SecondaryToolbarWidgetContent;
	TSharedPtr<FExtender> SecondaryToolbarExtender;
	TFunction<TSharedRef<SAssetEditorViewport>(FAssetEditorViewportConstructionArgs)> MakeViewportFunc;
	TMap<int32, TArray<USceneComponent*>> ObjectComponents;
	UZEVWeftaClientComponent* ClientComponent = nullptr;
	TArray<USceneComponent*> SelectedComponents;
	TMap<int32, FZEVWeftaObjectStats> ObjectStats;
	bool bAvatarReceived = false;
	bool bGarmentReceived = false;
	bool bWeftaEnabled = false;
	bool bWeld = false;
	bool bUnifiedMaterial = false;
	ZevWeftaCore::SceneStatus LastSceneStatus;
	TWeakPtr<SWindow> HostWindow;
	FOnPostUndo PostUndoEvent;
	FOnPostUndo PostRedoEvent;
	FOnPreviewSceneChanged PreviewSceneChangedEvent;
	FDelegateHandle ViewportLayoutChangedHandle;
};
