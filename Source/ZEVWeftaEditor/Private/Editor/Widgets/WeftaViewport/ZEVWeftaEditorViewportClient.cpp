// Copyright ZEV. All Rights Reserved.

#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"

#include "AdvancedPreviewScene.h"
#include "AssetViewerSettings.h"
#include "Components/PrimitiveComponent.h"
#include "Editor/EditorPerProjectUserSettings.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/ZEVWeftaEditorInterface.h"
#include "EditorModeManager.h"
#include "Engine/World.h"
#include "EngineAnalytics.h"
#include "GameFramework/Actor.h"
#include "Settings/LevelEditorViewportSettings.h"
#include "WeftaEnums.h"

// The overlay's LOCTEXT keys below fall under the "UnrealEd" namespace.
#define LOCTEXT_NAMESPACE "UnrealEd"

namespace
{
// The editor interface takes object types as int32, so both types are converted once here.
constexpr int32 GarmentType = static_cast<int32>(ZevWeftaCore::WeftaObjectType::Garment);
constexpr int32 AvatarType = static_cast<int32>(ZevWeftaCore::WeftaObjectType::Avatar);

// Fills {0} with the count formatted as a number, so 12345 may read "12,345" depending on the
// locale.
FText Counted(const FText& Pattern, int32 Count)
{
	return FText::Format(Pattern, FText::AsNumber(Count));
}
}

// The editor and the viewport are held weakly, so the client keeps neither alive. The scene is
// held by raw pointer and must outlive the client, which the viewport's destructor ensures by
// releasing the client first.
FZEVWeftaEditorViewportClient::FZEVWeftaEditorViewportClient(const TWeakPtr<IZEVWeftaEditor>& InEditor,
	const TSharedRef<SZEVWeftaEditorViewport>& InViewport, FAdvancedPreviewScene& InPreviewScene)
	: FEditorViewportClient(nullptr, &InPreviewScene, StaticCastSharedRef<SEditorViewport>(InViewport))
	, EditorPtr(InEditor)
	, ViewportPtr(InViewport)
	, AdvancedPreviewScene(&InPreviewScene)
{
	// The grid waits for the Show menu; the other helpers have no place in an asset preview.
	DrawHelper.bDrawPivot = false;
	DrawHelper.bDrawWorldBox = false;
	DrawHelper.bDrawKillZ = false;
	DrawHelper.bDrawGrid = false;
	DrawHelper.GridColorAxis = FColor(160, 160, 160, 255);
	DrawHelper.GridColorMajor = FColor(144, 144, 144, 255);
	DrawHelper.GridColorMinor = FColor(128, 128, 128, 255);
	DrawHelper.PerspectiveGridSize = 2048.0f;
	DrawHelper.NumCells = 64;

	// A lit preview: editor primitives composited into the scene, translucency drawn apart, no
	// snapping, and the selection outlined as the level editor's viewports do.
	EngineShowFlags.SetCompositeEditorPrimitives(true);
	EngineShowFlags.SetSeparateTranslucency(true);
	EngineShowFlags.SetSnap(false);
	EngineShowFlags.SetSelectionOutline(GetDefault<ULevelEditorViewportSettings>()->bUseSelectionOutline);
	bDrawAxes = false;

	SetViewMode(VMI_Lit);
	// A near plane of 1 unit lets the camera come close to a garment without cutting into it.
	OverrideNearClipPlane(1.0f);
	bUsingOrbitCamera = true;

	// AddRaw tracks no lifetime, so the destructor has to remove this binding.
	UAssetViewerSettings::Get()->OnAssetViewerSettingsChanged().AddRaw(
		this, &FZEVWeftaEditorViewportClient::OnAssetViewerSettingsChanged);
	// The first profile comes from the per-project user settings; later changes arrive through
	// OnAssetViewerSettingsChanged.
	ApplyPostProcessingOfProfile(GetDefault<UEditorPerProjectUserSettings>()->AssetViewerProfileIndex);
}

// Unbinds from the settings delegate before the client is freed.
FZEVWeftaEditorViewportClient::~FZEVWeftaEditorViewportClient()
{
	UAssetViewerSettings::Get()->OnAssetViewerSettingsChanged().RemoveAll(this);
	EditorPtr.Reset();
	ViewportPtr.Reset();
}

