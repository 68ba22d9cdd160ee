// Copyright ZEV. All Rights Reserved.

// The save flows against the design application's double, the peer program: the scene status it
// reports enables the Save menu's entries, and the animations it sends are saved as assets.

#include "Animation/AnimData/IAnimationDataModel.h"
#include "Animation/AnimSequence.h"
#include "ChildProcess.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "EditorTestEngine.h"
#include "GeometryCache.h"
#include "Misc/ModalResponder.h"
#include "SaveFlowTestWindow.h"
#include "UObject/UObjectGlobals.h"
#include "WeftaSampleScene.h"
#include "WeftaWindowTestFixture.h"
#include "ZEVWeftaClientComponent.h"

#include <chrono>
#include <optional>

using namespace ZEVWeftaEditorTests;
using namespace ZevWeftaCore;
using namespace std::chrono_literals;

namespace
{
class WeftaSaveFlowPeerTest : public WeftaWindowTest
{
protected:
	void SetUp() override
	{
		WeftaWindowTest::SetUp();
		Window = MakeShared<FSaveFlowWindow>();
		Window->InitWeftaEditor(nullptr);

		// The handler is added before the peer starts so its first connection is not missed.
		bool bConnected = false;
		const FDelegateHandle Handle =
			Window->GetClientComponent()->OnConnectionStateChanged.AddLambda([&bConnected](bool bNowConnected) {
				bConnected = bNowConnected;
			});
		// The peer finds the window through this program's rendezvous folder, which it inherits.
		Peer.emplace(WEFTA_PEER_PATH, std::vector<std::string>{"--topic", TCHAR_TO_UTF8(*FZEVWeftaEditor::WeftaTopic)});
		ASSERT_TRUE(Peer->IsStarted());
		ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return bConnected;
		})) << Peer->GetOutput();
		// The lambda refers to the local bConnected, so it must be removed before SetUp returns.
		Window->GetClientComponent()->OnConnectionStateChanged.Remove(Handle);

		Preview.Build();
		// Rooted so the preview objects survive garbage collection during the test; TearDown
		// unroots them.
		Preview.Garment->AddToRoot();
		Preview.Avatar->AddToRoot();
		Window->ShowSample(Preview);
		// Dialogs raised during setup are cleared so each test reads only its own.
		FModalResponder::ClearHistory();
	}

	void TearDown() override
	{
		EndProgressNotification();
		Preview.Garment->RemoveFromRoot();
		Preview.Avatar->RemoveFromRoot();
		CloseWindowTab(Window.ToSharedRef());
		Window.Reset();
		// The peer is stopped only after the window is closed and released.
		Peer.reset();
		ForgetSavedAssets();
		WeftaWindowTest::TearDown();
	}

	// Opens the Save menu with Type selected and waits for the peer's scene status.
	void OpenSaveMenuOn(WeftaObjectType Type)
	{
		Window->Select({Type});
		// Opening the menu asks the peer for the scene status; the wait lasts until the sample's
		// status has arrived.
		Window->OpenSaveMenu();
		EXPECT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return Window->GetLastSceneStatus() == ZevWeftaSample::BuildSampleSceneStatus();
		})) << Peer->GetOutput();
	}

	TSharedPtr<FSaveFlowWindow> Window;
	std::optional<ZevTestSupport::FChildProcess> Peer;
	FSamplePreview Preview;
};
} // namespace

TEST_F(WeftaSaveFlowPeerTest, TheGarmentsAnimationArrivesAndIsSavedAsAGeometryCache)
{
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	OpenSaveMenuOn(WeftaObjectType::Garment);
	// With the garment selected and the sample status, static mesh and geometry cache can run, the
	// avatar-only entries cannot.
	EXPECT_TRUE(Window->CanRun(Commands.SaveAsStaticMesh));
	EXPECT_TRUE(Window->CanRun(Commands.SaveAsGeometryCache));
	EXPECT_FALSE(Window->CanRun(Commands.SaveAsSkeletalMesh));
	EXPECT_FALSE(Window->CanRun(Commands.SaveAsAnimSequence));

	AnswerDialogs(TEXT("/Game/Anim/Shirt"));
	ASSERT_TRUE(Window->Run(Commands.SaveAsGeometryCache));
	// A progress back at none marks the end of the flow, after the reply was saved.
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([] {
		return DescribeProgress() == "none";
	})) << DescribeProgress()
		<< "\n"
		<< Peer->GetOutput();
	const UGeometryCache* Cache = FindObject<UGeometryCache>(nullptr, TEXT("/Game/Anim/Shirt.Shirt"));
	ASSERT_NE(Cache, nullptr);
	// The frame range is inclusive: a start of 0 and an end of 35 count 36 frames.
	EXPECT_EQ(Cache->GetEndFrame() - Cache->GetStartFrame() + 1, ZevWeftaSample::AnimationFrameCount);
}

TEST_F(WeftaSaveFlowPeerTest, TheAvatarsJointAnimationArrivesAndIsSavedAsAnAnimSequence)
{
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	OpenSaveMenuOn(WeftaObjectType::Avatar);
	EXPECT_TRUE(Window->CanRun(Commands.SaveAsSkeletalMesh));
	ASSERT_TRUE(Window->CanRun(Commands.SaveAsAnimSequence));

	AnswerDialogs(TEXT("/Game/Anim/Walk"));
	ASSERT_TRUE(Window->Run(Commands.SaveAsAnimSequence));
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([] {
		return DescribeProgress() == "none";
	})) << DescribeProgress()
		<< "\n"
		<< Peer->GetOutput();
	const UAnimSequence* Sequence = FindObject<UAnimSequence>(nullptr, TEXT("/Game/Anim/Walk.Walk"));
	ASSERT_NE(Sequence, nullptr);
	EXPECT_EQ(Sequence->GetDataModel()->GetNumberOfFrames(), ZevWeftaSample::AnimationFrameCount);
	// The path dialog proposes /Game/JointAnimation; the answer given above overrides it.
	EXPECT_EQ(TakeDialogs(), "PickAssetPath|Choose New Joint Animation Location|/Game/JointAnimation\n");
}
