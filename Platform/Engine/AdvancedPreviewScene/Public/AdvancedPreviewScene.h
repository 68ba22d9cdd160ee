#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "PreviewScene.h"

class FViewport;
struct FInputKeyEventArgs;

// The asset editors' preview scene: a preview scene with a floor at an offset and an
// environment chosen among the asset viewer's profiles. The floor and the sky are settings only
// (the stand-in's renderer draws the scene's components on a plain background).
class ADVANCEDPREVIEWSCENE_API FAdvancedPreviewScene : public FPreviewScene
{
public:
	// Starts with the profile the per-project editor settings name.
	explicit FAdvancedPreviewScene(ConstructionValues CVS, float InFloorOffset = 0.0f);

	float GetFloorOffset() const { return FloorOffset; }
	int32 GetCurrentProfileIndex() const { return CurrentProfileIndex; }
	void SetProfileIndex(int32 InProfileIndex) { CurrentProfileIndex = InProfileIndex; }

	// Holding K or L turns the environment with the mouse: the key is taken (true) and the
	// horizontal mouse movement turns the environment's yaw while it is held.
	bool HandleInputKey(const FInputKeyEventArgs& EventArgs);
	bool HandleViewportInput(FViewport* InViewport, FInputDeviceId DeviceId, FKey Key, float Delta, float DeltaTime,
		int32 NumSamples, bool bGamepad);
	float GetEnvironmentYaw() const { return EnvironmentYaw; }

private:
	float FloorOffset;
	int32 CurrentProfileIndex;
	bool bRotatingEnvironment = false;
	float EnvironmentYaw = 0.0f;
};
