// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "HitProxies.h"
#include "SceneManagement.h"
#include "SceneView.h"
#include "ShowFlags.h"
#include "UnrealClient.h"
#include "UnrealWidget.h"
#include "UnrealWidgetFwd.h"

class FEditorModeTools;
class FPreviewScene;
class SEditorViewport;
class SWidget;
class UWorld;

// The camera of an editor viewport: where it is, where it looks and the point it orbits. A move
// that is not instant glides there over TransitionSeconds of ticks.
class UNREALED_API FViewportCameraTransform
{
public:
	static constexpr float TransitionSeconds = 0.25f;

	void SetLocation(const FVector& InLocation);
	void SetRotation(const FRotator& InRotation) { ViewRotation = InRotation; }
	void SetLookAt(const FVector& InLookAt) { LookAt = InLookAt; }
	const FVector& GetLocation() const { return ViewLocation; }
	const FRotator& GetRotation() const { return ViewRotation; }
	const FVector& GetLookAt() const { return LookAt; }

	void TransitionToLocation(const FVector& InDesiredLocation, TWeakPtr<SWidget> EditorViewportWidget, bool bInstant);
	// Advances a glide; true while one is under way.
	bool UpdateTransition(float DeltaSeconds);
	bool IsPlaying() const { return bTransitioning; }
	const FVector& GetDesiredLocation() const { return DesiredLocation; }

private:
	FVector ViewLocation = FVector::ZeroVector;
	FRotator ViewRotation = FRotator::ZeroRotator;
	FVector LookAt = FVector::ZeroVector;
	FVector StartLocation = FVector::ZeroVector;
	FVector DesiredLocation = FVector::ZeroVector;
	float TransitionElapsed = 0.0f;
	bool bTransitioning = false;
};

// What every editor viewport draws besides the scene: the pivot, the world box, the kill-Z plane
// and the grid (lines in the XY plane through the origin). Only the grid is drawn by the stand-in.
struct UNREALED_API FEditorCommonDrawHelper
{
	bool bDrawGrid = true;
	bool bDrawPivot = false;
	bool bDrawWorldBox = false;
	bool bDrawKillZ = false;
	FColor GridColorAxis = FColor(70, 70, 70);
	FColor GridColorMajor = FColor(40, 40, 40);
	FColor GridColorMinor = FColor(20, 20, 20);
	float PerspectiveGridSize = 4096.0f;
	int32 NumCells = 64;

	// The grid spans PerspectiveGridSize to either side of the origin, NumCells cells in all along
	// each axis; every eighth line is a major line, those through the origin are axis lines.
	void Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI) const;
};

DECLARE_DELEGATE_RetVal(bool, FViewportStateGetter);

// The client of an editor viewport: its camera, show flags, mode tools and input handling.
// Mouse buttons: a press starts tracking, a release without a drag in between is a click, handed
// to ProcessClick with the hit proxy under the mouse. A drag of the left button orbits the camera
// about its look-at point. F9 asks for a screenshot of the next frame.
class UNREALED_API FEditorViewportClient : public FViewportClient
{
public:
	// Without mode tools the client makes and owns its own.
	FEditorViewportClient(FEditorModeTools* InModeTools, FPreviewScene* InPreviewScene = nullptr,
		const TWeakPtr<SEditorViewport>& InEditorViewportWidget = nullptr);
	~FEditorViewportClient() override;
	FEditorViewportClient(const FEditorViewportClient&) = delete;
	FEditorViewportClient& operator=(const FEditorViewportClient&) = delete;

	// Camera.
	FViewportCameraTransform& GetViewTransform() { return ViewTransform; }
	const FViewportCameraTransform& GetViewTransform() const { return ViewTransform; }
	bool IsPerspective() const { return true; }
	void SetViewLocation(const FVector& NewLocation) { ViewTransform.SetLocation(NewLocation); }
	void SetViewRotation(const FRotator& NewRotation) { ViewTransform.SetRotation(NewRotation); }
	FVector GetViewLocation() const { return ViewTransform.GetLocation(); }
	FRotator GetViewRotation() const { return ViewTransform.GetRotation(); }
	void SetLookAtLocation(const FVector& LookAt) { ViewTransform.SetLookAt(LookAt); }
	FVector GetLookAtLocation() const { return ViewTransform.GetLookAt(); }
	// Moves the camera back along its view direction until the sphere around the box fills the
	// view, looking at the box's centre; animated unless instant.
	void FocusViewportOnBox(const FBox& BoundingBox, bool bInstant = false);

