// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "SAssetEditorViewport.h"
#include "SCommonEditorViewportToolbarBase.h"
#include "RHIDefinitions.h"
#include "UObject/GCObject.h"

class AActor;
class FAdvancedPreviewScene;
class FZEVWeftaEditorViewportClient;
class IZEVWeftaEditor;
class SVerticalBox;
class UDynamicMeshComponent;
class UGroomAsset;
class UMaterialInterface;
class UPrimitiveComponent;
class USceneComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
struct FOverlayTextItem;

namespace UE::Geometry
{
class FDynamicMesh3;
}

// The Wefta editor window's preview viewport: it owns the viewport client, shows the client's
// statistics overlay and the feature-level indicator, binds the window's Show commands and puts
// the preview objects into the window's preview scene, each on an actor of its own.
class SZEVWeftaEditorViewport : public SAssetEditorViewport,
								public FGCObject,
								public ICommonEditorViewportToolbarInfoProvider
{
public:
	SLATE_BEGIN_ARGS(SZEVWeftaEditorViewport) {}
	SLATE_END_ARGS()

	void Construct(
		const FArguments& InArgs, TWeakPtr<IZEVWeftaEditor> InEditor, TSharedPtr<FAdvancedPreviewScene> InPreviewScene);
	~SZEVWeftaEditorViewport() override;

	// Shows an avatar: a skeletal mesh component named "SkeletalMesh" as the root of a new actor.
	USkeletalMeshComponent* AddSkeletalMeshToScene(USkeletalMesh* Mesh);
	// Shows a garment: a dynamic mesh component named "DynamicMesh" holding a copy of the mesh,
	// one material per slot, with a groom component per groom attached to it, all on a new actor.
	UDynamicMeshComponent* AddDynamicMeshToScene(UE::Geometry::FDynamicMesh3* Mesh,
		const TArray<UMaterialInterface*>& Materials, const TArray<UGroomAsset*>& Grooms);
	// Takes a preview component, the components attached to it (first, depth first) and its actor
	// out of the preview.
	void RemoveComponentFromScene(USceneComponent* Component);
	// Replaces the overlay's lines.
	void PopulateOverlayText(const TArray<FOverlayTextItem>& Items);

	TSharedPtr<FZEVWeftaEditorViewportClient> GetWeftaViewportClient() const { return EditorViewportClient; }

	// SEditorViewport
	bool IsVisible() const override;

	// ICommonEditorViewportToolbarInfoProvider
	TSharedRef<SEditorViewport> GetViewportWidget() override;
	TSharedPtr<FExtender> GetExtenders() const override;
	void OnFloatingButtonClicked() override {}

	// FGCObject: the preview's objects belong to the scene, the widget holds none.
	void AddReferencedObjects(FReferenceCollector& Collector) override { (void)Collector; }
	FString GetReferencerName() const override { return FString(); }

protected:
	TSharedRef<FEditorViewportClient> MakeEditorViewportClient() override;
	TSharedPtr<SWidget> MakeViewportToolbar() override;
	void PopulateViewportOverlays(TSharedRef<SOverlay> Overlay) override;
	void BindCommands() override;

private:
	// A plain actor at the origin of the preview world; null (logged) without a world.
	AActor* SpawnPreviewActor() const;
	// Adds the component to the actor's components and to the preview scene at the origin.
	void AddToPreviewScene(AActor* Actor, UPrimitiveComponent* Component) const;
	void ChangePreviewWorldFeatureLevel(ERHIFeatureLevel::Type NewFeatureLevel) const;

	TWeakPtr<IZEVWeftaEditor> EditorPtr;
	TSharedPtr<FAdvancedPreviewScene> PreviewScene;
	TSharedPtr<FZEVWeftaEditorViewportClient> EditorViewportClient;
	TSharedPtr<SVerticalBox> OverlayTextVerticalBox;
	FDelegateHandle PreviewFeatureLevelChangedHandle;
};
