// Copyright ZEV. All Rights Reserved.

#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"

#include "AdvancedPreviewScene.h"
#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewportToolbar.h"
#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "GameFramework/Actor.h"
#include "GroomAsset.h"
#include "GroomComponent.h"
#include "Materials/MaterialInterface.h"
#include "Slate/SceneViewport.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
// Mobile previews cannot move static lighting, so their components' mobility differs.
bool IsPreviewingMobile()
{
	// Feature level ES3_1 or lower counts as a mobile preview. Without an editor engine the result
	// is false.
	return GEditor && GEditor->PreviewPlatform.GetEffectivePreviewFeatureLevel() <= ERHIFeatureLevel::ES3_1;
}
}

// The editor and scene must be stored before the base Construct runs, because the base creates the
// viewport client through MakeEditorViewportClient, and that checks the scene.
void SZEVWeftaEditorViewport::Construct(
	const FArguments& InArgs, TWeakPtr<IZEVWeftaEditor> InEditor, TSharedPtr<FAdvancedPreviewScene> InPreviewScene)
{
	(void)InArgs;
	EditorPtr = InEditor;
	PreviewScene = InPreviewScene;

	if (GEditor)
	{
		if (const UWorld* EditorWorld = GEditor->GetEditorWorldContext().World())
		{
			// The preview starts at the editor world's feature level.
			ChangePreviewWorldFeatureLevel(EditorWorld->GetFeatureLevel());
		}
		// The lambda holds the scene weakly, so a level change that arrives after the scene is
		// gone does nothing. The handle is kept so that the destructor can unsubscribe.
		PreviewFeatureLevelChangedHandle = GEditor->OnPreviewFeatureLevelChanged().AddLambda(
			[WeakScene = TWeakPtr<FAdvancedPreviewScene>(PreviewScene)](ERHIFeatureLevel::Type NewFeatureLevel) {
			const TSharedPtr<FAdvancedPreviewScene> Scene = WeakScene.Pin();
			if (Scene && Scene->GetWorld())
			{
				Scene->GetWorld()->ChangeFeatureLevel(NewFeatureLevel, true, false);
			}
		});
	}
	else
	{
		UE_LOG(
			LogTemp, Warning, TEXT("SZEVWeftaEditorViewport: no editor engine; the preview keeps its feature level."));
	}

	SEditorViewport::Construct(SEditorViewport::FArguments());
}

// Unsubscribes first so that no later feature-level change reaches this widget. It then clears the
// client's Viewport pointer so that the client does not keep a pointer into this widget's viewport
// once the widget is gone.
SZEVWeftaEditorViewport::~SZEVWeftaEditorViewport()
{
	if (GEditor && PreviewFeatureLevelChangedHandle.IsValid())
	{
		GEditor->OnPreviewFeatureLevelChanged().Remove(PreviewFeatureLevelChangedHandle);
	}
	if (EditorViewportClient)
	{
		EditorViewportClient->Viewport = nullptr;
	}
	// The client is released before the scene, because the client holds a raw pointer to that
	// scene.
	EditorViewportClient.Reset();
	OverlayTextVerticalBox.Reset();
	PreviewScene.Reset();
}

void SZEVWeftaEditorViewport::ChangePreviewWorldFeatureLevel(ERHIFeatureLevel::Type NewFeatureLevel) const
{
	if (PreviewScene && PreviewScene->GetWorld())
	{
		PreviewScene->GetWorld()->ChangeFeatureLevel(NewFeatureLevel, true, false);
	}
}

// Called from the base Construct. The client is also kept in a member so that BindCommands and
// GetWeftaViewportClient can reach it. The camera starts at (512, 0, 512) with yaw 180, which
// faces along -X toward the origin, tilted 15 degrees down. The listener position is left
// untouched and the view redraws in real time.
TSharedRef<FEditorViewportClient> SZEVWeftaEditorViewport::MakeEditorViewportClient()
{
	checkf(PreviewScene.IsValid(), TEXT("The Wefta preview viewport needs the window's preview scene"));
	EditorViewportClient = MakeShared<FZEVWeftaEditorViewportClient>(
		EditorPtr, StaticCastSharedRef<SZEVWeftaEditorViewport>(AsShared()), *PreviewScene);
	EditorViewportClient->bSetListenerPosition = false;
	EditorViewportClient->SetViewLocation(FVector(512.0, 0.0, 512.0));
	EditorViewportClient->SetViewRotation(FRotator(-15.0, 180.0, 0.0));
	EditorViewportClient->SetRealtime(true);
	EditorViewportClient->VisibilityDelegate.BindSP(this, &SZEVWeftaEditorViewport::IsVisible);
	return EditorViewportClient.ToSharedRef();
}

// Counts as visible for as long as the inner viewport widget exists.
bool SZEVWeftaEditorViewport::IsVisible() const
{
	return ViewportWidget.IsValid();
}

