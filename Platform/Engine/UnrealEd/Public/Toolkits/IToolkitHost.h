// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FEditorModeTools;
class FTabManager;
class IAssetViewport;
class IToolkit;
class SWidget;
class UTypedElementCommonActions;
class UWorld;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnActiveViewportChanged, TSharedPtr<IAssetViewport>, TSharedPtr<IAssetViewport>);

// Where toolkits live: a widget with a tab manager that is told when hosting starts and ends.
class IToolkitHost
{
public:
	virtual ~IToolkitHost() = default;

	virtual TSharedRef<SWidget> GetParentWidget() = 0;
	virtual void BringToFront() = 0;
	virtual TSharedPtr<FTabManager> GetTabManager() const = 0;
	virtual void OnToolkitHostingStarted(const TSharedRef<IToolkit>& Toolkit) = 0;
	virtual void OnToolkitHostingFinished(const TSharedRef<IToolkit>& Toolkit) = 0;
	virtual UWorld* GetWorld() const = 0;
	virtual FEditorModeTools& GetEditorModeManager() const = 0;
	// The typed-element actions (delete, duplicate, ...) of the host's selection; none headless.
	virtual UTypedElementCommonActions* GetCommonActions() const = 0;
	virtual FName GetStatusBarName() const = 0;
	virtual void AddViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget, int32 ZOrder = INDEX_NONE) = 0;
	virtual void RemoveViewportOverlayWidget(TSharedRef<SWidget> InViewportOverlayWidget) = 0;
	virtual FOnActiveViewportChanged& OnActiveViewportChanged() = 0;
};
