// Copyright ZEV. All Rights Reserved.

#include "ChildProcess.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "EditorTestEngine.h"
#include "Misc/ModalResponder.h"
#include "WeftaWindowTestFixture.h"
#include "ZEVWeftaClientComponent.h"

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;
using namespace ZEVWeftaEditorTests;
using namespace ZevWeftaCore;
using ZevTestSupport::FChildProcess;

namespace
{
// The function listens for connection-state changes and pumps until one of them reports connected.
// The handler captures a local, so it is removed before returning.
bool WaitForConnection(const TSharedRef<FZEVWeftaEditor>& Window)
{
	bool bConnected = false;
	const FDelegateHandle Handle =
		Window->GetClientComponent()->OnConnectionStateChanged.AddLambda([&bConnected](bool bNowConnected) {
			bConnected = bNowConnected;
		});
	// PumpUntil's own result is returned, so false means pumping stopped without any report of a
	// connection.
	const bool bReady = FEditorTestEngine::PumpUntil([&] {
		return bConnected;
	});
	Window->GetClientComponent()->OnConnectionStateChanged.Remove(Handle);
	return bReady;
}
}

// The design application's double as a process: Update brings its garment and avatar into the
// window, the Save menu asks it for the scene status, and killing it says the link is gone.
TEST_F(WeftaWindowTest, AgainstThePeerUpdateShowsItsSceneAndItsEndIsReported)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	// The peer runs as a child process from WEFTA_PEER_PATH. Its output is attached to failure
	// messages.
	FChildProcess Peer(WEFTA_PEER_PATH, {"--quiet"});
	ASSERT_TRUE(Peer.IsStarted());
	ASSERT_TRUE(WaitForConnection(Window)) << Peer.GetOutput();

	ASSERT_TRUE(Window->GetToolkitCommands()->TryExecuteAction(FZEVWeftaEditorCommands::Get().Update.ToSharedRef()));
	// Update's progress is polled until it reads "none", with 60.0 passed as PumpUntil's limit.
	ASSERT_TRUE(FEditorTestEngine::PumpUntil(
		[&] {
		return Progress() == "none";
		},
		60.0))
		<< "progress: " << Progress() << "\n"
		<< Peer.GetOutput();
	EXPECT_EQ(Window->GetComponentsOfType(int32(WeftaObjectType::Garment)).Num(), 1);
	EXPECT_EQ(Window->GetComponentsOfType(int32(WeftaObjectType::Avatar)).Num(), 1);
	EXPECT_GT(Window->GetObjectStats(int32(WeftaObjectType::Avatar)).TriangleCount, 0);

	Window->SetSelectedComponents(Window->GetComponentsOfType(int32(WeftaObjectType::Avatar)), true);
	ASSERT_EQ(Window->GetWeftaTree()->GetSelectedItems().Num(), 1);
	// No scene status has arrived yet, so saving as AnimSequence stays off until the Save menu
	// asks for one.
	EXPECT_FALSE(Window->CanSaveAsAnimSequence()) << "no scene status yet";
	OpenToolbarMenu(Window, TEXT("Save Selected Object"));
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return Window->CanSaveAsAnimSequence();
	})) << "the peer's scene status has an animated avatar with a skeleton";
	EXPECT_TRUE(Window->CanSaveAsSkeletalMesh());

	// Earlier dialogs are taken first, so that only the dialog caused by the kill is compared at
	// the end.
	TakeDialogs();
	Peer.Signal(SIGKILL);
	// An exit value of -SIGKILL shows the peer died from the signal rather than exiting on its
	// own.
	ASSERT_EQ(Peer.WaitForExit(10s), -SIGKILL);
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return !FModalResponder::GetHistory().IsEmpty();
	}));
	EXPECT_EQ(TakeDialogs(), "MessageDialog||There is no Wefta connection.\nPlease restart ZEV or DW.\n");
}
