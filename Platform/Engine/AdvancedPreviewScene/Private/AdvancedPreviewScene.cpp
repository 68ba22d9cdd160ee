/*
 * Implements the preview scene's starting profile and its environment rotation. HandleInputKey
 * turns rotation on or off for K or L, and HandleViewportInput adds horizontal mouse movement to
 * the yaw only while rotation is on.
 */
#include "AdvancedPreviewScene.h"

#include "Editor/EditorPerProjectUserSettings.h"
#include "UnrealClient.h"

FAdvancedPreviewScene::FAdvancedPreviewScene(ConstructionValues CVS, float InFloorOffset)
	: FPreviewScene(CVS)
	, FloorOffset(InFloorOffset)
	, CurrentProfileIndex(GetDefault<UEditorPerProjectUserSettings>()->AssetViewerProfileIndex)
{
}

bool FAdvancedPreviewScene::HandleInputKey(const FInputKeyEventArgs& EventArgs)
{
	if (EventArgs.Key != EKeys::K && EventArgs.Key != EKeys::L)
	{
		return false;
	}
	// Any event other than a release keeps rotation on. Releasing either key stops it, even while
	// the other key is still held.
	bRotatingEnvironment = EventArgs.Event != IE_Released;
	return true;
}

bool FAdvancedPreviewScene::HandleViewportInput(FViewport* InViewport, FInputDeviceId DeviceId, FKey Key, float Delta,
	float DeltaTime, int32 NumSamples, bool bGamepad)
{
	(void)InViewport;
	(void)DeviceId;
	(void)DeltaTime;
	(void)NumSamples;
	(void)bGamepad;
	if (!bRotatingEnvironment || Key != EKeys::MouseX)
	{
		return false;
	}
	EnvironmentYaw += Delta;
	return true;
}
