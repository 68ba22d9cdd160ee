// Copyright ZEV. All Rights Reserved.

#include "EditorModeManager.h"

// Only adds one to StartTrackingCount and always returns false; the viewport is ignored, and a
// null client fails the check.
bool FEditorModeTools::StartTracking(FEditorViewportClient* InViewportClient, FViewport* InViewport)
{
	checkf(InViewportClient, TEXT("StartTracking without a viewport client"));
	(void)InViewport;
	++StartTrackingCount;
	return false;
}

// Only adds one to EndTrackingCount and always returns false; the viewport is ignored, and a null
// client fails the check.
bool FEditorModeTools::EndTracking(FEditorViewportClient* InViewportClient, FViewport* InViewport)
{
	checkf(InViewportClient, TEXT("EndTracking without a viewport client"));
	(void)InViewport;
	++EndTrackingCount;
	return false;
}
