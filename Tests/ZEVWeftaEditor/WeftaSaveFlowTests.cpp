// Copyright ZEV. All Rights Reserved.

#include "Animation/AnimSequence.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaAnimationMemory.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "EditorTestEngine.h"
#include "Framework/Application/HeadlessUI.h"
#include "Widgets/Docking/SDockTab.h"
#include "GeometryCache.h"
#include "HAL/PlatformMemory.h"
#include "MeshSavingTestUtils.h"
#include "SaveFlowTestWindow.h"
#include "Misc/ModalResponder.h"
#include "UObject/Package.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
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
// A mesh animation of the sample object with only its first frames, to keep the save small.
MeshAnimation FirstFramesOf(WeftaObjectType ObjectType, size_t FrameCount)
{
	// Builds the sample animation and keeps only its first FrameCount frames; a FrameCount of 0
	// leaves an animation with no frames.
	MeshAnimation Animation = *ZevWeftaSample::BuildSampleMeshAnimationOf(ObjectType, 1);
	Animation.Frames.resize(FrameCount);
	return Animation;
}

// Garment and avatar are present in every status built here; the flags choose what can be saved,
// and FrameCount is fixed at 36, the frame count the memory cases use.
SceneStatus MakeStatus(bool bGarmentAnimation, bool bAvatarAnimation, bool bAvatarSkeleton)
{
	SceneStatus Status;
	Status.bHasGarment = true;
	Status.bHasAvatar = true;
	Status.bHasGarmentAnimation = bGarmentAnimation;
	Status.bHasAvatarAnimation = bAvatarAnimation;
	Status.bHasAvatarSkeleton = bAvatarSkeleton;
	Status.FrameCount = 36;
	return Status;
}

class WeftaSaveFlowTest : public WeftaWindowTest
{
protected:
	void SetUp() override
	{
		WeftaWindowTest::SetUp();
		Window = MakeShared<FSaveFlowWindow>();
		Window->InitWeftaEditor(nullptr);
		// Server points into the connection made here; TearDown clears it together with the
		// window.
		Server = &ConnectDesignApplication(Window.ToSharedRef());

		Preview.Build();
		Preview.Garment->AddToRoot();
		Preview.Avatar->AddToRoot();
		Window->ShowSample(Preview);
		// A scene with everything, so that every save command can run.
		Window->HandleObjectInfo(MakeStatus(true, true, true));
		FModalResponder::ClearHistory();
		// Path dialogs default to /Game/Out/Shirt; tests that need another answer set it again.
		AnswerAssetPath(TEXT("/Game/Out/Shirt"));
	}

	void TearDown() override
	{
		EndProgressNotification();
		// Drops the memory figures LeaveMemory may have set, so later tests read the machine's
		// real ones.
		FPlatformMemory::SetStatsForTests(NullOpt);
		Preview.Garment->RemoveFromRoot();
		Preview.Avatar->RemoveFromRoot();
		CloseWindowTab(Window.ToSharedRef());
		Window.Reset();
		// The connection it pointed into goes away with the window.
		Server = nullptr;
		// Each test starts with a project that holds no asset, as the unique names depend on it.
		ForgetSavedAssets();
		WeftaWindowTest::TearDown();
	}

	void Select(const std::vector<WeftaObjectType>& Types) { Window->Select(Types); }
	void OpenSaveMenu() { Window->OpenSaveMenu(); }
	// A command that cannot run fails the test at once.
	void RunCommand(const TSharedPtr<FUICommandInfo>& Command) { ASSERT_TRUE(Window->Run(Command)); }
	bool CanRun(const TSharedPtr<FUICommandInfo>& Command) { return Window->CanRun(Command); }
	static void AnswerAssetPath(const TCHAR* Chosen, EAppReturnType::Type WarningAnswer = EAppReturnType::Yes)
	{
		AnswerDialogs(Chosen, WarningAnswer);
	}

