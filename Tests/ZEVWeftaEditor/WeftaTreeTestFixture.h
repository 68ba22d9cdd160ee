// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "FakeWeftaEditor.h"

#include <gtest/gtest.h>

#include <string>

class FSlateStyleSet;
class UGroomComponent;
class USceneComponent;

// The Wefta tree over the window's test double, driven as a person would through the headless UI:
// the UI application with an application style, the plug-in's style set and a window whose
// components the test files.
class WeftaTreeTest : public ::testing::Test
{
public:
	void SetUp() override;
	void TearDown() override;

	// A preview component filed under the object type, as the window files one it built.
	USceneComponent* AddObject(ZevWeftaCore::WeftaObjectType Type);
	// A groom component attached to the parent.
	UGroomComponent* AddFur(USceneComponent* Parent);
	// A component of another class attached to the parent.
	USceneComponent* AddOtherChild(USceneComponent* Parent);

	// Makes the tree as the tree tab does and lets its rows be made.
	void OpenTree();
	// One frame of the UI: rows follow the items.
	static void Tick();

	// The rows, top to bottom: "Garment{expanded} | Fur{level 1}", with the row's states.
	std::string Rows() const;
	TSharedRef<SWidget> Row(int32 Index) const;
	TArray<TSharedRef<SWidget>> AllRows() const;
	TSharedRef<SWidget> SearchBox() const;
	TSharedRef<SWidget> FilterButton() const;
	TSharedRef<SWidget> TreeViewWidget() const;
	// Types into the search box, or removes that many characters.
	void TypeSearch(const TCHAR* Text);
	void EraseSearch(int32 Count);
	// Presses a key in the tree (its view has the keyboard focus).
	bool PressInTree(const FKey& Key);

	// The components the window was last told are selected: "Object1 Fur2".
	std::string WindowSelection() const;
	// The component names, as the test gave them.
	static std::string Describe(const TArray<USceneComponent*>& Components);

	TSharedPtr<FFakeWeftaEditor> Editor;
	TSharedPtr<SZEVWeftaTree> Tree;
	TSharedPtr<FSlateStyleSet> ApplicationStyle;
	int32 Created = 0;
};
