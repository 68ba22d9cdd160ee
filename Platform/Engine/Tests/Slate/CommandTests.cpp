// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/Commands.h"
#include "Framework/Commands/UICommandList.h"
#include "Styling/SlateStyle.h"

#include <gtest/gtest.h>

// UI_COMMAND takes its text namespace from this define. The first test expects the Save label to
// carry the namespace "CommandTests", so renaming it breaks that check.
#define LOCTEXT_NAMESPACE "CommandTests"

namespace
{
// The command set's style-set name and the style set registered in SetUp share this name. Register
// stops when no style set of this name is registered, as the last death test shows.
const TCHAR* const TestStyleName = TEXT("CommandTestStyle");

// A singleton command set in context "TestEditor" with no parent context (NAME_None), whose
// command icons come from the style set named TestStyleName.
class FTestCommands : public TCommands<FTestCommands>
{
public:
	FTestCommands()
		: TCommands<FTestCommands>(
			  TEXT("TestEditor"), NSLOCTEXT("Contexts", "TestEditor", "Test Editor"), NAME_None, TestStyleName)
	{
	}

	// UI_COMMAND names each command after its member. The tests expect label key "Save", tooltip
	// key "Save_ToolTip" and icon "TestEditor.Save". ShowGrid gets primary chord G and secondary
	// chord F5. Refresh gets an empty chord, so no key press can reach it.
	void RegisterCommands() override
	{
		UI_COMMAND(Save, "Save All", "Saves everything", EUserInterfaceActionType::Button,
			FInputChord(EModifierKey::Control, EKeys::S));
		UI_COMMAND(ShowGrid, "Grid", "Shows the grid", EUserInterfaceActionType::ToggleButton, FInputChord(EKeys::G),
			FInputChord(EKeys::F5));
		UI_COMMAND(Refresh, "Refresh", "Refreshes", EUserInterfaceActionType::Button, FInputChord());
	}

	// RegisterCommands fills these three members. Unregister releases them: a weak pointer to Save
	// expires afterwards.
	TSharedPtr<FUICommandInfo> Save;
	TSharedPtr<FUICommandInfo> ShowGrid;
	TSharedPtr<FUICommandInfo> Refresh;
};

// The test command set, registered with its style set for one test.
class CommandTest : public ::testing::Test
{
protected:
	// The style set must be registered before the commands, because Register stops when its style
	// set is missing.
	void SetUp() override
	{
		FSlateStyleRegistry::RegisterSlateStyle(Style);
		FTestCommands::Register();
	}
	// Teardown runs in the reverse order of SetUp, so the commands never outlive their style set.
	void TearDown() override
	{
		FTestCommands::Unregister();
		FSlateStyleRegistry::UnRegisterSlateStyle(Style);
	}

	// Builds a key event with only the requested modifiers: bShift goes in the first slot and
	// bControl in the third, and every other modifier is false. bRepeat is forwarded as the fourth
	// FKeyEvent argument; the RepeatedCtrlS case expects that flag to stop execution.
	static FKeyEvent Press(const FKey& Key, bool bControl = false, bool bShift = false, bool bRepeat = false)
	{
		const FModifierKeysState Modifiers(bShift, false, bControl, false, false, false, false, false, false);
		return FKeyEvent(Key, Modifiers, 0, bRepeat, 0, 0);
	}

	// Each fixture instance makes its own style set, so SetUp registers a fresh one for every
	// test.
	FSlateStyleSet Style{TestStyleName};
};
}

TEST_F(CommandTest, UiCommandTakesLocalisedTextsIconAndChordsFromItsName)
{
	const FTestCommands& Commands = FTestCommands::Get();
	EXPECT_EQ(Commands.GetContextName(), FName(TEXT("TestEditor")));
	EXPECT_EQ(Commands.GetContextDesc().ToString(), TEXT("Test Editor"));
	EXPECT_TRUE(Commands.GetContextParent().IsNone());
	EXPECT_EQ(Commands.GetStyleSetName(), FName(TestStyleName));

	const FUICommandInfo& Save = *Commands.Save;
	EXPECT_EQ(Save.GetCommandName(), FName(TEXT("Save")));
	EXPECT_EQ(Save.GetBindingContext(), FName(TEXT("TestEditor")));
	EXPECT_EQ(Save.GetLabel().ToString(), TEXT("Save All"));
	EXPECT_EQ(FTextInspector::GetNamespace(Save.GetLabel()).Get(TEXT("")), TEXT("CommandTests"));
	EXPECT_EQ(FTextInspector::GetKey(Save.GetLabel()).Get(TEXT("")), TEXT("Save"));
	EXPECT_EQ(Save.GetDescription().ToString(), TEXT("Saves everything"));
	EXPECT_EQ(FTextInspector::GetKey(Save.GetDescription()).Get(TEXT("")), TEXT("Save_ToolTip"));
	EXPECT_EQ(Save.GetIcon(), FSlateIcon(TestStyleName, TEXT("TestEditor.Save")));
	EXPECT_EQ(Save.GetUserInterfaceType(), EUserInterfaceActionType::Button);
	EXPECT_EQ(Save.GetDefaultChord(EMultipleKeyBindingIndex::Primary), FInputChord(EModifierKey::Control, EKeys::S));
	// The primary chord Control+S is shown as the input text "Ctrl+S".
	EXPECT_EQ(Save.GetInputText().ToString(), TEXT("Ctrl+S"));

	// The F5 passed as the second chord to UI_COMMAND becomes ShowGrid's active secondary chord.
	EXPECT_EQ(*Commands.ShowGrid->GetActiveChord(EMultipleKeyBindingIndex::Secondary), FInputChord(EKeys::F5));
	// An empty FInputChord gives an invalid active chord and an empty input text.
	EXPECT_FALSE(Commands.Refresh->GetActiveChord(EMultipleKeyBindingIndex::Primary)->IsValidChord());
	EXPECT_TRUE(Commands.Refresh->GetInputText().IsEmpty());
}