	Requests TakeRequests(size_t Count)
	{
		// Waits until at least Count requests have come, then takes all of them, so the result may
		// hold more than Count.
		EXPECT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return Server->RequestCount() >= Count;
		})) << "requests so far: "
			<< Server->RequestCount();
		return Server->TakeRequests();
	}

	// What the dialogs asked since the last call: "Kind|Title|Message" lines.
	std::string Dialogs() { return TakeDialogs(); }

	bool WaitForProgress(const std::string& Expected)
	{
		return FEditorTestEngine::PumpUntil([&] {
			return DescribeProgress() == Expected;
		});
	}

	// The machine has only Bytes left.
	static void LeaveMemory(uint64 Bytes)
	{
		// Starts from the real stats and changes only the available memory; virtual is set to 0 so
		// only the physical figure remains.
		FPlatformMemoryStats Stats = FPlatformMemory::GetStats();
		Stats.AvailablePhysical = Bytes;
		Stats.AvailableVirtual = 0;
		FPlatformMemory::SetStatsForTests(Stats);
	}

	TSharedPtr<FSaveFlowWindow> Window;
	FFakeDesignApplication* Server = nullptr;
	FSamplePreview Preview;
};
} // namespace

TEST(WeftaSaveFlowMemory, TheEstimateIsNinetySixBytesPerVertexAndFrameInSixtyFourBits)
{
	using UE::ZEVWeftaEditor::SaveFlows::EstimateMeshAnimationBytes;
	// 96 bytes per vertex and frame: 100000 × 1000 × 96 = 9,600,000,000, more than 32 bits hold.
	EXPECT_EQ(EstimateMeshAnimationBytes(100000, 1000), 9600000000ull);
	EXPECT_EQ(EstimateMeshAnimationBytes(3000000, 2000), 576000000000ull);
	// The expectation is computed in the same unsigned 64-bit arithmetic as the estimate.
	EXPECT_EQ(EstimateMeshAnimationBytes(2147483647, 2147483647), 2147483647ull * 2147483647ull * 96ull);
	// Zero or negative vertex counts estimate zero bytes.
	EXPECT_EQ(EstimateMeshAnimationBytes(0, 1000), 0ull);
	EXPECT_EQ(EstimateMeshAnimationBytes(-5, 1000), 0ull);
}

// The entries read the scene status each time they are evaluated, so the reply to the request that
// opening the menu sent enables what it allows. (Which selections and statuses allow which entry is
// a table of the window's preview tests.)
TEST_F(WeftaSaveFlowTest, TheSceneStatusAskedByOpeningTheMenuEnablesItsEntriesWhenItArrives)
{
	// Replaces the full status from SetUp with a default-constructed one, so the entries start
	// from what it allows.
	Window->HandleObjectInfo(SceneStatus());
	Select({WeftaObjectType::Avatar});
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	// Gives one digit per entry in menu order: static mesh, skeletal mesh, geometry cache, anim
	// sequence; "1000" means only the static mesh can be saved.
	const auto Enabled = [&] {
		std::string Entries;
		for (const TSharedPtr<FUICommandInfo>& Entry : {Commands.SaveAsStaticMesh, Commands.SaveAsSkeletalMesh,
				 Commands.SaveAsGeometryCache, Commands.SaveAsAnimSequence})
		{
			Entries += CanRun(Entry) ? "1" : "0";
		}
		return Entries;
	};

	OpenSaveMenu();
	// Opening the menu sends exactly one scene-status request.
	EXPECT_EQ(TakeRequests(1), Requests{"SceneStatusRequest"});
	EXPECT_EQ(Enabled(), "1000") << "before the reply only the static mesh can be saved";
	// The reply has avatar animation and skeleton, and with the avatar selected all four entries
	// become runnable.
	ASSERT_TRUE(Server->Server.SendData(WeftaMessage::SceneStatusUpdate, MakeStatus(false, true, true)));
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return Window->GetLastSceneStatus() == MakeStatus(false, true, true);
	}));
	EXPECT_EQ(Enabled(), "1111");
}

TEST_F(WeftaSaveFlowTest, StaticMeshSavesTheSelectionWhereTheDialogSays)
{
	Select({WeftaObjectType::Garment});
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsStaticMesh);
	// The dialog proposes /Game/StaticMesh; the answer from SetUp places the asset at
	// /Game/Out/Shirt.
	EXPECT_EQ(Dialogs(), "PickAssetPath|Choose New StaticMesh Location|/Game/StaticMesh\n");
	EXPECT_NE(FindObject<UStaticMesh>(nullptr, TEXT("/Game/Out/Shirt.Shirt")), nullptr);
	EXPECT_EQ(DescribeProgress(), "none");
}

