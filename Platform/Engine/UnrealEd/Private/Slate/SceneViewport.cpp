// Copyright ZEV. All Rights Reserved.

#include "Slate/SceneViewport.h"

#include "Widgets/SViewport.h"

// Starts at the default size and keeps the widget it displays in; the client goes to FViewport.
FSceneViewport::FSceneViewport(FViewportClient* InViewportClient, TSharedPtr<SViewport> InViewportWidget)
	: FViewport(InViewportClient, DefaultSizeX, DefaultSizeY)
	, ViewportWidget(InViewportWidget)
{
}