	void SetRealtime(bool bInRealtime) { bIsRealtime = bInRealtime; }
	bool IsRealtime() const { return bIsRealtime; }
	void SetViewMode(EViewModeIndex InViewModeIndex) { ViewModeIndex = InViewModeIndex; }
	EViewModeIndex GetViewMode() const { return ViewModeIndex; }
	void OverrideNearClipPlane(float InNearPlane) { NearPlane = InNearPlane; }
	float GetNearClipPlane() const { return NearPlane; }

	// The Grid entry: toggles the grid of the draw helper.
	void SetShowGrid();
	bool IsSetShowGridChecked() const { return DrawHelper.bDrawGrid; }
	// Switches the show flags' advanced features (post processing) on or off.
	void SetAdvancedShowFlagsForScene(bool bAdvancedShowFlags);

	// Asks the viewport to redraw (and its hit proxies).
	void Invalidate(bool bInvalidateChildViews = true, bool bInvalidateHitProxies = true);
	bool IsVisible() const { return !VisibilityDelegate.IsBound() || VisibilityDelegate.Execute(); }

	// FViewportClient
	void Draw(FViewport* InViewport, FCanvas* Canvas) override;
	bool InputKey(const FInputKeyEventArgs& EventArgs) override;
	bool InputAxis(FViewport* InViewport, FInputDeviceId InputDevice, FKey Key, float Delta, float DeltaTime,
		int32 NumSamples = 1, bool bGamepad = false) override;

	// Draws the client's own primitives of a frame: the common helpers.
	virtual void Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI);
	// Draws over the frame once the scene is drawn.
	virtual void DrawCanvas(FViewport& InViewport, FSceneView& View, FCanvas& Canvas);
	virtual void ProcessClick(
		FSceneView& View, HHitProxy* HitProxy, FKey Key, EInputEvent Event, uint32 HitX, uint32 HitY);
	// F9 pressed asks for a screenshot of the next frame (true); other keys are not taken.
	bool InputTakeScreenshot(FViewport* InViewport, FKey Key, EInputEvent Event);
	// Advances a camera glide and redraws while it lasts.
	virtual void Tick(float DeltaSeconds);
	virtual bool ShouldOrbitCamera() const { return bUsingOrbitCamera; }

	// Transform widget.
	virtual UE::Widget::EWidgetMode GetWidgetMode() const;
	virtual void SetWidgetMode(UE::Widget::EWidgetMode NewMode);
	virtual FVector GetWidgetLocation() const;
	virtual FMatrix GetWidgetCoordSystem() const;
	virtual ECoordSystem GetWidgetCoordSystemSpace() const;
	virtual bool CanSetWidgetMode(UE::Widget::EWidgetMode NewMode) const;
	virtual bool CanCycleWidgetMode() const;
	virtual void TrackingStarted(const FInputEventState& InInputState, bool bIsDraggingWidget, bool bNudge);
	virtual void TrackingStopped();

	// The view of the next frame.
	FSceneView CalcSceneView(FSceneViewFamily* ViewFamily) const;

	FEditorModeTools* GetModeTools() const { return ModeTools; }
	FPreviewScene* GetPreviewScene() const { return PreviewScene; }
	virtual UWorld* GetWorld() const;
	TWeakPtr<SEditorViewport> GetEditorViewportWidget() const { return EditorViewportWidget; }

	FViewport* Viewport = nullptr;
	FEngineShowFlags EngineShowFlags;
	FEditorCommonDrawHelper DrawHelper;
	FViewportStateGetter VisibilityDelegate;
	float ViewFOV = 90.0f;
	bool bUsingOrbitCamera = false;
	bool bSetListenerPosition = true;
	// While set, the client takes no input (it reports every key and axis as handled).
	bool bDisableInput = false;
	// Whether the axes indicator is drawn in a corner (the stand-in draws none).
	bool bDrawAxes = true;
	TSharedPtr<FWidget> Widget;

protected:
	TWeakPtr<SEditorViewport> EditorViewportWidget;
	FPreviewScene* PreviewScene;
	FEditorModeTools* ModeTools;

private:
	TUniquePtr<FEditorModeTools> OwnedModeTools;
	FViewportCameraTransform ViewTransform;
	EViewModeIndex ViewModeIndex = VMI_Lit;
	float NearPlane = 10.0f;
	bool bIsRealtime = false;
	FKey TrackingKey;
	bool bMouseMovedWhileTracking = false;
};
