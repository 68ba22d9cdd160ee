// Copyright ZEV. All Rights Reserved.

#include "EditorViewportClient.h"

#include "EditorModeManager.h"
#include "PreviewScene.h"
#include "SEditorViewport.h"
#include "SoftwareSceneRenderer.h"

namespace
{
// Degrees the camera turns per unit of mouse movement while orbiting.
constexpr float OrbitDegreesPerUnit = 0.25f;

// True only for the left, right and middle mouse buttons; InputKey returns false for every other
// key, so those keys are not consumed.
bool IsMouseButton(const FKey& Key)
{
	return Key == EKeys::LeftMouseButton || Key == EKeys::RightMouseButton || Key == EKeys::MiddleMouseButton;
}
}

// Moves the camera at once: view and desired location become equal and any glide in progress is
// cancelled, so the next UpdateTransition returns false.
void FViewportCameraTransform::SetLocation(const FVector& InLocation)
{
	ViewLocation = InLocation;
	DesiredLocation = InLocation;
	bTransitioning = false;
}

// With bInstant this is just SetLocation; otherwise it records the current view location as the
// glide's start and restarts its clock, leaving ViewLocation unchanged until Tick calls
// UpdateTransition. The widget argument is unused.
void FViewportCameraTransform::TransitionToLocation(
	const FVector& InDesiredLocation, TWeakPtr<SWidget> EditorViewportWidget, bool bInstant)
{
	(void)EditorViewportWidget;
	if (bInstant)
	{
		SetLocation(InDesiredLocation);
		return;
	}
	StartLocation = ViewLocation;
	DesiredLocation = InDesiredLocation;
	TransitionElapsed = 0.0f;
	bTransitioning = true;
}

// Advances the glide by DeltaSeconds and returns true while one was running, including the step
// that finishes it. Alpha is elapsed time over TransitionSeconds, clamped to [0,1], then eased as
// 1-(1-a)^2: half the time (a = 0.5) covers 0.75 of the way. At Alpha 1 the view sits exactly on
// DesiredLocation and bTransitioning clears.
bool FViewportCameraTransform::UpdateTransition(float DeltaSeconds)
{
	if (!bTransitioning)
	{
		return false;
	}
	TransitionElapsed += DeltaSeconds;
	const float Alpha = FMath::Clamp(TransitionElapsed / TransitionSeconds, 0.0f, 1.0f);
	// Eases out, as the engine's camera glide does.
	const float Eased = 1.0f - (1.0f - Alpha) * (1.0f - Alpha);
	ViewLocation = StartLocation + (DesiredLocation - StartLocation) * Eased;
	bTransitioning = Alpha < 1.0f;
	return true;
}

// Draws a square grid on the z=0 plane, spanning -PerspectiveGridSize to +PerspectiveGridSize on x
// and y, only when both the helper's flag and the view family's Grid show flag are set.
void FEditorCommonDrawHelper::Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI) const
{
	if (!bDrawGrid || !View->Family->EngineShowFlags.Grid)
	{
		return;
	}
	checkf(NumCells > 0 && PerspectiveGridSize > 0.0f, TEXT("A grid of %d cells over %f units"), NumCells,
		PerspectiveGridSize);
	const double Size = PerspectiveGridSize;
	// HalfCells lines lie on each side of the origin, so 2*HalfCells+1 lines run in each
	// direction; NumCells 16 over size 1000 gives HalfCells 8, Step 125 and lines at -1000, -875,
	// ..., 1000. The Max keeps NumCells 1 from giving zero and dividing by it.
	const int32 HalfCells = FMath::Max(1, NumCells / 2);
	const double Step = Size / HalfCells;
	for (int32 Line = -HalfCells; Line <= HalfCells; ++Line)
	{
		// The centre line takes the axis colour, every eighth line out from it (either side) the
		// major colour, and the rest the minor colour.
		const FColor Color = Line == 0 ? GridColorAxis : (Line % 8 == 0 ? GridColorMajor : GridColorMinor);
		const double Offset = Line * Step;
		PDI->DrawLine(FVector(Offset, -Size, 0.0), FVector(Offset, Size, 0.0), FLinearColor(Color), SDPG_World);
		PDI->DrawLine(FVector(-Size, Offset, 0.0), FVector(Size, Offset, 0.0), FLinearColor(Color), SDPG_World);
	}
}

// With no mode tools passed in, the client makes and owns its own, so ModeTools is never null
// after construction and the widget getters below use it unchecked.
FEditorViewportClient::FEditorViewportClient(FEditorModeTools* InModeTools, FPreviewScene* InPreviewScene,
	const TWeakPtr<SEditorViewport>& InEditorViewportWidget)
	: Widget(MakeShared<FWidget>())
	, EditorViewportWidget(InEditorViewportWidget)
	, PreviewScene(InPreviewScene)
	, ModeTools(InModeTools)
{
	if (!ModeTools)
	{
		OwnedModeTools = MakeUnique<FEditorModeTools>();
		ModeTools = OwnedModeTools.Get();
	}
}

FEditorViewportClient::~FEditorViewportClient() = default;

