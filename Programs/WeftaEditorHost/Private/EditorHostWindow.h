// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FZEVWeftaEditor;
class SWidget;
class SZEVWeftaEditorViewport;
class USceneComponent;

/** The open Wefta editor window, or null. */
TSharedPtr<FZEVWeftaEditor> FindWeftaEditorWindow();
/** Closes the window's tab as the user does, when a window is open. */
void CloseWeftaEditorWindow();

/** The object type the host's script names ("garment", "avatar"), or -1 for another word. */
int32 ParseObjectTypeWord(const FString& Word);

/** The widgets of the window, as a person finds them on screen. */
class FEditorHostWindowView
{
public:
	explicit FEditorHostWindowView(TSharedRef<FZEVWeftaEditor> InWindow);

	TSharedRef<FZEVWeftaEditor> GetWindow() const { return Window; }
	/** Everything the window's major tab shows. */
	TSharedRef<SWidget> GetContent() const;
	/** The one widget of the window whose tooltip is that text; null when none or several. */
	TSharedPtr<SWidget> FindByToolTip(const FString& ToolTip) const;
	/** The tree tab's widget; null while its tab is closed. */
	TSharedPtr<SWidget> GetTreeWidget() const;
	/** The viewport the window shows its objects in; null while its tab is closed. */
	TSharedPtr<SZEVWeftaEditorViewport> GetViewport() const;

	/** The open tabs, stack by stack: "[Wefta Tree] [Viewport] [Preview Scene Settings, Details]". */
	FString DescribeTabs() const;
	/** The main toolbar's entries by label or tooltip: "Update | Update Options (menu)". */
	FString DescribeToolbar() const;
	/** The tree's rows as shown, indented by level, with their selection. */
	TArray<FString> DescribeTreeRows() const;
	/** The viewport's overlay lines after drawing a frame; empty without a viewport. */
	TArray<FString> DrawAndReadOverlay() const;
	/** The opened menu's entries as "Label (checked) (disabled)". */
	static TArray<FString> DescribeMenuEntries(const TSharedRef<SWidget>& Menu);

	/** The tree row that shows the object type's first preview component; null when none shows it. */
	TSharedPtr<SWidget> FindRowOf(int32 ObjectType) const;
	/** What the object is called in the tree and by the host: "Garment", "Avatar". */
	static FString GetObjectTypeName(int32 ObjectType);
	/** Names of the components, as the host prints a selection: "Garment (DynamicMesh)". */
	FString DescribeComponents(const TArray<USceneComponent*>& Components) const;

private:
	TSharedRef<FZEVWeftaEditor> Window;
};
