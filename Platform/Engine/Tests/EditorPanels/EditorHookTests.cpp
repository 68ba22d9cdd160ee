// Copyright ZEV. All Rights Reserved.

#include "Dialogs/Dialogs.h"
#include "Editor/EditorEngine.h"
#include "EditorUndoClient.h"
#include "LevelEditor.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/ModalResponder.h"
#include "Modules/ModuleManager.h"
#include "TickableEditorObject.h"
#include "ToolMenus.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// A tickable that counts its ticks, keeps the last delta and can run a callback in the middle of a
// tick. Its tick type and its IsTickable answer are set per instance, so one class covers the
// Always, Never and Conditional cases.
class FCountingTickable : public FTickableEditorObject
{
public:
	// Conditional is the default, so by default IsTickable decides whether the object ticks.
	explicit FCountingTickable(ETickableTickType InTickType = ETickableTickType::Conditional)
		: TickType(InTickType)
	{
	}

	void Tick(float DeltaTime) override
	{
		++Ticks;
		LastDelta = DeltaTime;
		// OnTick lets a test act during a tick, for example by deleting another registered object.
		if (OnTick)
		{
			OnTick();
		}
	}
	ETickableTickType GetTickableTickType() const override { return TickType; }
	bool IsTickable() const override { return bTickable; }
	TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(FCountingTickable, STATGROUP_Tickables); }

	ETickableTickType TickType;
	bool bTickable = true;
	int32 Ticks = 0;
	float LastDelta = 0.0f;
	TFunction<void()> OnTick;
};
}

TEST(TickableEditorObjectTest, TicksWhatWantsATickFromConstructionToDestruction)
{
	// Always has bTickable set to false yet is expected to tick, because IsTickable is consulted
	// only for conditional objects.
	FCountingTickable Always(ETickableTickType::Always);
	FCountingTickable Never(ETickableTickType::Never);
	FCountingTickable Conditional;
	Conditional.bTickable = false;
	Always.bTickable = false;
	{
		// Gone registers on construction and unregisters on destruction, so it ticks in the first
		// pass only. By the second pass Always has ticked twice, and its last delta is 0.5.
		FCountingTickable Gone;
		FTickableEditorObject::TickObjects(0.25f);
		EXPECT_EQ(Gone.Ticks, 1);
	}
	FTickableEditorObject::TickObjects(0.5f);

	EXPECT_EQ(Always.Ticks, 2) << "an object that always ticks is not asked";
	EXPECT_FLOAT_EQ(Always.LastDelta, 0.5f);
	EXPECT_EQ(Never.Ticks, 0);
	EXPECT_EQ(Conditional.Ticks, 0) << "a conditional object that says it is not tickable";
	EXPECT_EQ(FString(Always.GetStatId().Name), TEXT("FCountingTickable"));
}

TEST(TickableEditorObjectTest, AnObjectDestroyedDuringATickIsNotTickedAfterwards)
{
	FCountingTickable* Second = nullptr;
	FCountingTickable First;
	First.OnTick = [&Second] {
		// Deleting Second inside First's tick unregisters it while TickObjects is still walking
		// the list; the test expects Second not to be ticked afterwards and the registered count
		// to drop by one.
		delete Second;
		Second = nullptr;
	};
	Second = new FCountingTickable();
	const int32 Registered = FTickableEditorObject::GetNumTickableObjects();
	FTickableEditorObject::TickObjects(0.1f);
	EXPECT_EQ(Second, nullptr);
	EXPECT_EQ(FTickableEditorObject::GetNumTickableObjects(), Registered - 1);
}

namespace
{
// Records each undo and redo outcome as a string so the order of notifications can be compared.
struct FRecordingUndoClient : FEditorUndoClient
{
	void PostUndo(bool bSuccess) override { Calls.push_back(bSuccess ? "undo ok" : "undo failed"); }
	void PostRedo(bool bSuccess) override { Calls.push_back(bSuccess ? "redo ok" : "redo failed"); }
	std::vector<std::string> Calls;
};
}