TEST_F(WeftaSaveFlowTest, StaticMeshWithAClearedNameSavesUnderTheProposedName)
{
	// A folder with an empty name: the mesh goes under the proposed name, and no package is made
	// at the folder.
	AnswerAssetPath(TEXT("/Game/Out/"));
	Select({WeftaObjectType::Avatar});
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsStaticMesh);
	EXPECT_NE(FindObject<UStaticMesh>(nullptr, TEXT("/Game/StaticMesh.StaticMesh")), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out")), nullptr);
}

TEST_F(WeftaSaveFlowTest, CancellingTheDialogWritesNothing)
{
	// A null answer cancels every path dialog.
	AnswerAssetPath(nullptr);
	Select({WeftaObjectType::Avatar});
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsStaticMesh);
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsSkeletalMesh);
	EXPECT_EQ(Dialogs(),
		"PickAssetPath|Choose New StaticMesh Location|/Game/StaticMesh\n"
		"PickAssetPath|Choose Location for New Skeletal Mesh|/Game/SkeletalMesh\n");
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Shirt")), nullptr);
	EXPECT_EQ(DescribeProgress(), "none");
}

TEST_F(WeftaSaveFlowTest, SkeletalMeshSavesTheAvatarWithItsSkeleton)
{
	Select({WeftaObjectType::Avatar});
	FString ProgressAtDialog;
	// The answer is given while the dialog is open, so recording the progress here shows where the
	// flow waits.
	FModalResponder::Set([&ProgressAtDialog](const FModalRequest&) {
		ProgressAtDialog = FString(DescribeProgress().c_str());
		FModalAnswer Reply;
		Reply.Text = TEXT("/Game/Out/Body");
		return Reply;
	});
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsSkeletalMesh);
	// Two of five steps are done when the destination is asked.
	EXPECT_EQ(ProgressAtDialog, TEXT("ZEVMesh Prepared 2/5"));
	EXPECT_NE(FindObject<USkeletalMesh>(nullptr, TEXT("/Game/Out/Body.Body")), nullptr);
	// The skeleton is saved beside the mesh, named after its path plus _Skeleton.
	EXPECT_NE(FindPackage(nullptr, TEXT("/Game/Out/Body_Skeleton")), nullptr);
	EXPECT_EQ(DescribeProgress(), "none");
}

TEST_F(WeftaSaveFlowTest, SkeletalMeshOfAGarmentAsksNothingAndEndsItsProgress)
{
	Select({WeftaObjectType::Garment});
	// Calling the handler directly skips the command's CanRun check, so the flow's own garment
	// check is what stops it.
	Window->OnSaveAsSkeletalMesh();
	EXPECT_EQ(Dialogs(), "");
	EXPECT_EQ(DescribeProgress(), "none");
}

TEST_F(WeftaSaveFlowTest, NothingSelectedStopsEveryFlowWithItsMessage)
{
	// Each handler is called directly, so each flow's own check for an empty selection is what
	// stops it.
	Window->OnSaveAsStaticMesh();
	Window->OnSaveAsSkeletalMesh();
	Window->OnSaveAsGeometryCache();
	Window->OnSaveAsAnimSequence();
	// The anim-sequence flow checks for avatars rather than for any selection, and so shows its
	// own message.
	EXPECT_EQ(Dialogs(),
		"MessageDialog|Wefta Asset Save Error|Nothing is selected; please select garment or avatar in Wefta tree.\n"
		"MessageDialog|Wefta Asset Save Error|Nothing is selected; please select garment or avatar in Wefta tree.\n"
		"MessageDialog|Wefta Asset Save Error|Nothing is selected; please select garment or avatar in Wefta tree.\n"
		"MessageDialog|Wefta Asset Save Error|There are no avatars selected..\n");
	EXPECT_EQ(DescribeProgress(), "none");
	// A second of clock lets any queued request go out; none must.
	FEditorTestEngine::AdvanceClock(1.0);
	EXPECT_EQ(Server->RequestCount(), 0u);
}