bool FZEVWeftaEditorViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	// All three see the key, whoever handles it.
	bool bHandled = FEditorViewportClient::InputKey(EventArgs);
	// The |= means the screenshot and scene handlers run even when an earlier handler took the
	// key.
	bHandled |= InputTakeScreenshot(EventArgs.Viewport, EventArgs.Key, EventArgs.Event);
	bHandled |= AdvancedPreviewScene->HandleInputKey(EventArgs);

	const TSharedPtr<IZEVWeftaEditor> Editor = EditorPtr.Pin();
	if (!Editor)
	{
		return bHandled;
	}
	// Both keys act on the press and on the release: focusing twice gives the same view, and the
	// second removal finds nothing left to remove.
	if (EventArgs.Key == EKeys::F)
	{
		Editor->FocusViewports();
	}
	else if (EventArgs.Key == EKeys::Platform_Delete)
	{
		const TArray<USceneComponent*> Selection = Editor->GetSelectedComponents();
		// Garments are removed first, then avatars. Each pass looks only at components that the
		// editor lists for that type.
		RemoveSelectedComponentsOfType(GarmentType, Selection);
		RemoveSelectedComponentsOfType(AvatarType, Selection);
	}
	return bHandled;
}

// Called only from InputKey after the editor has been pinned. Matches are collected first and
// removed afterwards, so no removal runs while the editor's list is being walked.
void FZEVWeftaEditorViewportClient::RemoveSelectedComponentsOfType(
	int32 ObjectType, const TArray<USceneComponent*>& Selection) const
{
	const TSharedPtr<IZEVWeftaEditor> Editor = EditorPtr.Pin();
	TArray<USceneComponent*> ToRemove;
	for (USceneComponent* Component : Editor->GetComponentsOfType(ObjectType))
	{
		if (Selection.Contains(Component))
		{
			ToRemove.Add(Component);
		}
	}
	for (USceneComponent* Component : ToRemove)
	{
		Editor->RemoveObjectComponent(ObjectType, Component);
	}
}

// While input is disabled every axis event is swallowed. The scene handles input first, for
// example to move the preview's light; when it takes the event the view redraws and the camera
// does not move.
bool FZEVWeftaEditorViewportClient::InputAxis(FViewport* InViewport, FInputDeviceId InputDevice, FKey Key, float Delta,
	float DeltaTime, int32 NumSamples, bool bGamepad)
{
	if (bDisableInput)
	{
		return true;
	}
	if (AdvancedPreviewScene->HandleViewportInput(InViewport, InputDevice, Key, Delta, DeltaTime, NumSamples, bGamepad))
	{
		Invalidate();
		return true;
	}
	return FEditorViewportClient::InputAxis(InViewport, InputDevice, Key, Delta, DeltaTime, NumSamples, bGamepad);
}

// Selection rules: clicking empty space clears the selection, and a plain click selects only the
// clicked component. With Ctrl held, a click toggles the component. For example, from {A, B},
// Ctrl-clicking A gives {B} and Ctrl-clicking C gives {A, B, C}.
void FZEVWeftaEditorViewportClient::ProcessClick(
	FSceneView& View, HHitProxy* HitProxy, FKey Key, EInputEvent Event, uint32 HitX, uint32 HitY)
{
	(void)View;
	(void)Key;
	(void)Event;
	(void)HitX;
	(void)HitY;
	// Either Control key counts. Without a viewport, Ctrl counts as not held.
	const bool bCtrl = Viewport && (Viewport->KeyState(EKeys::LeftControl) || Viewport->KeyState(EKeys::RightControl));
	const TSharedPtr<IZEVWeftaEditor> Editor = EditorPtr.Pin();
	if (!Editor)
	{
		return;
	}

	// Only a component its actor owns counts as clicked: a groom of a garment selects the groom.
	USceneComponent* Clicked = nullptr;
	if (const HActor* ActorProxy = HitProxyCast<HActor>(HitProxy))
	{
		const UPrimitiveComponent* Primitive = ActorProxy->PrimComponent;
		if (ActorProxy->Actor && Primitive && ActorProxy->Actor->GetComponents().Contains(Primitive))
		{
			Clicked = const_cast<UPrimitiveComponent*>(Primitive);
		}
	}

	TArray<USceneComponent*> Selection = Editor->GetSelectedComponents();
	if (!Clicked)
	{
		Selection.Reset();
	}
	else if (!bCtrl)
	{
		Selection = {Clicked};
	}
	else if (Selection.Contains(Clicked))
	{
		Selection.Remove(Clicked);
	}
	else
	{
		Selection.Add(Clicked);
	}
	Editor->SetSelectedComponents(MoveTemp(Selection), true);
}