TEST(EditorUndoClientTest, RegisteredClientsAreToldOfEachUndoAndRedoUntilTheyUnregister)
{
	TStrongObjectPtr<UEditorEngine> Editor(NewObject<UEditorEngine>(GetTransientPackage(), NAME_None, RF_Transient));
	FRecordingUndoClient Client;
	FRecordingUndoClient Other;
	// The client registers twice, but it must still receive only one notification per operation,
	// which the expected Calls list checks.
	Editor->RegisterForUndo(&Client);
	Editor->RegisterForUndo(&Client);
	EXPECT_TRUE(Editor->IsRegisteredForUndo(&Client));
	EXPECT_FALSE(Editor->IsRegisteredForUndo(&Other));

	// A failed attempt still notifies registered clients with bSuccess false, which produces "undo
	// failed" and then "redo failed".
	EXPECT_FALSE(Editor->UndoTransaction()) << "nothing records transactions, so nothing can be undone";
	EXPECT_FALSE(Editor->RedoTransaction());
	Editor->UnregisterForUndo(&Client);
	// After unregistering, this undo must add nothing to Client.Calls.
	Editor->UndoTransaction();

	EXPECT_EQ(Client.Calls, (std::vector<std::string>{"undo failed", "redo failed"}))
		<< "registered once however often it registered, and no longer after unregistering";
	EXPECT_TRUE(Other.Calls.empty());
}

namespace
{
class SuppressableWarningTest : public testing::Test
{
protected:
	// Creates a temporary config cache only when none exists and records that it did, so TearDown
	// deletes only what this fixture created; resetting the responder keeps answers and history
	// from an earlier test out.
	void SetUp() override
	{
		if (!GConfig)
		{
			GConfig = new FConfigCacheIni(EConfigCacheType::Temporary);
			bOwnConfig = true;
		}
		FModalResponder::Reset();
	}
	void TearDown() override
	{
		// Empties the settings section in the test file so that a suppression saved by one case
		// does not make the next case's dialog skip asking.
		GConfig->EmptySection(FSuppressableWarningDialog::SettingsSection, SettingsFile);
		FModalResponder::Reset();
		if (bOwnConfig)
		{
			delete GConfig;
			GConfig = nullptr;
		}
	}

	static FSuppressableWarningDialog MakeDialog()
	{
		// The arguments are the message, the title, the setting name TestWarning and the ini file;
		// a ticked box is stored under that setting name.
		FSuppressableWarningDialog::FSetupInfo Info(FText::FromString(TEXT("Check the scene")),
			FText::FromString(TEXT("Warning")), TEXT("TestWarning"), SettingsFile);
		Info.ConfirmText = FText::FromString(TEXT("Go"));
		Info.CancelText = FText::FromString(TEXT("Stop"));
		Info.CheckBoxText = FText::FromString(TEXT("Don't ask"));
		return FSuppressableWarningDialog(Info);
	}

	static void Answer(EAppReturnType::Type Button, bool bTick)
	{
		// Installs a responder that answers every modal request with the given button and box
		// state, so ShowModal returns without a user.
		FModalResponder::Set([Button, bTick](const FModalRequest&) {
			FModalAnswer Result;
			Result.ReturnType = Button;
			Result.bCheckBoxChecked = bTick;
			return Result;
		});
	}

	static inline const FString SettingsFile = TEXT("SuppressableWarningTest.ini");
	bool bOwnConfig = false;
};
}

TEST_F(SuppressableWarningTest, TheResponderIsAskedWithTheDialogsTextsAndButtons)
{
	Answer(EAppReturnType::Ok, false);
	// Ok maps to Confirm. The recorded request carries the dialog's title, message, button texts
	// in order and box text.
	EXPECT_EQ(MakeDialog().ShowModal(), FSuppressableWarningDialog::Confirm);

	const TArray<FModalRequest> History = FModalResponder::GetHistory();
	ASSERT_EQ(History.Num(), 1);
	EXPECT_EQ(History[0].Kind, FName(TEXT("SuppressableWarningDialog")));
	EXPECT_EQ(History[0].Title, TEXT("Warning"));
	EXPECT_EQ(History[0].Message, TEXT("Check the scene"));
	EXPECT_EQ(History[0].Buttons, (TArray<FString>{TEXT("Go"), TEXT("Stop")}));
	EXPECT_EQ(History[0].CheckBoxText, TEXT("Don't ask"));
}

TEST_F(SuppressableWarningTest, UnattendedItCancels)
{
	// No responder is set after Reset, and ShowModal is expected to return Cancel on its own.
	EXPECT_EQ(MakeDialog().ShowModal(), FSuppressableWarningDialog::Cancel);
}