TEST_F(CommandTest, RegistrationKeepsOneInstanceAndTheBindingManagerKnowsItsCommands)
{
	const FTestCommands* First = &FTestCommands::Get();
	// A second Register while registered keeps the existing instance: Get returns the same
	// address.
	FTestCommands::Register();
	EXPECT_EQ(&FTestCommands::Get(), First);

	FInputBindingManager& Manager = FInputBindingManager::Get();
	EXPECT_EQ(Manager.FindCommandInContext(TEXT("TestEditor"), TEXT("ShowGrid")), First->ShowGrid);
	EXPECT_EQ(Manager.GetCommandInfoFromInputChord(TEXT("TestEditor"), FInputChord(EKeys::F5), false), First->ShowGrid);
	// A lookup with an empty chord returns null even though Refresh was registered with one.
	EXPECT_EQ(Manager.GetCommandInfoFromInputChord(TEXT("TestEditor"), FInputChord(), false), nullptr)
		<< "commands without a chord are never found by one";

	// A weak pointer watches Save, so the test can see whether Unregister really frees the
	// command.
	TWeakPtr<FUICommandInfo> Save = First->Save;
	FTestCommands::Unregister();
	EXPECT_FALSE(FTestCommands::IsRegistered());
	EXPECT_FALSE(Manager.GetContextByName(TEXT("TestEditor")).IsValid());
	EXPECT_FALSE(Save.IsValid()) << "unregistering releases the set and its commands";
	// The set is registered again so that TearDown's Unregister has a registered set to remove.
	FTestCommands::Register();
	EXPECT_TRUE(FTestCommands::IsRegistered());
}

TEST_F(CommandTest, CommandListRunsAskingCanExecuteAndCheckState)
{
	const FTestCommands& Commands = FTestCommands::Get();
	int32 Saves = 0;
	bool bCanSave = false;
	bool bGridShown = true;
	TSharedRef<FUICommandList> List = MakeShared<FUICommandList>();
	// The lambdas capture test locals by reference. List is local too, so the delegates never
	// outlive what they point at.
	List->MapAction(Commands.Save, FExecuteAction::CreateLambda([&Saves]() {
		++Saves;
	}),
		FCanExecuteAction::CreateLambda([&bCanSave]() {
			return bCanSave;
		}));
	List->MapAction(Commands.ShowGrid, FExecuteAction::CreateLambda([&bGridShown]() {
		bGridShown = !bGridShown;
	}),
		FCanExecuteAction(), FIsActionChecked::CreateLambda([&bGridShown]() {
			return bGridShown;
		}));

	// CanExecuteAction and TryExecuteAction both consult the can-execute delegate, which returns
	// false here, so Saves stays 0.
	EXPECT_FALSE(List->CanExecuteAction(Commands.Save.ToSharedRef()));
	EXPECT_FALSE(List->TryExecuteAction(Commands.Save.ToSharedRef()));
	EXPECT_EQ(Saves, 0);
	// ExecuteAction skips the can-execute delegate and runs anyway, so Saves becomes 1 while
	// bCanSave is still false.
	EXPECT_TRUE(List->ExecuteAction(Commands.Save.ToSharedRef())) << "ExecuteAction does not ask";
	EXPECT_EQ(Saves, 1);
	bCanSave = true;
	EXPECT_TRUE(List->TryExecuteAction(Commands.Save.ToSharedRef()));
	EXPECT_EQ(Saves, 2);

	EXPECT_TRUE(List->IsChecked(Commands.ShowGrid.ToSharedRef()));
	// Executing ShowGrid flips bGridShown from true to false, so the is-checked delegate now
	// reports Unchecked.
	List->ExecuteAction(Commands.ShowGrid.ToSharedRef());
	EXPECT_EQ(List->GetCheckState(Commands.ShowGrid.ToSharedRef()), ECheckBoxState::Unchecked);

	// Refresh was never mapped, so ExecuteAction on it returns false.
	EXPECT_FALSE(List->IsActionMapped(Commands.Refresh));
	EXPECT_FALSE(List->ExecuteAction(Commands.Refresh.ToSharedRef()));
}

