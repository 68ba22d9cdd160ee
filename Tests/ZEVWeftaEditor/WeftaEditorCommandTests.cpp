// Copyright ZEV. All Rights Reserved.

#include "Editor/SWeftaActions.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "ToolMenus.h"
#include "Widgets/Text/STextBlock.h"
#include "WeftaWindowTestFixture.h"

#include <string>

using namespace ZEVWeftaEditorTests;

namespace
{
// A command as the user sees it: name, label, description and whether it toggles.
std::string Describe(const FUICommandInfo& Command)
{
	// Only the ToggleButton interface type prints as "toggle". Every other type, whether Button,
	// RadioButton or any other, prints as "button", so the expected list can tell just these two
	// kinds apart.
	const bool bToggle = Command.GetUserInterfaceType() == EUserInterfaceActionType::ToggleButton;
	// The name, label and description are joined with "|" and then converted to UTF-8. "|chord" is
	// added only when the primary chord is valid, so giving any command a default key would change
	// its expected line.
	return std::string(TCHAR_TO_UTF8(*(Command.GetCommandName().ToString() + TEXT("|") + Command.GetLabel().ToString() +
			   TEXT("|") + Command.GetDescription().ToString()))) +
		(bToggle ? "|toggle" : "|button") +
		(Command.GetActiveChord(EMultipleKeyBindingIndex::Primary)->IsValidChord() ? "|chord" : "");
}
}

TEST_F(WeftaWindowTest, TheWindowsCommandsAreRegisteredInOrderWithTheirTexts)
{
	// Registering fills the ZEVWeftaEditor binding context, which the next call reads back as a
	// list of command infos.
	FZEVWeftaEditorCommands::Register();
	TArray<TSharedPtr<FUICommandInfo>> Commands;
	// The loop prints commands in the order the context returns them, so the expected text checks
	// both which commands exist and their order.
	FInputBindingManager::Get().GetCommandInfosFromContext(TEXT("ZEVWeftaEditor"), Commands);
	std::string Listed;
	for (const TSharedPtr<FUICommandInfo>& Command : Commands)
	{
		Listed += Describe(*Command) + "\n";
	}
	// Each line reads name|label|description|kind. No line ends in "|chord", so the list also
	// asserts that none of these commands has a primary default key.
	EXPECT_EQ(Listed,
		"FocusCamera|Focus Camera|Focus the camera on the current selection|button\n"
		"Wefta|Wefta|Enables or disables Wefta.|toggle\n"
		"Update|Update|Update.|button\n"
		"SetUnifiedMaterial|Unified Material|Toggles to receive the garment material as a unified material.|toggle\n"
		"SetWeld|Weld|Weld.|toggle\n"
		"SaveAsStaticMesh|as StaticMesh|Save as StaticMesh.|button\n"
		"SaveAsSkeletalMesh|as SkeletalMesh|Save as SkeletalMesh.|button\n"
		"SaveAsGeometryCache|as GeometryCache|Save Animation as GeometryCache.|button\n"
		"SaveAsAnimSequence|as AnimSequence|Save as AnimationSequence|button\n"
		"ToggleWeftaConnectionState|Toggle Wefta Connection State|Toggle Wefta Connection State|button\n"
		"SetShowGrid|Grid|Displays the viewport grid.|toggle\n"
		"SetShowNormals|Normals|Toggles display of vertex normals in the Preview Pane.|toggle\n"
		"SetShowTangents|Tangents|Toggles display of vertex tangents in the Preview Pane.|toggle\n"
		"SetShowBinormals|Binormals|Toggles display of vertex binormals (orthogonal vector to normal and tangent) in "
		"the Preview Pane.|toggle\n"
		"MetahumanExportAsWefta|As Wefta|Export mesh as Wefta and request.|button\n"
		"StaticMeshExportAsWefta|StaticMesh as Wefta|Export StaticMesh as Wefta|button\n");

	// The context is looked up again by the same name because its parent and description are not
	// visible from the command list.
	const TSharedPtr<FBindingContext> Context = FInputBindingManager::Get().GetContextByName(TEXT("ZEVWeftaEditor"));
	ASSERT_TRUE(Context.IsValid());
	EXPECT_EQ(Context->GetContextParent(), FName(TEXT("EditorViewport")));
	EXPECT_EQ(Readable(Context->GetContextDesc().ToString()), "ZEV/DW Wefta Editor");
}