// The radius is the extent's length, at least 10, and the camera backs off along its current view
// direction by radius / tan(FOV/2) so that radius fits the field of view; FOV 90 gives tan 45° =
// 1, so radius 200 puts the camera 200 units from the centre. The look-at point moves at once; the
// location glides unless bInstant.
void FEditorViewportClient::FocusViewportOnBox(const FBox& BoundingBox, bool bInstant)
{
	const FVector Position = BoundingBox.GetCenter();
	const double Radius = FMath::Max(BoundingBox.GetExtent().Size(), 10.0);
	const double HalfFOVRadians = FMath::DegreesToRadians(0.5 * ViewFOV);
	const double Distance = Radius / FMath::Tan(HalfFOVRadians);
	ViewTransform.SetLookAt(Position);
	ViewTransform.TransitionToLocation(
		Position - GetViewRotation().Vector() * Distance, EditorViewportWidget, bInstant);
	Invalidate();
}

// Toggles the grid on each call rather than setting it.
void FEditorViewportClient::SetShowGrid()
{
	DrawHelper.bDrawGrid = !DrawHelper.bDrawGrid;
	Invalidate();
}

void FEditorViewportClient::SetAdvancedShowFlagsForScene(bool bAdvancedShowFlags)
{
	if (bAdvancedShowFlags)
	{
		EngineShowFlags.EnableAdvancedFeatures();
	}
	else
	{
		EngineShowFlags.DisableAdvancedFeatures();
	}
}

// Does nothing before a viewport is attached, or after SEditorViewport's destructor clears it.
// Invalidating hit proxies uses the viewport's full Invalidate; otherwise only the display is
// redrawn. The child-views flag is unused.
void FEditorViewportClient::Invalidate(bool bInvalidateChildViews, bool bInvalidateHitProxies)
{
	(void)bInvalidateChildViews;
	if (!Viewport)
	{
		return;
	}
	if (bInvalidateHitProxies)
	{
		Viewport->Invalidate();
	}
	else
	{
		Viewport->InvalidateDisplay();
	}
}

// Copies this client's show flags into the family, so the Grid check in
// FEditorCommonDrawHelper::Draw reads them, and sizes the view to the viewport's pixels.
FSceneView FEditorViewportClient::CalcSceneView(FSceneViewFamily* ViewFamily) const
{
	checkf(Viewport, TEXT("CalcSceneView of a client without a viewport"));
	ViewFamily->EngineShowFlags = EngineShowFlags;
	const FIntPoint Size = Viewport->GetSizeXY();
	return FSceneView(ViewFamily, GetViewLocation(), GetViewRotation(), ViewFOV, NearPlane, Size.X, Size.Y);
}

// The world, when the preview scene has one, is rendered first, then this client's primitives such
// as the grid over it, then the canvas pass, which draws nothing here.
void FEditorViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
	checkf(InViewport == Viewport, TEXT("An editor viewport client draws only into its own viewport"));
	FSceneViewFamily ViewFamily;
	FSceneView View = CalcSceneView(&ViewFamily);
	FSoftwareSceneRenderer Renderer(View, InViewport->GetRenderTarget());
	if (const UWorld* World = GetWorld())
	{
		Renderer.DrawWorld(World);
	}
	Draw(&View, &Renderer);
	DrawCanvas(*InViewport, View, *Canvas);
}

void FEditorViewportClient::Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
	DrawHelper.Draw(View, PDI);
}

void FEditorViewportClient::DrawCanvas(FViewport& InViewport, FSceneView& View, FCanvas& Canvas)
{
	(void)InViewport;
	(void)View;
	(void)Canvas;
}

void FEditorViewportClient::ProcessClick(
	FSceneView& View, HHitProxy* HitProxy, FKey Key, EInputEvent Event, uint32 HitX, uint32 HitY)
{
	(void)View;
	(void)HitProxy;
	(void)Key;
	(void)Event;
	(void)HitX;
	(void)HitY;
}

// The first press of a mouse button while none is tracked becomes TrackingKey; releasing that same
// key ends tracking, and if the mouse did not move in between it is handled as a click at the
// cursor. Other mouse presses and releases during tracking are consumed with no effect, and with
// input disabled every key is consumed.
bool FEditorViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	if (bDisableInput)
	{
		return true;
	}
	if (!IsMouseButton(EventArgs.Key))
	{
		return false;
	}
	if (EventArgs.Event == IE_Pressed && !TrackingKey.IsValid())
	{
		TrackingKey = EventArgs.Key;
		bMouseMovedWhileTracking = false;
		TrackingStarted(FInputEventState(EventArgs.Viewport, EventArgs.Key, EventArgs.Event), false, false);
	}
	else if (EventArgs.Event == IE_Released && EventArgs.Key == TrackingKey)
	{
		TrackingKey = FKey();
		TrackingStopped();
		// bMouseMovedWhileTracking is set by InputAxis on any nonzero mouse delta, so only a
		// release with no movement since the press counts as a click.
		if (!bMouseMovedWhileTracking && Viewport)
		{
			const int32 HitX = Viewport->GetMouseX();
			const int32 HitY = Viewport->GetMouseY();
			HHitProxy* HitProxy = Viewport->GetHitProxy(HitX, HitY);
			// The proxy belongs to the frame just drawn; keep it while the click is handled.
			TSharedPtr<HHitProxy> KeptProxy;
			if (HitProxy)
			{
				KeptProxy = HitProxy->AsShared();
			}
			// The click gets a fresh view built as Draw builds it, so ProcessClick sees the
			// current camera.
			FSceneViewFamily ViewFamily;
			FSceneView View = CalcSceneView(&ViewFamily);
			ProcessClick(View, KeptProxy.Get(), EventArgs.Key, EventArgs.Event, HitX, HitY);
		}
	}
	return true;
}