// Every canvas draw reads fresh statistics and rewrites all ten overlay lines: a garment block,
// two blank lines, then an avatar block. The base then draws the canvas. Without the editor or the
// widget, nothing is drawn, including the base canvas.
void FZEVWeftaEditorViewportClient::DrawCanvas(FViewport& InViewport, FSceneView& View, FCanvas& Canvas)
{
	const TSharedPtr<IZEVWeftaEditor> Editor = EditorPtr.Pin();
	const TSharedPtr<SZEVWeftaEditorViewport> ViewportWidget = ViewportPtr.Pin();
	if (!Editor || !ViewportWidget)
	{
		return;
	}
	const FZEVWeftaObjectStats Garment = Editor->GetObjectStats(GarmentType);
	const FZEVWeftaObjectStats Avatar = Editor->GetObjectStats(AvatarType);
	const TArray<FOverlayTextItem> Lines = {
		FOverlayTextItem(LOCTEXT("GarmentStart_F", "[Garment]")),
		FOverlayTextItem(Counted(LOCTEXT("GarmentNum_F", "Number of Complete Garment:  {0}"), Garment.ComponentCount)),
		FOverlayTextItem(Counted(LOCTEXT("GarmentTriangles_F", "Triangles:  {0}"), Garment.TriangleCount)),
		FOverlayTextItem(Counted(LOCTEXT("GarmentVertices_F", "Vertices:  {0}"), Garment.VertexCount)),
		FOverlayTextItem(FText::GetEmpty()),
		FOverlayTextItem(FText::GetEmpty()),
		FOverlayTextItem(LOCTEXT("AvatarStart_F", "[Avatar]")),
		FOverlayTextItem(Counted(LOCTEXT("AvatarNum_F", "Number of Avatar:  {0}"), Avatar.ComponentCount)),
		FOverlayTextItem(Counted(LOCTEXT("AvatarTriangles_F", "Triangles:  {0}"), Avatar.TriangleCount)),
		FOverlayTextItem(Counted(LOCTEXT("AvatarVertices_F", "Vertices:  {0}"), Avatar.VertexCount)),
	};
	ViewportWidget->PopulateOverlayText(Lines);
	FEditorViewportClient::DrawCanvas(InViewport, View, Canvas);
}

void FZEVWeftaEditorViewportClient::Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
	FEditorViewportClient::Draw(View, PDI);
}