// One memory case: the bytes beside the estimate, the answer to the warning, and whether a warning
// and a request are expected.
struct FMemoryCase
{
	const char* Name;
	// Bytes left beside the estimate for the garment's vertices and frames.
	int64 Margin;
	EAppReturnType::Type Answer;
	bool bWarned;
	bool bRequested;
};

void PrintTo(const FMemoryCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaGeometryCacheMemoryTest : public WeftaSaveFlowTest, public testing::WithParamInterface<FMemoryCase>
{
};

TEST_P(WeftaGeometryCacheMemoryTest, TheWarningDecidesTheRequestAndAnUnsentRequestEndsTheProgress)
{
	const FMemoryCase& Case = GetParam();
	// The garment's stats give 100000 vertices and the status gives 36 frames, so the estimate is
	// 100000 × 36 × 96 = 345,600,000 bytes.
	Window->ShownStats.Add(int32(WeftaObjectType::Garment), FZEVWeftaObjectStats{1, 100, 100000});
	Window->HandleObjectInfo(MakeStatus(true, false, false));
	const uint64 Estimate = UE::ZEVWeftaEditor::SaveFlows::EstimateMeshAnimationBytes(100000, 36);
	// A margin of 0 leaves exactly the estimate, which counts as enough; −1 leaves one byte too
	// few and raises the warning.
	LeaveMemory(uint64(int64(Estimate) + Case.Margin));
	// This answer goes to the warning; the path answer stays /Game/Out/Shirt.
	AnswerAssetPath(TEXT("/Game/Out/Shirt"), Case.Answer);
	Select({WeftaObjectType::Garment});

	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsGeometryCache);
	EXPECT_EQ(Dialogs(),
		Case.bWarned
			? "MessageDialog|Warning|There is a possibility that a crash may occur because the expected memory "
			  "usage is greater than the available memory.; Do you want to proceed?\n"
			: "");
	if (Case.bRequested)
	{
		EXPECT_EQ(TakeRequests(1), Requests{"ObjectRequest 2/0 weld 0 unified 0"});
		// No reply is sent, so the progress stays at step one of five.
		EXPECT_EQ(DescribeProgress(), "Preparing ZEVMesh 1/5") << "the reply's handler ends the progress";
	}
	else
	{
		// Advancing the clock gives an unsent request time to show up; the progress must already
		// be over.
		FEditorTestEngine::AdvanceClock(1.0);
		EXPECT_EQ(Server->RequestCount(), 0u);
		EXPECT_EQ(DescribeProgress(), "none");
	}
}

// In the Enough case the No answer goes unused, as no warning is shown.
INSTANTIATE_TEST_SUITE_P(Memory, WeftaGeometryCacheMemoryTest,
	testing::Values(FMemoryCase{"Enough", 0, EAppReturnType::No, false, true},
		FMemoryCase{"TooLittleAndYes", -1, EAppReturnType::Yes, true, true},
		FMemoryCase{"TooLittleAndNo", -1, EAppReturnType::No, true, false}),
	[](const testing::TestParamInfo<FMemoryCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaSaveFlowTest, TheMeshAnimationReplyIsSavedAsAGeometryCache)
{
	// Ticks unified material, which the request then carries as unified 1.
	Window->ToggleUnifiedMaterial();
	Select({WeftaObjectType::Garment});
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsGeometryCache);
	EXPECT_EQ(TakeRequests(1), Requests{"ObjectRequest 2/0 weld 0 unified 1"});

	// A two-frame animation keeps the saved cache small.
	ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData},
		FirstFramesOf(WeftaObjectType::Garment, 2)));
	EXPECT_TRUE(WaitForProgress("none")) << DescribeProgress();
	EXPECT_EQ(Dialogs(), "PickAssetPath|Choose New GeometryCache Location|/Game/GeometryCache\n");
	EXPECT_NE(FindObject<UGeometryCache>(nullptr, TEXT("/Game/Out/Shirt.Shirt")), nullptr);
}

