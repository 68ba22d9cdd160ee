// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UnrealClient.h"

class SViewport;

// A viewport rendered into a Slate viewport widget. Headless it starts at DefaultSizeX by
// DefaultSizeY pixels.
class UNREALED_API FSceneViewport : public FViewport
{
public:
	static constexpr int32 DefaultSizeX = 640;
	static constexpr int32 DefaultSizeY = 480;

	FSceneViewport(FViewportClient* InViewportClient, TSharedPtr<SViewport> InViewportWidget);

	TSharedPtr<SViewport> GetViewportWidget() const { return ViewportWidget.Pin(); }

private:
	TWeakPtr<SViewport> ViewportWidget;
};