// The preview world is ticked here after the base tick. The tick is skipped while the game thread
// is halted for intra-frame debugging.
void FZEVWeftaEditorViewportClient::Tick(float DeltaSeconds)
{
	FEditorViewportClient::Tick(DeltaSeconds);
	if (!GIntraFrameDebuggingGameThread)
	{
		AdvancedPreviewScene->GetWorld()->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

// The level editor setting for the old orbit controls forces orbiting; otherwise the base decides.
bool FZEVWeftaEditorViewportClient::ShouldOrbitCamera() const
{
	if (GetDefault<ULevelEditorViewportSettings>()->bUseUE3OrbitControls)
	{
		return true;
	}
	return FEditorViewportClient::ShouldOrbitCamera();
}

// The transform widget counts as shown only when the mode tools show it and a real mode is set.
bool FZEVWeftaEditorViewportClient::IsShowingTransformWidget() const
{
	return ModeTools->GetShowWidget() && ModeTools->GetWidgetMode() != UE::Widget::WM_None;
}

// When the widget is hidden, WM_Max stands for no mode.
UE::Widget::EWidgetMode FZEVWeftaEditorViewportClient::GetWidgetMode() const
{
	return IsShowingTransformWidget() ? ModeTools->GetWidgetMode() : UE::Widget::WM_Max;
}

void FZEVWeftaEditorViewportClient::SetWidgetMode(UE::Widget::EWidgetMode NewMode)
{
	if (IsShowingTransformWidget())
	{
		ModeTools->SetWidgetMode(NewMode);
	}
	Invalidate();
}

// When the widget is hidden, the location, coordinate system and space fall back to the origin,
// identity and local.
FVector FZEVWeftaEditorViewportClient::GetWidgetLocation() const
{
	return IsShowingTransformWidget() ? ModeTools->GetWidgetLocation() : FVector::ZeroVector;
}

FMatrix FZEVWeftaEditorViewportClient::GetWidgetCoordSystem() const
{
	return IsShowingTransformWidget() ? ModeTools->GetCustomInputCoordinateSystem() : FMatrix::Identity;
}

ECoordSystem FZEVWeftaEditorViewportClient::GetWidgetCoordSystemSpace() const
{
	return IsShowingTransformWidget() ? ModeTools->GetCoordSystem() : COORD_Local;
}

// The mode cannot change during a drag, and only to modes that the mode tools' transform widget
// uses.
bool FZEVWeftaEditorViewportClient::CanSetWidgetMode(UE::Widget::EWidgetMode NewMode) const
{
	return !Widget->IsDragging() && IsShowingTransformWidget() && ModeTools->UsesTransformWidget(NewMode);
}

bool FZEVWeftaEditorViewportClient::CanCycleWidgetMode() const
{
	return !Widget->IsDragging() && IsShowingTransformWidget();
}

// Tracking is handed to the mode tools; TrackingStopped ends it for the same viewport.
void FZEVWeftaEditorViewportClient::TrackingStarted(
	const FInputEventState& InInputState, bool bIsDraggingWidget, bool bNudge)
{
	(void)InInputState;
	(void)bIsDraggingWidget;
	(void)bNudge;
	ModeTools->StartTracking(this, Viewport);
}

void FZEVWeftaEditorViewportClient::TrackingStopped()
{
	ModeTools->EndTracking(this, Viewport);
}

// Each toggle goes through SetDrawFlag, so it records an analytics event and redraws.
void FZEVWeftaEditorViewportClient::ToggleDrawNormals()
{
	SetDrawFlag(bDrawNormals, !bDrawNormals, TEXT("bDrawNormals"));
}

void FZEVWeftaEditorViewportClient::ToggleDrawTangents()
{
	SetDrawFlag(bDrawTangents, !bDrawTangents, TEXT("bDrawTangents"));
}

void FZEVWeftaEditorViewportClient::ToggleDrawBinormals()
{
	SetDrawFlag(bDrawBinormals, !bDrawBinormals, TEXT("bDrawBinormals"));
}

void FZEVWeftaEditorViewportClient::SetDrawNormals(bool bInDrawNormals)
{
	SetDrawFlag(bDrawNormals, bInDrawNormals, TEXT("bDrawNormals"));
}

void FZEVWeftaEditorViewportClient::SetDrawTangents(bool bInDrawTangents)
{
	SetDrawFlag(bDrawTangents, bInDrawTangents, TEXT("bDrawTangents"));
}

void FZEVWeftaEditorViewportClient::SetDrawBinormals(bool bInDrawBinormals)
{
	SetDrawFlag(bDrawBinormals, bInDrawBinormals, TEXT("bDrawBinormals"));
}

// Sets the grid flag directly rather than toggling it; the Show menu binds the base's toggle
// instead.
void FZEVWeftaEditorViewportClient::SetShowGrid(bool bInShowGrid)
{
	EngineShowFlags.SetGrid(bInShowGrid);
	RecordToolbarUsage(TEXT("EngineShowFlags.Grid"), bInShowGrid);
	Invalidate();
}

// Each change records one analytics event and invalidates the view, even when the value is
// unchanged.
void FZEVWeftaEditorViewportClient::SetDrawFlag(bool& bFlag, bool bValue, const TCHAR* AttributeName)
{
	bFlag = bValue;
	RecordToolbarUsage(AttributeName, bValue);
	Invalidate();
}

// Sends nothing when analytics are unavailable. The value is sent as "True" or "False" under the
// attribute name.
void FZEVWeftaEditorViewportClient::RecordToolbarUsage(const TCHAR* AttributeName, bool bValue) const
{
	if (FEngineAnalytics::IsAvailable())
	{
		FEngineAnalytics::GetProvider().RecordEvent(TEXT("Editor.Usage.ZEV.Toolbar"),
			FAnalyticsEventAttribute(AttributeName, bValue ? TEXT("True") : TEXT("False")));
	}
}

// A None property name is treated as a change that may touch any setting, so post-processing is
// applied again from the scene's current profile.
void FZEVWeftaEditorViewportClient::OnAssetViewerSettingsChanged(const FName& PropertyName)
{
	if (PropertyName == TEXT("bPostProcessingEnabled") || PropertyName.IsNone())
	{
		ApplyPostProcessingOfProfile(AdvancedPreviewScene->GetCurrentProfileIndex());
	}
}

// An index outside the profile list is ignored; for example, index 3 with two profiles changes
// nothing.
void FZEVWeftaEditorViewportClient::ApplyPostProcessingOfProfile(int32 ProfileIndex)
{
	const UAssetViewerSettings* Settings = UAssetViewerSettings::Get();
	if (Settings && Settings->Profiles.IsValidIndex(ProfileIndex))
	{
		SetAdvancedShowFlagsForScene(Settings->Profiles[ProfileIndex].bPostProcessingEnabled);
	}
}

#undef LOCTEXT_NAMESPACE
