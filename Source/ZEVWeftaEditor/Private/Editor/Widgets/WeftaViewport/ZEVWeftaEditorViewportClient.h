// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorViewportClient.h"

class FAdvancedPreviewScene;
class IZEVWeftaEditor;
class SZEVWeftaEditorViewport;
class USceneComponent;

// One line of the viewport's statistics overlay: its text and the application's text-block style
// it is shown with.
struct FOverlayTextItem
{
	explicit FOverlayTextItem(const FText& InText, const FName& InStyle = TEXT("TextBlock.ShadowedText"))
		: Text(InText)
		, Style(InStyle)
	{
	}

	FText Text;
	FName Style;
};

// The client of the Wefta editor window's preview viewport: a lit, orbiting view of the window's
// preview scene with a statistics overlay of the garments and the avatar. Clicks select, F focuses
// and Delete removes the selected garment and avatar components, all through the window's
// interface. It also keeps the Show menu's normal, tangent and binormal toggles, which are state
// only: nothing draws from them.
class FZEVWeftaEditorViewportClient : public FEditorViewportClient,
									  public TSharedFromThis<FZEVWeftaEditorViewportClient>
{
public:
	FZEVWeftaEditorViewportClient(const TWeakPtr<IZEVWeftaEditor>& InEditor,
		const TSharedRef<SZEVWeftaEditorViewport>& InViewport, FAdvancedPreviewScene& InPreviewScene);
	~FZEVWeftaEditorViewportClient() override;

	// FEditorViewportClient
	bool InputKey(const FInputKeyEventArgs& EventArgs) override;
	bool InputAxis(FViewport* InViewport, FInputDeviceId InputDevice, FKey Key, float Delta, float DeltaTime,
		int32 NumSamples = 1, bool bGamepad = false) override;
	void ProcessClick(
		FSceneView& View, HHitProxy* HitProxy, FKey Key, EInputEvent Event, uint32 HitX, uint32 HitY) override;
	void DrawCanvas(FViewport& InViewport, FSceneView& View, FCanvas& Canvas) override;
	using FEditorViewportClient::Draw;
	void Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI) override;
	void Tick(float DeltaSeconds) override;
	bool ShouldOrbitCamera() const override;
	UE::Widget::EWidgetMode GetWidgetMode() const override;
	void SetWidgetMode(UE::Widget::EWidgetMode NewMode) override;
	FVector GetWidgetLocation() const override;
	FMatrix GetWidgetCoordSystem() const override;
	ECoordSystem GetWidgetCoordSystemSpace() const override;
	bool CanSetWidgetMode(UE::Widget::EWidgetMode NewMode) const override;
	bool CanCycleWidgetMode() const override;
	void TrackingStarted(const FInputEventState& InInputState, bool bIsDraggingWidget, bool bNudge) override;
	void TrackingStopped() override;

	// The Show menu's toggles; each records a usage event and redraws.
	void ToggleDrawNormals();
	void ToggleDrawTangents();
	void ToggleDrawBinormals();
	bool IsDrawNormalsChecked() const { return bDrawNormals; }
	bool IsDrawTangentsChecked() const { return bDrawTangents; }
	bool IsDrawBinormalsChecked() const { return bDrawBinormals; }

	void SetDrawNormals(bool bInDrawNormals);
	void SetDrawTangents(bool bInDrawTangents);
	void SetDrawBinormals(bool bInDrawBinormals);
	// Sets the engine's grid show flag (the Show menu's Grid entry toggles the grid itself).
	using FEditorViewportClient::SetShowGrid;
	void SetShowGrid(bool bInShowGrid);

private:
	void SetDrawFlag(bool& bFlag, bool bValue, const TCHAR* AttributeName);
	void RecordToolbarUsage(const TCHAR* AttributeName, bool bValue) const;
	void OnAssetViewerSettingsChanged(const FName& PropertyName);
	void ApplyPostProcessingOfProfile(int32 ProfileIndex);
	bool IsShowingTransformWidget() const;
	void RemoveSelectedComponentsOfType(int32 ObjectType, const TArray<USceneComponent*>& Selection) const;

	TWeakPtr<IZEVWeftaEditor> EditorPtr;
	bool bDrawNormals = false;
	bool bDrawTangents = false;
	bool bDrawBinormals = false;
	TWeakPtr<SZEVWeftaEditorViewport> ViewportPtr;
	FAdvancedPreviewScene* AdvancedPreviewScene;
};
