// Copyright ZEV. All Rights Reserved.

// The skeletal-mesh export against the design application's double as a process: what the peer
// logs of the joint animation it receives from an animation editor's "Wefta" menu.

#include "AnimationExportTestFixture.h"

#include "Animation/AnimSequence.h"

#include "ChildProcess.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorTestEngine.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "IAnimationEditor.h"
#include "Misc/ModalResponder.h"
#include "WeftaWindowTestFixture.h"
#include "Widgets/SWindow.h"
#include "ZEVWeftaClientComponent.h"

#include <chrono>

using namespace std::chrono_literals;
using namespace ZEVWeftaEditorTests;
using namespace ZEVWeftaExportTests;
using ZevTestSupport::FChildProcess;

namespace
{
TEST_F(WeftaWindowTest, ThePeerReceivesTheExportedWalkAsAnAvatarAnimation)
{
	const TSharedRef<FZEVWeftaEditor> Window = ChooseOpenCommand();
	FChildProcess Peer(WEFTA_PEER_PATH, {});
	ASSERT_TRUE(Peer.IsStarted());
	bool bConnected = false;
	Window->GetClientComponent()->OnConnectionStateChanged.AddLambda([&bConnected](bool bNowConnected) {
		bConnected = bNowConnected;
	});
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return bConnected;
	})) << Peer.GetOutput();
	// What the window asked on opening is not the export's.
	TakeDialogs();
	FModalResponder::Set([](const FModalRequest& Request) {
		if (Request.Kind == FName(TEXT("ModalWindow")))
		{
			Press(FSlateApplication::Get().GetActiveModalWindow().ToSharedRef(), TEXT("Export"));
		}
		return FModalAnswer();
	});

	TSharedPtr<SWidget> OpenMenu;
	{
		FExportTestAssets Assets;
		Assets.SetAdditionalMeshes({Assets.MakeMesh(TEXT("Body"), 2, 0.0f)});
		const TSharedPtr<SWidget> Entry =
			OpenSkeletalMeshEntry(OpenAnimationEditor(Assets.MakeSequence(TEXT("Walk"), 4)), OpenMenu);
		ASSERT_TRUE(Entry.IsValid());
		ASSERT_TRUE(FHeadlessUI::Click(Entry.ToSharedRef()));
		OpenMenu.Reset();
	}

	const std::optional<std::string> Line = Peer.WaitForLineContaining("Joint animation received", 30s);
	ASSERT_TRUE(Line.has_value()) << Peer.GetOutput();
	EXPECT_NE(Line->find("avatar joint animation, 4 frames over 0.10 s, 1 joints per frame, mesh of 2 surfaces"),
		std::string::npos)
		<< *Line;
	EXPECT_EQ(TakeDialogs(), "ModalWindow|ZEVWefta Exporter|\n");
}
} // namespace
