// Copyright ZEV. All Rights Reserved.

#include "Dialogs/Dialogs.h"
#include "Editor.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "EditorTestEngine.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Commands/GenericCommands.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/ModalResponder.h"
#include "TickableEditorObject.h"
#include "Widgets/Docking/SDockTab.h"
#include "WeftaSampleScene.h"
#include "WeftaWindowTestFixture.h"
#include "ZEVWeftaClientComponent.h"

#include <ostream>
#include <string>
#include <vector>

using namespace ZEVWeftaEditorTests;
using namespace ZevWeftaCore;
using Requests = std::vector<std::string>;

namespace
{
// One arrival order for the update test: which object's mesh is sent first, which second, and the
// progress text expected between the two.
struct FArrivalOrder
{
	const char* Name;
	WeftaObjectType First;
	WeftaObjectType Second;
	const char* ProgressAfterFirst;
};

// Lets googletest print the parameter by its name in failure output.
void PrintTo(const FArrivalOrder& Order, std::ostream* Out)
{
	*Out << Order.Name;
}

class WeftaEditorUpdateTest : public WeftaLinkedWindowTest, public testing::WithParamInterface<FArrivalOrder>
{
};
}

TEST_P(WeftaEditorUpdateTest, TheProgressFollowsTheAnswersAndEndsOnceBothArrived)
{
	// Update asks for both objects and then waits; the progress shows step one of five until an
	// answer comes.
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	EXPECT_EQ(Progress(), "Updating 1/5");
	// TakeRequests(2) waits until at least two requests have come and returns them in arrival
	// order.
	EXPECT_EQ(TakeRequests(2), (Requests{"ObjectRequest 2/2 weld 0 unified 0", "ObjectRequest 4/2 weld 0 unified 0"}));

	const FArrivalOrder& Order = GetParam();
	// Whichever object arrives first names itself in step two; the progress ends only once the
	// second has arrived, in either order.
	SendSurfaceMesh(Order.First, SampleScene().FindMesh(Order.First));
	EXPECT_TRUE(WaitForProgress(Order.ProgressAfterFirst)) << "progress: " << Progress();
	SendSurfaceMesh(Order.Second, SampleScene().FindMesh(Order.Second));
	EXPECT_TRUE(WaitForProgress("none")) << "progress: " << Progress();
}

// The lambda names each instance after its Name field, so failures read as GarmentFirst or
// AvatarFirst.
INSTANTIATE_TEST_SUITE_P(Orders, WeftaEditorUpdateTest,
	testing::Values(FArrivalOrder{"GarmentFirst", WeftaObjectType::Garment, WeftaObjectType::Avatar,
						"Creating Garment Component 2/5"},
		FArrivalOrder{
			"AvatarFirst", WeftaObjectType::Avatar, WeftaObjectType::Garment, "Creating Avatar Component 2/5"}),
	[](const testing::TestParamInfo<FArrivalOrder>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaLinkedWindowTest, AnEmptyMeshCountsAsItsObjectsArrival)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	TakeRequests(2);
	// A default-constructed mesh stands for an object with no geometry; it still advances the
	// progress as a real mesh does.
	SendSurfaceMesh(WeftaObjectType::Garment, SurfaceMesh());
	EXPECT_TRUE(WaitForProgress("Creating Garment Component 2/5")) << "progress: " << Progress();
	SendSurfaceMesh(WeftaObjectType::Avatar, SurfaceMesh());
	EXPECT_TRUE(WaitForProgress("none")) << "progress: " << Progress();
	// An empty mesh creates no garment component.
	EXPECT_TRUE(Window->GetComponentsOfType(int32(WeftaObjectType::Garment)).IsEmpty());
}