// The toolbar receives this viewport as its info provider, which gives it the command list and the
// viewport widget.
TSharedPtr<SWidget> SZEVWeftaEditorViewport::MakeViewportToolbar()
{
	return SNew(SZEVWeftaEditorViewportToolbar, SharedThis(this));
}

// The top-left box holds the statistics lines; its 40-unit top padding keeps them below the
// toolbar. The bottom-right slot holds the base's feature-level indicator.
void SZEVWeftaEditorViewport::PopulateViewportOverlays(TSharedRef<SOverlay> Overlay)
{
	Overlay->AddSlot()
		.VAlign(VAlign_Top)
		.HAlign(HAlign_Left)
		.Padding(FMargin(10.0f, 40.0f, 10.0f, 10.0f))[SAssignNew(OverlayTextVerticalBox, SVerticalBox)];
	Overlay->AddSlot().VAlign(VAlign_Bottom).HAlign(HAlign_Right).Padding(FMargin(5.0f))[BuildFeatureLevelWidget()];
}

// The client calls this on every canvas draw. Before the overlays exist it does nothing. Each call
// drops every line and rebuilds them, and Item.Style names a text style in the application style.
void SZEVWeftaEditorViewport::PopulateOverlayText(const TArray<FOverlayTextItem>& Items)
{
	if (!OverlayTextVerticalBox)
	{
		return;
	}
	OverlayTextVerticalBox->ClearChildren();
	for (const FOverlayTextItem& Item : Items)
	{
		OverlayTextVerticalBox->AddSlot().AutoHeight()
			[SNew(STextBlock).Text(Item.Text).TextStyle(&FAppStyle::Get().GetWidgetStyle<FTextBlockStyle>(Item.Style))];
	}
}

// The base's bindings go first. Without a client there is nothing to bind the Show entries to, so
// the toolbar's menu entries stay without actions.
void SZEVWeftaEditorViewport::BindCommands()
{
	SAssetEditorViewport::BindCommands();
	if (!EditorViewportClient)
	{
		UE_LOG(LogTemp, Warning, TEXT("SZEVWeftaEditorViewport: no viewport client; the Show menu stays empty."));
		return;
	}
	// The window registers the command set when it binds its own commands; a viewport made
	// without it registers the set itself.
	FZEVWeftaEditorCommands::Register();
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	const TSharedRef<FZEVWeftaEditorViewportClient> Client = EditorViewportClient.ToSharedRef();
	// The derived client declares its own SetShowGrid that takes a bool, which hides the base's
	// toggle. Binding through the base type picks the argument-free toggle that the action needs.
	const TSharedRef<FEditorViewportClient> EngineClient = Client;

	CommandList->MapAction(Commands.SetShowGrid,
		FExecuteAction::CreateSP(EngineClient, &FEditorViewportClient::SetShowGrid), FCanExecuteAction(),
		FIsActionChecked::CreateSP(EngineClient, &FEditorViewportClient::IsSetShowGridChecked));
	// Each Show action toggles its flag when executed and reports that flag as its check state, so
	// the menu shows a checkmark for each flag that is on.
	CommandList->MapAction(Commands.SetShowNormals,
		FExecuteAction::CreateSP(Client, &FZEVWeftaEditorViewportClient::ToggleDrawNormals), FCanExecuteAction(),
		FIsActionChecked::CreateSP(Client, &FZEVWeftaEditorViewportClient::IsDrawNormalsChecked));
	CommandList->MapAction(Commands.SetShowTangents,
		FExecuteAction::CreateSP(Client, &FZEVWeftaEditorViewportClient::ToggleDrawTangents), FCanExecuteAction(),
		FIsActionChecked::CreateSP(Client, &FZEVWeftaEditorViewportClient::IsDrawTangentsChecked));
	CommandList->MapAction(Commands.SetShowBinormals,
		FExecuteAction::CreateSP(Client, &FZEVWeftaEditorViewportClient::ToggleDrawBinormals), FCanExecuteAction(),
		FIsActionChecked::CreateSP(Client, &FZEVWeftaEditorViewportClient::IsDrawBinormalsChecked));
}

// The toolbar reaches the command list through this widget.
TSharedRef<SEditorViewport> SZEVWeftaEditorViewport::GetViewportWidget()
{
	return SharedThis(this);
}

// Returns an empty extender, so the toolbar gets no extra entries.
TSharedPtr<FExtender> SZEVWeftaEditorViewport::GetExtenders() const
{
	return MakeShared<FExtender>();
}

// Every call spawns a new actor. The caller adds the components and sets the root.
AActor* SZEVWeftaEditorViewport::SpawnPreviewActor() const
{
	UWorld* World = PreviewScene ? PreviewScene->GetWorld() : nullptr;
	if (!World)
	{
		UE_LOG(LogTemp, Warning, TEXT("SZEVWeftaEditorViewport: the preview scene has no world; nothing is shown."));
		return nullptr;
	}
	return World->SpawnActor<AActor>(AActor::StaticClass(), FTransform::Identity, FActorSpawnParameters());
}