// Consumes only mouse X/Y motion while a button is tracked; any nonzero delta marks the press as a
// drag so its release is not a click. The camera orbits only with the left button and when
// ShouldOrbitCamera agrees.
bool FEditorViewportClient::InputAxis(FViewport* InViewport, FInputDeviceId InputDevice, FKey Key, float Delta,
	float DeltaTime, int32 NumSamples, bool bGamepad)
{
	(void)InViewport;
	(void)InputDevice;
	(void)DeltaTime;
	(void)NumSamples;
	(void)bGamepad;
	if (bDisableInput)
	{
		return true;
	}
	if ((Key != EKeys::MouseX && Key != EKeys::MouseY) || !TrackingKey.IsValid())
	{
		return false;
	}
	if (Delta != 0.0f)
	{
		bMouseMovedWhileTracking = true;
	}
	if (TrackingKey == EKeys::LeftMouseButton && ShouldOrbitCamera())
	{
		// Moving the mouse 40 units along X turns the yaw by 40 × 0.25 = 10 degrees; pitch is
		// clamped to ±89 so the view never points straight up or down.
		FRotator Rotation = GetViewRotation();
		if (Key == EKeys::MouseX)
		{
			Rotation.Yaw += Delta * OrbitDegreesPerUnit;
		}
		else
		{
			Rotation.Pitch = FMath::Clamp(Rotation.Pitch + Delta * OrbitDegreesPerUnit, -89.0, 89.0);
		}
		// The distance to the look-at point is taken before the rotation changes and kept, so the
		// camera swings on a sphere around that point.
		const double Distance = (GetLookAtLocation() - GetViewLocation()).Size();
		SetViewRotation(Rotation);
		SetViewLocation(GetLookAtLocation() - Rotation.Vector() * Distance);
		Invalidate();
	}
	return true;
}

// Only a press of F9 requests a screenshot and returns true; other keys, and F9's release, return
// false. The viewport is then invalidated so a new frame is drawn.
bool FEditorViewportClient::InputTakeScreenshot(FViewport* InViewport, FKey Key, EInputEvent Event)
{
	(void)InViewport;
	if (Key != EKeys::F9 || Event != IE_Pressed)
	{
		return false;
	}
	FScreenshotRequest::RequestScreenshot(FString(), false, true);
	Invalidate();
	return true;
}

// Drives the glide started by TransitionToLocation and redraws only on ticks where the camera
// moved.
void FEditorViewportClient::Tick(float DeltaSeconds)
{
	if (ViewTransform.UpdateTransition(DeltaSeconds))
	{
		Invalidate();
	}
}

// This and the widget queries below forward to ModeTools, which the constructor guarantees is set.
UE::Widget::EWidgetMode FEditorViewportClient::GetWidgetMode() const
{
	return ModeTools->GetWidgetMode();
}

void FEditorViewportClient::SetWidgetMode(UE::Widget::EWidgetMode NewMode)
{
	ModeTools->SetWidgetMode(NewMode);
	Invalidate();
}

FVector FEditorViewportClient::GetWidgetLocation() const
{
	return ModeTools->GetWidgetLocation();
}

FMatrix FEditorViewportClient::GetWidgetCoordSystem() const
{
	return ModeTools->GetCustomInputCoordinateSystem();
}

ECoordSystem FEditorViewportClient::GetWidgetCoordSystemSpace() const
{
	return ModeTools->GetCoordSystem();
}

bool FEditorViewportClient::CanSetWidgetMode(UE::Widget::EWidgetMode NewMode) const
{
	return ModeTools->UsesTransformWidget(NewMode);
}

bool FEditorViewportClient::CanCycleWidgetMode() const
{
	return true;
}

// Empty hook that InputKey calls when a mouse press starts tracking; TrackingStopped below is its
// counterpart on release.
void FEditorViewportClient::TrackingStarted(const FInputEventState& InInputState, bool bIsDraggingWidget, bool bNudge)
{
	(void)InInputState;
	(void)bIsDraggingWidget;
	(void)bNudge;
}

void FEditorViewportClient::TrackingStopped() {}

// Null without a preview scene, in which case Draw skips the world pass.
UWorld* FEditorViewportClient::GetWorld() const
{
	return PreviewScene ? PreviewScene->GetWorld() : nullptr;
}