TEST_F(WeftaWindowTest, BuildToolbarAddsTheConnectionButton)
{
	FZEVWeftaEditorCommands::Register();
	// A toolbar under a test-only menu name gives BuildToolbar a section to fill without touching
	// the editor's own menus. The menu is removed at the end by the same name.
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("ZEVWeftaTest.Toolbar"), NAME_None, EMultiBoxType::ToolBar);
	FToolMenuSection& Section = Menu->AddSection(TEXT("Link"));
	FZEVWeftaEditorCommands::BuildToolbar(Section, true);

	// The entry is looked up as ConnectToWefta, a name that differs from the command it carries,
	// ToggleWeftaConnectionState.
	const FToolMenuEntry* Entry = Section.FindEntry(TEXT("ConnectToWefta"));
	ASSERT_NE(Entry, nullptr);
	EXPECT_EQ(Entry->Command, FZEVWeftaEditorCommands::Get().ToggleWeftaConnectionState);
	// The entry's icon must equal the icon held by the command info itself.
	EXPECT_EQ(Entry->Icon.Get(), FZEVWeftaEditorCommands::Get().ToggleWeftaConnectionState->GetIcon());
	UToolMenus::Get()->RemoveMenu(TEXT("ZEVWeftaTest.Toolbar"));
}

TEST_F(WeftaWindowTest, WeftaActionsHandsEveryKeyToTheModulesActionList)
{
	FZEVWeftaEditorCommands::Register();
	const TSharedRef<FUICommandInfo> Command = FZEVWeftaEditorCommands::Get().FocusCamera.ToSharedRef();
	const FInputChord Chord(EKeys::F);
	// F is set as the primary chord of FocusCamera so that the simulated F press below matches
	// this command.
	Command->SetActiveChord(Chord, EMultipleKeyBindingIndex::Primary);
	int32 Runs = 0;
	// The mapping goes into the list returned by SWeftaActions' static GetActionList. The widget
	// built below must consult this same list for F to run the lambda, which counts runs.
	SWeftaActions::GetActionList()->MapAction(Command, FExecuteAction::CreateLambda([&Runs] {
		++Runs;
	}));

	TSharedRef<SWidget> Inner = SNew(STextBlock).Text(FText::FromString(TEXT("Inside")));
	// The inner text block fills the widget's slot, and the next check requires it to be child 0
	// exactly as passed.
	TSharedRef<SWeftaActions> Actions = SNew(SWeftaActions)[Inner];
	EXPECT_EQ(Actions->GetChildren()->GetChildAt(0), Inner);
	EXPECT_TRUE(Actions->SupportsKeyboardFocus());
	// Keyboard focus has to be on the widget first, or the simulated key presses would not reach
	// its key handling.
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Actions, EFocusCause::SetDirectly));

	// A true return means the key was handled, and Runs goes from 0 to 1.
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::F));
	EXPECT_EQ(Runs, 1);
	// G has no mapped action, yet the press is still reported handled, and Runs stays at 1.
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::G)) << "a key without an action is still handled";
	EXPECT_EQ(Runs, 1);

	// The action list comes from a static accessor and the command info from the commands
	// singleton. Both outlive this test, so the mapping, the chord and the focus are undone here.
	SWeftaActions::GetActionList()->UnmapAction(Command);
	Command->RemoveActiveChord(EMultipleKeyBindingIndex::Primary);
	FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::SetDirectly);
}
