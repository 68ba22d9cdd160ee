// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "FakeDesignApplication.h"
#include "WeftaTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class FSlateStyleSet;
class FZEVWeftaEditor;
class FZEVWeftaEditorModule;
class SWidget;

namespace ZEVWeftaEditorTests
{
// Plays the editor around the Wefta editor window in the running test engine (whose plug-in
// modules include the editor module): the application style, the main frame's and the level
// editor's menus, an empty global tab manager, and a modal responder that confirms every dialog
// and records it. The design application's end of the link runs in the test process on demand.
class WeftaWindowTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	static FZEVWeftaEditorModule& EditorModule();
	// The open window, or null.
	static TSharedPtr<FZEVWeftaEditor> OpenWindow();
	// Opens the window as the Window-menu entry does.
	static TSharedRef<FZEVWeftaEditor> ChooseOpenCommand();
	// Closes the window's major tab as the user would.
	static void CloseWindowTab(const TSharedRef<FZEVWeftaEditor>& Window);
	// The design application's end, started now, with the window's link connected to it.
	FFakeDesignApplication& ConnectDesignApplication(const TSharedRef<FZEVWeftaEditor>& Window);
	// The modal dialogs asked since the last call, as "Kind|Title|Message" lines.
	static std::string TakeDialogs();
	static std::string Readable(const FString& Text) { return std::string(TCHAR_TO_UTF8(*Text)); }
	// The labels of the window's open tabs, stack by stack: "[A B] [C]".
	static std::string DescribeTabs(const TSharedRef<FZEVWeftaEditor>& Window);

	std::unique_ptr<FFakeDesignApplication> DesignApplication;
	TSharedPtr<FSlateStyleSet> ApplicationStyle;
};
}
