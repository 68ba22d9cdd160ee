// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "FakeDesignApplication.h"
#include "WeftaSampleScene.h"
#include "WeftaTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class FSlateStyleSet;
class FZEVWeftaEditor;
class FZEVWeftaEditorModule;
class FUICommandInfo;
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
// The sample scene the peer serves, built once.
const ZevWeftaSample::FSampleScene& SampleScene();
// The current progress notification as "Text completed/total", or "none".
std::string Progress();
// The entries of a toolbar combo button's menu (found by its tooltip) as "Label (checked)
// (disabled)" lines, as the user sees them when it opens; "no menu" without such a button.
std::string OpenToolbarMenu(const TSharedRef<FZEVWeftaEditor>& Window, const TCHAR* ToolTip);

// A window opened by its command and linked to the design application in the test process.
class WeftaLinkedWindowTest : public WeftaWindowTest
{
protected:
	void SetUp() override;
	void TearDown() override;

	void RunCommand(const TSharedPtr<FUICommandInfo>& Command);
	// Waits until the design application has received Count requests and takes them.
	std::vector<std::string> TakeRequests(size_t Count);
	void SendSurfaceMesh(ZevWeftaCore::WeftaObjectType ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh);
	// Pumps the game thread until the progress shows Expected.
	bool WaitForProgress(const std::string& Expected);

	TSharedPtr<FZEVWeftaEditor> Window;
	FFakeDesignApplication* Server = nullptr;
};
}