// Actor, Component and PreviewScene must be non-null. The Add methods call this only after an
// actor was spawned, which needs a scene world.
void SZEVWeftaEditorViewport::AddToPreviewScene(AActor* Actor, UPrimitiveComponent* Component) const
{
	Actor->AddOwnedComponent(Component);
	PreviewScene->AddComponent(Component, FTransform::Identity, false);
	// Bounds follow the placement the scene just gave, so that focusing finds the component.
	Component->UpdateBounds();
}

// A null mesh or a failed spawn returns null and leaves the scene unchanged. Invalidate makes the
// viewport redraw with the new avatar.
USkeletalMeshComponent* SZEVWeftaEditorViewport::AddSkeletalMeshToScene(USkeletalMesh* Mesh)
{
	if (!Mesh)
	{
		UE_LOG(LogTemp, Warning, TEXT("AddSkeletalMeshToScene: no skeletal mesh to show."));
		return nullptr;
	}
	AActor* Actor = SpawnPreviewActor();
	if (!Actor)
	{
		return nullptr;
	}
	// The component is transient, so it is never saved with any package.
	USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(Actor, TEXT("SkeletalMesh"), RF_Transient);
	Component->SetSkeletalMesh(Mesh, true);
	// On a mobile preview the avatar is made Movable, while a garment is made Static.
	if (IsPreviewingMobile())
	{
		Component->SetMobility(EComponentMobility::Movable);
	}
	AddToPreviewScene(Actor, Component);
	Actor->SetRootComponent(Component);
	Invalidate();
	return Component;
}

// Slot i gets Materials[i], so three materials fill slots 0 to 2 and any further slots keep the
// mesh's defaults. The mesh is copied into the component, so the caller's mesh is not changed
// afterwards.
UDynamicMeshComponent* SZEVWeftaEditorViewport::AddDynamicMeshToScene(
	UE::Geometry::FDynamicMesh3* Mesh, const TArray<UMaterialInterface*>& Materials, const TArray<UGroomAsset*>& Grooms)
{
	if (!Mesh)
	{
		UE_LOG(LogTemp, Warning, TEXT("AddDynamicMeshToScene: no dynamic mesh to show."));
		return nullptr;
	}
	AActor* Actor = SpawnPreviewActor();
	if (!Actor)
	{
		return nullptr;
	}
	UDynamicMeshComponent* Component = NewObject<UDynamicMeshComponent>(Actor, TEXT("DynamicMesh"), RF_Transient);
	for (int32 Slot = 0; Slot < Materials.Num(); ++Slot)
	{
		Component->SetMaterial(Slot, Materials[Slot]);
	}
	*Component->GetMesh() = *Mesh;
	// Called after the copy so that the component rebuilds its render data from the new mesh.
	Component->NotifyMeshUpdated();
	if (IsPreviewingMobile())
	{
		Component->SetMobility(EComponentMobility::Static);
	}
	AddToPreviewScene(Actor, Component);
	Actor->SetRootComponent(Component);

	// Grooms are named after their assets, attached to the garment with their relative transform
	// kept and added to the same actor. A null entry is logged and skipped, and the rest are still
	// added.
	for (UGroomAsset* Groom : Grooms)
	{
		if (!Groom)
		{
			UE_LOG(LogTemp, Warning, TEXT("AddDynamicMeshToScene: a missing groom of %s is left out."),
				*Component->GetName());
			continue;
		}
		UGroomComponent* GroomComponent =
			NewObject<UGroomComponent>(Actor, FName(*Groom->GetFName().ToString()), RF_Transient);
		GroomComponent->SetGroomAsset(Groom);
		GroomComponent->AttachToComponent(Component, FAttachmentTransformRules::KeepRelativeTransform, NAME_None);
		AddToPreviewScene(Actor, GroomComponent);
	}
	Invalidate();
	return Component;
}

// Works depth first: it removes the children, then the component itself, then destroys the owning
// actor, which also takes the actor's remaining components with it.
void SZEVWeftaEditorViewport::RemoveComponentFromScene(USceneComponent* Component)
{
	if (!Component)
	{
		UE_LOG(LogTemp, Warning, TEXT("RemoveComponentFromScene: no component to remove."));
		return;
	}
	AActor* Owner = Component->GetOwner();
	// The count is read again after each child, in case a removal changes the children.
	for (int32 ChildIndex = 0; ChildIndex < Component->GetNumChildrenComponents(); ++ChildIndex)
	{
		// Each child goes through the same removal, so grooms attached to a garment leave the
		// scene before the garment does.
		RemoveComponentFromScene(Component->GetChildComponent(ChildIndex));
	}
	// Without a scene the component is not unregistered, but its actor is still destroyed.
	if (PreviewScene)
	{
		PreviewScene->RemoveComponent(Component);
	}
	if (Owner)
	{
		Owner->Destroy(false, true);
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("RemoveComponentFromScene: %s has no actor to destroy."), *Component->GetName());
	}
	Invalidate();
}