TEST_F(WeftaLinkedWindowTest, TheUpdateWarningAsksWithItsTextsAndCancellingSendsNothing)
{
	// What the window asked while it opened is not this test's concern.
	FModalResponder::ClearHistory();
	// Every modal is answered Cancel, including the update warning.
	FModalResponder::Set([](const FModalRequest&) {
		FModalAnswer Answer;
		Answer.ReturnType = EAppReturnType::Cancel;
		return Answer;
	});
	RunCommand(FZEVWeftaEditorCommands::Get().Update);

	const TArray<FModalRequest> Asked = FModalResponder::GetHistory();
	// The warning is the only modal the update shows.
	ASSERT_EQ(Asked.Num(), 1);
	EXPECT_EQ(Asked[0].Kind, FName(TEXT("SuppressableWarningDialog")));
	EXPECT_EQ(Readable(Asked[0].Title), "Warning");
	EXPECT_EQ(Readable(Asked[0].Message),
		"Make sure to turn off simulation in ZEV\nMake sure to be in either Simulation Mode or UV Editor Mode in "
		"ZEV\nMake sure that no animation is being recorded in ZEV");
	EXPECT_EQ(Asked[0].Buttons, (TArray<FString>{TEXT("Ok"), TEXT("Cancel")}));
	EXPECT_EQ(Readable(Asked[0].CheckBoxText), "Don't ask me again");
	// Cancelling leaves no progress behind.
	EXPECT_EQ(Progress(), "none");

	// The Wefta toggle sends one request; had the cancelled update sent anything, it would come
	// before it in the taken list.
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_EQ(TakeRequests(1), Requests{"Wefta 1"}) << "no update request came before the next request";
}

TEST_F(WeftaLinkedWindowTest, ADontAskAgainAnswerSkipsTheWarningFromThenOn)
{
	FModalResponder::Set([](const FModalRequest&) {
		FModalAnswer Answer;
		Answer.ReturnType = EAppReturnType::Ok;
		// Answering Ok with the box ticked both lets the update go on and records the suppression.
		Answer.bCheckBoxChecked = true;
		return Answer;
	});
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	TakeRequests(2);
	bool bSuppressed = false;
	// The suppression is stored as a bool under the ZEVWefta key in the suppressable-warning
	// section of the per-project editor ini.
	EXPECT_TRUE(GConfig->GetBool(
		FSuppressableWarningDialog::SettingsSection, TEXT("ZEVWefta"), bSuppressed, GEditorPerProjectIni));
	EXPECT_TRUE(bSuppressed);

	FModalResponder::ClearHistory();
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
	// With the warning suppressed, the second update sends both requests without asking.
	EXPECT_EQ(TakeRequests(2).size(), 2u) << "the suppressed warning lets the update go on";
	EXPECT_EQ(Progress(), "Updating 1/5");
}

TEST_F(WeftaLinkedWindowTest, WeftaToggledTwiceSendsTrueThenFalse)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	// The command's checked state follows each toggle, and each toggle sends the new state, 1 then
	// 0.
	EXPECT_TRUE(Window->GetToolkitCommands()->IsChecked(FZEVWeftaEditorCommands::Get().Wefta.ToSharedRef()));
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_FALSE(Window->GetToolkitCommands()->IsChecked(FZEVWeftaEditorCommands::Get().Wefta.ToSharedRef()));
	EXPECT_EQ(TakeRequests(2), (Requests{"Wefta 1", "Wefta 0"}));
}

TEST_F(WeftaLinkedWindowTest, TheUpdateOptionsMenuTicksUnifiedMaterialAndTheUpdateCarriesIt)
{
	// The menu is read as one entry per line, with " (checked)" added to a ticked entry.
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Update Options")), "Unified Material\n");
	RunCommand(FZEVWeftaEditorCommands::Get().SetUnifiedMaterial);
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Update Options")), "Unified Material (checked)\n");

	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	// The ticked option is carried as unified 1 in both object requests.
	EXPECT_EQ(TakeRequests(2), (Requests{"ObjectRequest 2/2 weld 0 unified 1", "ObjectRequest 4/2 weld 0 unified 1"}));

	// Running the command again unticks the option.
	RunCommand(FZEVWeftaEditorCommands::Get().SetUnifiedMaterial);
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Update Options")), "Unified Material\n");
}

TEST_F(WeftaLinkedWindowTest, WithNothingSelectedTheSaveMenuOffersNothingAndAsksNothing)
{
	// The server pushes the status unasked; the wait makes sure the window holds it before the
	// menu is opened.
	ASSERT_TRUE(Server->Server.SendData(WeftaMessage::SceneStatusUpdate, SampleScene().Status));
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return Window->GetLastSceneStatus() == SampleScene().Status;
	}));

	// With nothing selected every entry is disabled, even though a scene status is present.
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Save Selected Object")),
		"as StaticMesh (disabled)\nas SkeletalMesh (disabled)\nas GeometryCache (disabled)\nas AnimSequence "
		"(disabled)\n");
	// The Wefta request serves as a marker: a request sent by opening the menu would arrive before
	// it.
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_EQ(TakeRequests(1), Requests{"Wefta 1"}) << "opening the Save menu sent no scene-status request";
}