// The answer, then whether the next dialog under the same setting is still shown.
struct FSuppressCase
{
	const char* Name;
	EAppReturnType::Type Button;
	bool bTick;
	FSuppressableWarningDialog::EResult Result;
	bool bAskedAgain;
};

void PrintTo(const FSuppressCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class SuppressableWarningChoiceTest : public SuppressableWarningTest, public testing::WithParamInterface<FSuppressCase>
{
};

TEST_P(SuppressableWarningChoiceTest, TheTickedBoxIsKeptUnderTheSettingName)
{
	Answer(GetParam().Button, GetParam().bTick);
	EXPECT_EQ(MakeDialog().ShowModal(), GetParam().Result);

	FModalResponder::ClearHistory();
	Answer(EAppReturnType::Cancel, false);
	// This second dialog uses the same setting. If the first answer ticked the box, it is expected
	// to return Suppressed without asking. Otherwise it asks, records one request and returns the
	// responder's Cancel.
	const FSuppressableWarningDialog::EResult Next = MakeDialog().ShowModal();
	EXPECT_EQ(FModalResponder::GetHistory().Num(), GetParam().bAskedAgain ? 1 : 0);
	EXPECT_EQ(
		Next, GetParam().bAskedAgain ? FSuppressableWarningDialog::Cancel : FSuppressableWarningDialog::Suppressed);
	bool bStored = false;
	// GetBool returns whether the key exists, so a stored setting is expected exactly when the
	// dialog was suppressed; the stored value itself is not checked.
	EXPECT_EQ(GConfig->GetBool(FSuppressableWarningDialog::SettingsSection, TEXT("TestWarning"), bStored, SettingsFile),
		!GetParam().bAskedAgain);
}

// A ticked box suppresses the next dialog whether the answer confirmed or cancelled, and Yes
// confirms just as Ok does.
INSTANTIATE_TEST_SUITE_P(Choices, SuppressableWarningChoiceTest,
	testing::Values(
		FSuppressCase{"ConfirmedAndTicked", EAppReturnType::Ok, true, FSuppressableWarningDialog::Confirm, false},
		FSuppressCase{"ConfirmedOnly", EAppReturnType::Ok, false, FSuppressableWarningDialog::Confirm, true},
		FSuppressCase{"YesConfirms", EAppReturnType::Yes, false, FSuppressableWarningDialog::Confirm, true},
		FSuppressCase{"CancelledAndTicked", EAppReturnType::Cancel, true, FSuppressableWarningDialog::Cancel, false},
		FSuppressCase{"CancelledOnly", EAppReturnType::Cancel, false, FSuppressableWarningDialog::Cancel, true}),
	[](const testing::TestParamInfo<FSuppressCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(LevelEditorMenusTest, TheModuleRegistersTheMenusThatPlugInsExtend)
{
	// Starts from an empty menu registry so that menus left by other tests cannot satisfy the
	// checks; the reset at the end does the same for the tests that follow.
	UToolMenus::ResetForTests();
	FModuleManager::Get().LoadModuleChecked(TEXT("LevelEditor"));
	FLevelEditorModule::RegisterMenus();

	UToolMenus* ToolMenus = UToolMenus::Get();
	ASSERT_TRUE(ToolMenus->IsMenuRegistered(TEXT("LevelEditor.MainMenu.Window")));
	EXPECT_NE(ToolMenus->FindMenu(TEXT("LevelEditor.MainMenu.Window"))->FindSection(TEXT("WindowLayout")), nullptr);
	EXPECT_TRUE(ToolMenus->IsMenuRegistered(TEXT("LevelEditor.LevelEditorToolBar")));
	// The level editor's main menu is expected to have the main frame's menu as its parent.
	EXPECT_EQ(ToolMenus->FindMenu(TEXT("LevelEditor.MainMenu"))->GetMenuParent(), FName(TEXT("MainFrame.MainMenu")));

	// Adds a section by hand and then registers again; the section is expected to survive, so
	// registering again keeps menus that already exist.
	ToolMenus->FindMenu(TEXT("LevelEditor.MainMenu.Window"))->AddSection(TEXT("Extra"));
	FLevelEditorModule::RegisterMenus();
	EXPECT_NE(ToolMenus->FindMenu(TEXT("LevelEditor.MainMenu.Window"))->FindSection(TEXT("Extra")), nullptr)
		<< "registering again keeps what the menus hold";
	UToolMenus::ResetForTests();
}
