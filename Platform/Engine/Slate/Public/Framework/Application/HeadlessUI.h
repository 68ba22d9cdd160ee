// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

class SWidget;

// How tests and the editor host find widgets and drive them as a person would. Searches walk the
// tree depth-first in child order, open menus included; clicks and keys go through the Slate
// application.
class SLATE_API FHeadlessUI
{
public:
	static TArray<TSharedRef<SWidget>> FindAll(
		const TSharedRef<SWidget>& Root, TFunctionRef<bool(const SWidget&)> Predicate);
	// Widgets of that type name ("SButton").
	static TArray<TSharedRef<SWidget>> FindByType(const TSharedRef<SWidget>& Root, FName Type);
	static TArray<TSharedRef<SWidget>> FindByTag(const TSharedRef<SWidget>& Root, FName Tag);
	// Widgets whose own readable text is exactly that text (a text block, not the button around it).
	static TArray<TSharedRef<SWidget>> FindByText(const TSharedRef<SWidget>& Root, const FString& Text);

	// The one widget that matches; none or several stop with an assertion.
	static TSharedRef<SWidget> FindOneByType(const TSharedRef<SWidget>& Root, FName Type);
	static TSharedRef<SWidget> FindOneByTag(const TSharedRef<SWidget>& Root, FName Tag);
	static TSharedRef<SWidget> FindOneByText(const TSharedRef<SWidget>& Root, const FString& Text);

	// A left click (FSlateApplication::ProcessClick), with Ctrl or Shift held when asked.
	static bool Click(const TSharedRef<SWidget>& Widget, bool bControl = false, bool bShift = false);
	// A right click, which opens a context menu where the widget offers one.
	static bool RightClick(const TSharedRef<SWidget>& Widget);

	// The rows of lists and trees that show a widget with exactly that text, in row order.
	static TArray<TSharedRef<SWidget>> FindRowsByText(const TSharedRef<SWidget>& Root, const FString& Text);
	// The one such row; none or several stop with an assertion.
	static TSharedRef<SWidget> FindOneRowByText(const TSharedRef<SWidget>& Root, const FString& Text);
	// Clicks the expander arrow of a tree row (Shift-click expands or collapses the whole subtree).
	static bool ClickExpander(const TSharedRef<SWidget>& Row, bool bShift = false);
	// A key press and release to the focused widget, with the modifiers given.
	static bool PressKey(const FKey& Key, bool bControl = false, bool bShift = false, bool bAlt = false);
	// Focuses the widget and types the characters into it; false if it takes no focus.
	static bool TypeText(const TSharedRef<SWidget>& Widget, const FString& Text);

	// The tree as indented lines: type, [tag], "text", (checked/unchecked/undetermined), the
	// widget's own states such as (selected) or (expanded), (disabled), (hidden) and the children below.
	static FString Dump(const TSharedRef<SWidget>& Root);
};
