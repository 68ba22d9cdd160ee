// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UnrealWidgetFwd.h"

class FEditorViewportClient;
class FViewport;

class IToolkitHost;

// The editor modes of one editor. No mode is ever active headless: the toolkit host is kept, and
// the transform widget's state answers as it does without modes (hidden unless shown, translate
// mode, world space) and is kept when set.
class UNREALED_API FEditorModeTools
{
public:
	FEditorModeTools() = default;
	virtual ~FEditorModeTools() = default;
	FEditorModeTools(const FEditorModeTools&) = delete;
	FEditorModeTools& operator=(const FEditorModeTools&) = delete;

	void SetToolkitHost(TSharedRef<IToolkitHost> Host) { ToolkitHost = Host; }
	TSharedPtr<IToolkitHost> GetToolkitHost() const { return ToolkitHost.Pin(); }
	bool HasToolkitHost() const { return ToolkitHost.IsValid(); }

	bool GetShowWidget() const { return bShowWidget; }
	void SetShowWidget(bool bInShowWidget) { bShowWidget = bInShowWidget; }
	UE::Widget::EWidgetMode GetWidgetMode() const { return WidgetMode; }
	void SetWidgetMode(UE::Widget::EWidgetMode InWidgetMode) { WidgetMode = InWidgetMode; }
	FVector GetWidgetLocation() const { return WidgetLocation; }
	void SetWidgetLocation(const FVector& InLocation) { WidgetLocation = InLocation; }
	FMatrix GetCustomInputCoordinateSystem() const { return FMatrix::Identity; }
	ECoordSystem GetCoordSystem(bool bGetRawValue = false) const
	{
		(void)bGetRawValue;
		return CoordSystem;
	}
	void SetCoordSystem(ECoordSystem InCoordSystem) { CoordSystem = InCoordSystem; }
	// Whether a mode draws the transform widget for that widget mode: none does.
	bool UsesTransformWidget(UE::Widget::EWidgetMode CheckMode) const
	{
		(void)CheckMode;
		return false;
	}

	// Tracking (a drag in a viewport) starts and ends; the counts are what tests read.
	bool StartTracking(FEditorViewportClient* InViewportClient, FViewport* InViewport);
	bool EndTracking(FEditorViewportClient* InViewportClient, FViewport* InViewport);
	int32 GetStartTrackingCount() const { return StartTrackingCount; }
	int32 GetEndTrackingCount() const { return EndTrackingCount; }

private:
	TWeakPtr<IToolkitHost> ToolkitHost;
	bool bShowWidget = false;
	UE::Widget::EWidgetMode WidgetMode = UE::Widget::WM_Translate;
	FVector WidgetLocation = FVector::ZeroVector;
	ECoordSystem CoordSystem = COORD_World;
	int32 StartTrackingCount = 0;
	int32 EndTrackingCount = 0;
};
