// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

class FEditorViewportClient;
class FSceneViewport;
class FUICommandList;
class SOverlay;
class SViewport;

// An editor viewport widget: an overlay over the rendered viewport. Construct asks the subclass,
// in this order, for its client (MakeEditorViewportClient), its commands (BindCommands, on a new
// command list), its toolbar (MakeViewportToolbar, put at the top of the overlay) and its overlays
// (PopulateViewportOverlays). The scene viewport renders what the client draws.
class UNREALED_API SEditorViewport : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SEditorViewport) {}
	SLATE_END_ARGS()

	SEditorViewport();
	~SEditorViewport() override;

	void Construct(const FArguments& InArgs);

	TSharedPtr<FEditorViewportClient> GetViewportClient() const { return Client; }
	TSharedPtr<FSceneViewport> GetSceneViewport() const { return SceneViewport; }
	TSharedPtr<FUICommandList> GetCommandList() const { return CommandList; }
	TSharedPtr<SViewport> GetViewportWidget() const { return ViewportWidget; }
	TSharedPtr<SOverlay> GetViewportOverlay() const { return ViewportOverlay; }

	// Asks the viewport to redraw.
	void Invalidate();
	virtual bool IsVisible() const;

	// A text naming the feature level the editor previews at (tagged "EditorViewport.FeatureLevel").
	TSharedRef<SWidget> BuildFeatureLevelWidget() const;

protected:
	virtual TSharedRef<FEditorViewportClient> MakeEditorViewportClient() = 0;
	virtual TSharedPtr<SWidget> MakeViewportToolbar() { return nullptr; }
	// The base adds a box tagged "EditorViewport.DefaultOverlay", where the engine shows its
	// viewport notices.
	virtual void PopulateViewportOverlays(TSharedRef<SOverlay> Overlay);
	// The editor viewport's own commands do not exist headless: the base maps nothing.
	virtual void BindCommands() {}

	TSharedPtr<FEditorViewportClient> Client;
	TSharedPtr<FSceneViewport> SceneViewport;
	TSharedPtr<SViewport> ViewportWidget;
	TSharedPtr<SOverlay> ViewportOverlay;
	TSharedPtr<FUICommandList> CommandList;
};
