// Copyright ZEV. All Rights Reserved.

#include "EditorViewportTabContent.h"

#include "SEditorViewport.h"
#include "Widgets/Docking/SDockTab.h"

// Makes exactly one perspective, non-realtime viewport through the factory, keyed
// "<layout>.Viewport0", replacing any from an earlier call, and puts it in the tab. The layout
// event is broadcast last, once the new viewport is in place. Both factory and tab must be valid.
void FEditorViewportTabContent::Initialize(
	AssetEditorViewportFactoryFunction Func, TSharedPtr<SDockTab> InParentTab, const FString& InLayoutString)
{
	checkf(Func, TEXT("A viewport tab needs a factory for its viewports"));
	checkf(InParentTab.IsValid(), TEXT("A viewport tab content needs its tab"));
	ParentTab = InParentTab;
	LayoutString = InLayoutString;

	FAssetEditorViewportConstructionArgs Args;
	Args.ConfigKey = FName(*(LayoutString + TEXT(".Viewport0")));
	Args.ViewportType = LVT_Perspective;
	Args.bRealtime = false;
	Viewports.Reset();
	Viewports.Add(Func(Args));
	InParentTab->SetContent(Viewports[0]);

	LayoutChangedEvent.Broadcast();
}

// Empty pointer before Initialize has made a viewport.
TSharedPtr<SEditorViewport> FEditorViewportTabContent::GetFirstViewport() const
{
	return Viewports.IsEmpty() ? TSharedPtr<SEditorViewport>() : TSharedPtr<SEditorViewport>(Viewports[0]);
}

void FEditorViewportTabContent::ForEachViewport(TFunctionRef<void(TSharedRef<SEditorViewport>)> Func) const
{
	for (const TSharedRef<SEditorViewport>& Viewport : Viewports)
	{
		Func(Viewport);
	}
}

// The tab is held weakly; false once it is destroyed or closed.
bool FEditorViewportTabContent::IsVisible() const
{
	const TSharedPtr<SDockTab> Tab = ParentTab.Pin();
	return Tab.IsValid() && Tab->IsOpen();
}
