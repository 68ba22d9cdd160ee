#pragma once

#include "CoreMinimal.h"
#include "PreviewScene.h"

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

private:
	float FloorOffset;
	int32 CurrentProfileIndex;
};
