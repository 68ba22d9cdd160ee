// Copyright ZEV. All Rights Reserved.

#pragma once

#include "AssetEditorViewportLayout.h"
#include "CoreMinimal.h"

class SDockTab;
class SEditorViewport;

// The viewports of an asset editor's viewport tab. Headless there is one layout, a single pane:
// Initialize makes its one viewport through the factory, puts it into the tab and reports the
// layout as changed (an editor follows its first viewport from there).
class UNREALED_API FEditorViewportTabContent : public TSharedFromThis<FEditorViewportTabContent>
{
public:
	DECLARE_MULTICAST_DELEGATE(FViewportTabContentLayoutChangedEvent);

	virtual ~FEditorViewportTabContent() = default;

	void Initialize(
		AssetEditorViewportFactoryFunction Func, TSharedPtr<SDockTab> InParentTab, const FString& InLayoutString);

	// Told after the layout made its viewports, at Initialize and at every later change.
	FViewportTabContentLayoutChangedEvent& OnViewportTabContentLayoutChanged() { return LayoutChangedEvent; }

	TSharedPtr<SEditorViewport> GetFirstViewport() const;
	void ForEachViewport(TFunctionRef<void(TSharedRef<SEditorViewport>)> Func) const;
	bool IsVisible() const;
	const FString& GetLayoutString() const { return LayoutString; }
	TSharedPtr<SDockTab> GetParentTab() const { return ParentTab.Pin(); }

private:
	TWeakPtr<SDockTab> ParentTab;
	FString LayoutString;
	TArray<TSharedRef<SEditorViewport>> Viewports;
	FViewportTabContentLayoutChangedEvent LayoutChangedEvent;
};