namespace
{
// One key press (key, Control, repeat flag) plus the can-execute answer and the expected call
// counts. Name becomes the test-name suffix.
struct FKeyCase
{
	const char* Name;
	FKey Key;
	bool bControl;
	bool bRepeat;
	bool bCanSave;
	int32 ExpectedSaves;
	int32 ExpectedGridToggles;
};

// Inherits CommandTest, so every parameter runs with the style set and commands registered.
class KeyPressTest : public CommandTest, public ::testing::WithParamInterface<FKeyCase>
{
};
}

TEST_P(KeyPressTest, ReachesTheCommandOfItsChord)
{
	const FKeyCase& Case = GetParam();
	const FTestCommands& Commands = FTestCommands::Get();
	int32 Saves = 0;
	int32 GridToggles = 0;
	bool bCanSave = Case.bCanSave;
	// ShowGrid is mapped only in the appended list and Save only in the outer list. A G or F5
	// press is therefore handled only if ProcessCommandBindings searches appended lists.
	TSharedRef<FUICommandList> Appended = MakeShared<FUICommandList>();
	Appended->MapAction(Commands.ShowGrid, FExecuteAction::CreateLambda([&GridToggles]() {
		++GridToggles;
	}));
	TSharedRef<FUICommandList> List = MakeShared<FUICommandList>();
	List->MapAction(Commands.Save, FExecuteAction::CreateLambda([&Saves]() {
		++Saves;
	}),
		FCanExecuteAction::CreateLambda([&bCanSave]() {
			return bCanSave;
		}));
	List->Append(Appended);

	// Handled is expected exactly when some action ran. For example, Ctrl+S with bCanSave false
	// matches Save's chord but gives 0 saves and false.
	const bool bHandled = List->ProcessCommandBindings(Press(Case.Key, Case.bControl, false, Case.bRepeat));
	EXPECT_EQ(bHandled, Case.ExpectedSaves + Case.ExpectedGridToggles > 0);
	EXPECT_EQ(Saves, Case.ExpectedSaves);
	EXPECT_EQ(GridToggles, Case.ExpectedGridToggles);
}

// Traced cases: S without Control and Ctrl+G match no chord. A repeated Ctrl+S runs nothing. F5
// reaches ShowGrid through its secondary chord in the appended list.
INSTANTIATE_TEST_SUITE_P(CommandList, KeyPressTest,
	::testing::Values(FKeyCase{"CtrlSSaves", EKeys::S, true, false, true, 1, 0},
		FKeyCase{"SWithoutCtrlDoesNothing", EKeys::S, false, false, true, 0, 0},
		FKeyCase{"CtrlSThatCannotRunIsNotHandled", EKeys::S, true, false, false, 0, 0},
		FKeyCase{"RepeatedCtrlSDoesNotRepeat", EKeys::S, true, true, true, 0, 0},
		FKeyCase{"GReachesTheAppendedList", EKeys::G, false, false, true, 0, 1},
		FKeyCase{"SecondaryChordF5Too", EKeys::F5, false, false, true, 0, 1},
		FKeyCase{"CtrlGIsAnotherChord", EKeys::G, true, false, true, 0, 0},
		FKeyCase{"UnboundKey", EKeys::Q, false, false, true, 0, 0}),
	[](const ::testing::TestParamInfo<FKeyCase>& Info) {
	// The suffix comes from Name, so each Name must stay a valid gtest name (letters, digits,
	// underscores) and be unique.
	return std::string(Info.param.Name);
});

// Mapping the same command twice in one list stops with "already mapped".
TEST_F(CommandTest, MappingACommandTwiceStops)
{
	TSharedRef<FUICommandList> List = MakeShared<FUICommandList>();
	List->MapAction(FTestCommands::Get().Save, FExecuteAction::CreateLambda([]() {}));
	EXPECT_DEATH(List->MapAction(FTestCommands::Get().Save, FExecuteAction::CreateLambda([]() {})), "already mapped");
}

// A plain TEST without the fixture, so no style set is registered and Register stops with "not
// registered". The DeathTest suffix makes gtest run this suite first.
TEST(CommandsDeathTest, RegisteringBeforeTheStyleSetStops)
{
	EXPECT_DEATH(FTestCommands::Register(), "not registered");
}

#undef LOCTEXT_NAMESPACE
