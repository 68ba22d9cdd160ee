// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelEditorViewportSettings.generated.h"

// The level editor's viewport settings; read from the class default object. Only what the asset
// viewports read exists.
UCLASS()
class UNREALED_API ULevelEditorViewportSettings : public UObject
{
	GENERATED_BODY()

public:
	// Orbit the camera about its look-at point with the mouse, as the legacy controls did.
	UPROPERTY(EditAnywhere, Category = "Controls")
	bool bUseUE3OrbitControls = false;

	// Outline selected objects in the viewports.
	UPROPERTY(EditAnywhere, Category = "LookAndFeel")
	bool bUseSelectionOutline = true;
};
