// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

class FExtender;
class SEditorViewport;

// What a viewport toolbar asks of the viewport it belongs to.
class ICommonEditorViewportToolbarInfoProvider
{
public:
	virtual ~ICommonEditorViewportToolbarInfoProvider() = default;

	virtual TSharedRef<SEditorViewport> GetViewportWidget() = 0;
	virtual TSharedPtr<FExtender> GetExtenders() const = 0;
	virtual void OnFloatingButtonClicked() = 0;
};

// The toolbar of an editor viewport. Of the engine's menus only the Show menu exists: a combo
// button tagged "EditorViewportToolBar.ShowMenu" whose menu GenerateShowMenu builds each time it
// opens.
class UNREALED_API SCommonEditorViewportToolbarBase : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCommonEditorViewportToolbarBase) {}
	SLATE_END_ARGS()

	void Construct(
		const FArguments& InArgs, const TSharedPtr<ICommonEditorViewportToolbarInfoProvider>& InInfoProvider);

	ICommonEditorViewportToolbarInfoProvider& GetInfoProvider() const;

protected:
	// The base's menu is empty.
	virtual TSharedRef<SWidget> GenerateShowMenu() const;

private:
	TWeakPtr<ICommonEditorViewportToolbarInfoProvider> InfoProviderPtr;
};