TEST_F(WeftaSaveFlowTest, AZeroFrameReplyIsReportedAndSavesNothing)
{
	Select({WeftaObjectType::Garment});
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsGeometryCache);
	TakeRequests(1);
	ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData},
		FirstFramesOf(WeftaObjectType::Garment, 0)));
	EXPECT_TRUE(WaitForProgress("none")) << DescribeProgress();
	// A reply without frames raises the import error instead of a path dialog.
	EXPECT_EQ(Dialogs(),
		"MessageDialog|Geometry Cache Import Error|No object animation is found in the source ZEV project.\n");
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Shirt")), nullptr);
}

TEST_F(WeftaSaveFlowTest, TheJointAnimationReplyIsSavedAsAnAnimSequence)
{
	Select({WeftaObjectType::Avatar});
	AnswerAssetPath(TEXT("/Game/Anim/Walk"));
	RunCommand(FZEVWeftaEditorCommands::Get().SaveAsAnimSequence);
	// The anim-sequence flow counts three steps rather than five.
	EXPECT_EQ(DescribeProgress(), "Preparing ZEVMesh 1/3");
	EXPECT_EQ(TakeRequests(1), Requests{"ObjectRequest 4/1 weld 0 unified 0"});

	JointAnimation Animation = *ZevWeftaSample::BuildSampleJointAnimationOf(WeftaObjectType::Avatar, 1);
	Animation.Frames.resize(3);
	ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, Animation));
	EXPECT_TRUE(WaitForProgress("none")) << DescribeProgress();
	EXPECT_EQ(Dialogs(), "PickAssetPath|Choose New Joint Animation Location|/Game/JointAnimation\n");
	EXPECT_NE(FindObject<UAnimSequence>(nullptr, TEXT("/Game/Anim/Walk.Walk")), nullptr);
	// A skeletal mesh is saved beside the sequence, named after the chosen path plus
	// _SkeletalMesh.
	EXPECT_NE(FindObject<USkeletalMesh>(nullptr, TEXT("/Game/Anim/Walk_SkeletalMesh.Walk_SkeletalMesh")), nullptr);
}

TEST_F(WeftaSaveFlowTest, AnimSequenceWithOnlyGarmentsSelectedSaysSoAndSendsNothing)
{
	Select({WeftaObjectType::Garment});
	Window->OnSaveAsAnimSequence();
	EXPECT_EQ(Dialogs(), "MessageDialog|Wefta Asset Save Error|There are no avatars selected..\n");
	EXPECT_EQ(DescribeProgress(), "none");
	FEditorTestEngine::AdvanceClock(1.0);
	// Garments alone send no request, even after a second of clock.
	EXPECT_EQ(Server->RequestCount(), 0u);
}

// One flow whose progress is read at the path dialog: the selection, the save handler as a member
// pointer, and the progress text expected there.
struct FDialogProgressCase
{
	const char* Name;
	std::vector<WeftaObjectType> Selected;
	void (FZEVWeftaEditor::*Save)();
	const char* ProgressAtDialog;
};

