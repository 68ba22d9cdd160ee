// Copyright ZEV. All Rights Reserved.

#include "SEditorViewport.h"

#include "Editor.h"
#include "EditorViewportClient.h"
#include "Framework/Commands/UICommandList.h"
#include "RHIGlobals.h"
#include "Slate/SceneViewport.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SViewport.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
// Only ES3_1, SM5 and SM6 have names; any other level fails the check and, with checks compiled
// out, gives empty text.
FText FeatureLevelName(ERHIFeatureLevel::Type FeatureLevel)
{
	switch (FeatureLevel)
	{
		case ERHIFeatureLevel::ES3_1:
			return FText::FromString(TEXT("ES3_1"));
		case ERHIFeatureLevel::SM5:
			return FText::FromString(TEXT("SM5"));
		case ERHIFeatureLevel::SM6:
			return FText::FromString(TEXT("SM6"));
		default:
			checkf(false, TEXT("No name for feature level %d"), static_cast<int32>(FeatureLevel));
			return FText::GetEmpty();
	}
}
}

SEditorViewport::SEditorViewport() = default;

// Unlinks viewport and client from each other, so neither keeps a pointer to the other once this
// widget goes, and the client's Invalidate does nothing afterwards.
SEditorViewport::~SEditorViewport()
{
	if (SceneViewport)
	{
		SceneViewport->SetViewportClient(nullptr);
	}
	if (Client)
	{
		Client->Viewport = nullptr;
	}
}

// The overlay's first slot holds the viewport; the client is made before the scene viewport that
// wraps it and is given that viewport right after. The command list is bound before
// MakeViewportToolbar runs, the toolbar is stacked on top, and PopulateViewportOverlays adds its
// overlays last.
void SEditorViewport::Construct(const FArguments& InArgs)
{
	(void)InArgs;
	ChildSlot[SAssignNew(ViewportOverlay, SOverlay) + SOverlay::Slot()[SAssignNew(ViewportWidget, SViewport)]];

	Client = MakeEditorViewportClient();
	SceneViewport = MakeShared<FSceneViewport>(Client.Get(), ViewportWidget);
	Client->Viewport = SceneViewport.Get();

	CommandList = MakeShared<FUICommandList>();
	BindCommands();

	if (const TSharedPtr<SWidget> Toolbar = MakeViewportToolbar())
	{
		ViewportOverlay->AddSlot().VAlign(VAlign_Top)[Toolbar.ToSharedRef()];
	}
	PopulateViewportOverlays(ViewportOverlay.ToSharedRef());
}

void SEditorViewport::Invalidate()
{
	if (SceneViewport)
	{
		SceneViewport->Invalidate();
	}
}

// True once Construct has made the viewport widget; it does not look at any tab or window.
bool SEditorViewport::IsVisible() const
{
	return ViewportWidget.IsValid();
}

TSharedRef<SWidget> SEditorViewport::BuildFeatureLevelWidget() const
{
	// The text is re-evaluated each time it is read: the editor's preview feature level when
	// GEditor exists, otherwise the RHI's maximum level.
	return SNew(SBox).Tag(TEXT("EditorViewport.FeatureLevel"))[SNew(STextBlock).Text_Lambda([] {
		return FeatureLevelName(
			GEditor ? GEditor->PreviewPlatform.GetEffectivePreviewFeatureLevel() : GMaxRHIFeatureLevel);
	})];
}

// Adds one empty, tagged box above the viewport.
void SEditorViewport::PopulateViewportOverlays(TSharedRef<SOverlay> Overlay)
{
	Overlay->AddSlot()[SNew(SBox).Tag(TEXT("EditorViewport.DefaultOverlay"))];
}
