// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "TestEditorToolkit.h"
#include "TestTempFolder.h"
#include "ToolMenus.h"

#include <gtest/gtest.h>

#include <string>

class FSlateStyleSet;

// Plays the editor around a toolkit: a project with its configuration, the Slate application
// with an application style, the editor and its global commands, the main frame's menus and an
// empty global tab manager.
class ToolkitTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// A toolkit opened as the editor opens one; the test keeps only what it asks for.
	TSharedRef<FTestEditorToolkit> OpenToolkit(
		const TSharedRef<FTabManager::FLayout>& Layout = FTestEditorToolkit::DefaultLayout());
	// Strings as gtest prints them readably.
	static std::string Readable(const FString& Text);
	// The labels of the open tabs, stack by stack: "[A B] [C]".
	static std::string DescribeTabs(const TSharedRef<SWidget>& Root);

	// The context that the last main-menu generation gave the main menu.
	const FToolMenuContext& LastMainMenuContext() const { return MainMenuContext; }

	ZevWeftaCoreTests::FTestTempFolder Project;
	TSharedPtr<FSlateStyleSet> ApplicationStyle;
	FToolMenuContext MainMenuContext;
};