TEST_F(WeftaLinkedWindowTest, ALostConnectionEndsTheProgressAndSaysSoEachTime)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	// Drops the update warning so each drop's dialog is read alone.
	TakeDialogs();
	for (int32 Drop = 0; Drop < 2; ++Drop)
	{
		// Destroying the fake design application ends the connection.
		DesignApplication.reset();
		// The message arrives asynchronously, so the test pumps until a dialog is recorded.
		ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return !FModalResponder::GetHistory().IsEmpty();
		}));
		EXPECT_EQ(TakeDialogs(), "MessageDialog||There is no Wefta connection.\nPlease restart ZEV or DW.\n")
			<< "drop " << Drop;
		EXPECT_EQ(Progress(), "none");
		// Server must point at the new connection's server before the next round; two rounds show
		// that every drop is reported, not only the first.
		Server = &ConnectDesignApplication(Window.ToSharedRef());
		EXPECT_EQ(TakeDialogs(), "") << "connecting says nothing";
	}
}

// One kind of frameless animation: the data type sent and the dialog it must raise.
struct FEmptyAnimation
{
	const char* Name;
	WeftaDataType DataType;
	const char* Dialog;
};

void PrintTo(const FEmptyAnimation& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaEditorAnimationTest : public WeftaLinkedWindowTest, public testing::WithParamInterface<FEmptyAnimation>
{
};

TEST_P(WeftaEditorAnimationTest, AnAnimationWithoutFramesSaysSoAndEndsTheProgress)
{
	// A five-step progress is begun first so the test can show that the empty animation ends it.
	BeginProgressNotification(5, FText::FromString(TEXT("Save")), false);
	TakeDialogs();
	const ObjectTypeInfo Info{WeftaObjectType::Avatar, GetParam().DataType};
	// The animation is sent default-constructed, as the frameless case, in the type that matches
	// the data type.
	if (GetParam().DataType == WeftaDataType::JointAnimationData)
	{
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData, Info, JointAnimation()));
	}
	else
	{
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData, Info, MeshAnimation()));
	}
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return !FModalResponder::GetHistory().IsEmpty();
	}));
	EXPECT_EQ(TakeDialogs(), GetParam().Dialog);
	EXPECT_EQ(Progress(), "none");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WeftaEditorAnimationTest,
	testing::Values(FEmptyAnimation{"JointAnimation", WeftaDataType::JointAnimationData,
						"MessageDialog|Joint Animation Import Error|No joint animation is found in the source ZEV "
						"project.\n"},
		FEmptyAnimation{"MeshAnimation", WeftaDataType::MeshAnimationData,
			"MessageDialog|Geometry Cache Import Error|No object animation is found in the source ZEV project.\n"}),
	[](const testing::TestParamInfo<FEmptyAnimation>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaLinkedWindowTest, TheWindowIsAnUndoClientAndATickableObjectWhileItLives)
{
	EXPECT_TRUE(GEditor->IsRegisteredForUndo(Window.Get()));
	EXPECT_EQ(FString(Window->GetStatId().Name), TEXT("FZEVWeftaEditor"));
	// The handler counts calls; it is removed after the first Undo, so the second Undo must not
	// reach it.
	int32 PostUndoCalls = 0;
	const FSimpleDelegate Handler = FSimpleDelegate::CreateLambda([&PostUndoCalls] {
		++PostUndoCalls;
	});
	Window->AddPostUndoHandler(Handler);
	// Undo in the window undoes in the editor, which then calls the window's post-undo handlers.
	RunCommand(FGenericCommands::Get().Undo);
	Window->RemovePostUndoHandler(Handler);
	RunCommand(FGenericCommands::Get().Undo);
	EXPECT_EQ(PostUndoCalls, 1) << "the window's Undo undoes in the editor, which tells the window";

	// Counted while open, to show that destroying the window removes exactly one tickable object.
	const int32 TickablesWhileOpen = FTickableEditorObject::GetNumTickableObjects();
	// The raw pointer only identifies the destroyed window for the undo check; it is not
	// dereferenced.
	const FZEVWeftaEditor* Raw = Window.Get();
	CloseWindowTab(Window.ToSharedRef());
	// Closing the tab and dropping the fixture's reference destroys the window.
	Window.Reset();
	EXPECT_FALSE(GEditor->IsRegisteredForUndo(Raw));
	EXPECT_EQ(FTickableEditorObject::GetNumTickableObjects(), TickablesWhileOpen - 1);
}