void PrintTo(const FDialogProgressCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaSaveDialogProgressTest : public WeftaSaveFlowTest, public testing::WithParamInterface<FDialogProgressCase>
{
};

// What the progress says while the user picks the destination: one step per saved component for
// static meshes (no step has named itself yet; the begun text shows only in the engine's
// notification), two of five prepared for a skeletal mesh.
TEST_P(WeftaSaveDialogProgressTest, TheProgressCountsTheSaveWhileTheDestinationIsAsked)
{
	const FDialogProgressCase& Case = GetParam();
	Select(Case.Selected);
	std::string ProgressAtDialog = "no dialog";
	// Every modal is cancelled; only the path dialog records the progress, so "no dialog" stays
	// when it is never asked.
	FModalResponder::Set([&ProgressAtDialog](const FModalRequest& Request) {
		FModalAnswer Reply;
		Reply.ReturnType = EAppReturnType::Cancel;
		if (Request.Kind == FName(TEXT("PickAssetPath")))
		{
			ProgressAtDialog = DescribeProgress();
		}
		return Reply;
	});
	(Window.Get()->*Case.Save)();
	EXPECT_EQ(ProgressAtDialog, Case.ProgressAtDialog);
	EXPECT_EQ(DescribeProgress(), "none") << "a cancelled destination ends the progress";
}

// A static mesh shows " 0/N", with N the number of selected components and no step name yet; the
// garment's skeletal mesh asks nothing.
INSTANTIATE_TEST_SUITE_P(Flows, WeftaSaveDialogProgressTest,
	testing::Values(FDialogProgressCase{"StaticMeshOfOne", {WeftaObjectType::Garment},
						&FZEVWeftaEditor::OnSaveAsStaticMesh, " 0/1"},
		FDialogProgressCase{"StaticMeshOfTwo", {WeftaObjectType::Garment, WeftaObjectType::Avatar},
			&FZEVWeftaEditor::OnSaveAsStaticMesh, " 0/2"},
		FDialogProgressCase{"SkeletalMeshOfTheAvatar", {WeftaObjectType::Avatar},
			&FZEVWeftaEditor::OnSaveAsSkeletalMesh, "ZEVMesh Prepared 2/5"},
		FDialogProgressCase{
			"SkeletalMeshOfAGarment", {WeftaObjectType::Garment}, &FZEVWeftaEditor::OnSaveAsSkeletalMesh, "no dialog"}),
	[](const testing::TestParamInfo<FDialogProgressCase>& Info) {
	return std::string(Info.param.Name);
});

// A command whose data arrives later: the selection, a member pointer into the command set, the
// request it sends and the path dialog it raises.
struct FArrivingAnimationCase
{
	const char* Name;
	WeftaObjectType Selected;
	TSharedPtr<FUICommandInfo> FZEVWeftaEditorCommands::*Command;
	const char* Request;
	const char* Dialog;
};

void PrintTo(const FArrivingAnimationCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaArrivingAnimationTest : public WeftaSaveFlowTest, public testing::WithParamInterface<FArrivingAnimationCase>
{
protected:
	void SendAnswer()
	{
		// The avatar gets a two-frame joint animation and the garment a two-frame mesh animation,
		// matching the command each case runs.
		if (GetParam().Selected == WeftaObjectType::Avatar)
		{
			JointAnimation Animation = *ZevWeftaSample::BuildSampleJointAnimationOf(WeftaObjectType::Avatar, 1);
			Animation.Frames.resize(2);
			ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData,
				ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, Animation));
			return;
		}
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData,
			ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData},
			FirstFramesOf(WeftaObjectType::Garment, 2)));
	}
};

TEST_P(WeftaArrivingAnimationTest, CancellingTheDestinationSavesNothingAndEndsTheProgress)
{
	const FArrivingAnimationCase& Case = GetParam();
	// Every path dialog is cancelled, here the one raised after the answer arrives.
	AnswerAssetPath(nullptr);
	Select({Case.Selected});
	// The command is read from the command set through the case's member pointer.
	RunCommand(FZEVWeftaEditorCommands::Get().*Case.Command);
	EXPECT_EQ(TakeRequests(1), Requests{Case.Request});
	// After the request the progress stays open until the answer comes.
	EXPECT_NE(DescribeProgress(), "none") << "the progress waits for the answer";

	SendAnswer();
	EXPECT_TRUE(WaitForProgress("none")) << DescribeProgress();
	EXPECT_EQ(Dialogs(), Case.Dialog);
	// Neither the path from SetUp nor the proposed default folders hold a package after
	// cancelling.
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Shirt")), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/JointAnimation")), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/GeometryCache")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WeftaArrivingAnimationTest,
	testing::Values(FArrivingAnimationCase{"GeometryCache", WeftaObjectType::Garment,
						&FZEVWeftaEditorCommands::SaveAsGeometryCache, "ObjectRequest 2/0 weld 0 unified 0",
						"PickAssetPath|Choose New GeometryCache Location|/Game/GeometryCache\n"},
		FArrivingAnimationCase{"AnimSequence", WeftaObjectType::Avatar, &FZEVWeftaEditorCommands::SaveAsAnimSequence,
			"ObjectRequest 4/1 weld 0 unified 0",
			"PickAssetPath|Choose New Joint Animation Location|/Game/JointAnimation\n"}),
	[](const testing::TestParamInfo<FArrivingAnimationCase>& Info) {
	return std::string(Info.param.Name);
});
