// Copyright ZEV. All Rights Reserved.

// The peer program and the update client as the demo runs them: separate processes on one topic.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "EndpointTestUtils.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaProgramTests
{
namespace
{
using ZevTestSupport::FChildProcess;
using namespace ZevWeftaCoreTests;
using namespace std::chrono_literals;

// Builds the summary line expected from the update client for a mesh, using the sample scene's own
// counts. The checks below then follow the scene rather than fixed numbers.
std::string SummaryLine(const char* Name, const SurfaceMesh& Mesh)
{
	const ZevWeftaSample::FSurfaceMeshSummary Summary = ZevWeftaSample::Summarize(Mesh);
	return std::string(Name) + ": " + std::to_string(Summary.Surfaces) + " surfaces, " +
		std::to_string(Summary.Vertices) + " vertices, " + std::to_string(Summary.Triangles) + " triangles, " +
		std::to_string(Summary.Materials) + " materials, " + std::to_string(Summary.Images) + " images, " +
		std::to_string(Summary.Joints) + " joints";
}

TEST(PeerAndUpdateClient, UpdateBringsTheGarmentAndTheAvatar)
{
	const std::string Topic = UniqueTopic("Demo");
	// With --max-requests 2 the peer can end by itself after the two requests the update client
	// makes. That is why its exit code can be checked later without sending a signal.
	FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", Topic, "--max-requests", "2"});
	// The client is started only after the peer reports that it serves, so its first request finds
	// a listening peer. The 20 s bound turns a peer that never starts into a failure instead of a
	// hang.
	ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();

	FChildProcess Client(
		WEFTA_UPDATE_CLIENT_PATH, {"--topic", Topic, "--weld", "--unified-material", "--timeout", "20"});
	// The client's own --timeout 20 ends its waiting well inside this 60 s bound. A hang therefore
	// shows up as a missing exit code, not as a stuck test.
	ASSERT_EQ(Client.WaitForExit(60s), 0) << Client.GetOutput();
	// A default-built scene is the reference, so this test passes only while the peer serves that
	// same default scene.
	const ZevWeftaSample::FSampleScene Scene;
	// The trailing line end makes the expected text end exactly at the joint count. The "Garment:
	// " prefix anchors its start, so a line with other counts cannot match by containing this one.
	EXPECT_NE(Client.GetOutput().find(SummaryLine("Garment", Scene.Garment) + "\n"), std::string::npos)
		<< Client.GetOutput();
	EXPECT_NE(Client.GetOutput().find(SummaryLine("Avatar", Scene.Avatar) + "\n"), std::string::npos)
		<< Client.GetOutput();

	// Update asks for both objects; the peer stops after answering them.
	EXPECT_EQ(Peer.WaitForExit(30s), 0) << Peer.GetOutput();
	// The logged options show that the client's --weld and --unified-material flags reached the
	// peer in its requests.
	EXPECT_NE(Peer.GetOutput().find("Request for garment surface mesh (weld on, unified material on): sent"),
		std::string::npos)
		<< Peer.GetOutput();
	EXPECT_NE(Peer.GetOutput().find("Request for avatar surface mesh (weld on, unified material on): sent"),
		std::string::npos)
		<< Peer.GetOutput();
}

// What the editor asks of the design application besides Update, and what it sends it.
TEST(PeerAndUpdateClient, ThePeerAnswersFromItsSceneAndLogsWhatItIsSent)
{
	const std::string Topic = UniqueTopic("PeerRequests");
	FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", Topic});
	ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();

	// An in-process client plays the editor's side against the peer process, so this test can
	// check each answer directly.
	WeftaClient Client;
	ASSERT_TRUE(Client.Create(Topic));
	// One inbox per kind of answer. The callbacks registered below push into them, and the wait
	// further down counts their entries.
	TInbox<MeshAnimation> MeshAnimations;
	TInbox<JointAnimation> JointAnimations;
	TInbox<SceneStatus> Statuses;
	TInbox<SurfaceMesh> Meshes;
	Client.AddMeshAnimationReceiveCallback([&](const ObjectTypeInfo&, const MeshAnimation& Value) {
		MeshAnimations.Push(Value);
	});
	Client.AddJointAnimationReceiveCallback([&](const ObjectTypeInfo&, const JointAnimation& Value) {
		JointAnimations.Push(Value);
	});
	Client.AddObjectInfoReceiveCallback([&](const SceneStatus& Value) {
		Statuses.Push(Value);
	});
	Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo&, const SurfaceMesh& Value) {
		Meshes.Push(Value);
	});
	ASSERT_TRUE(WaitFor([&] {
		return Client.IsDataSendable();
	}));

	const PackingOptions Packing;
	ASSERT_TRUE(Client.SendData(
		WeftaMessage::ObjectData, ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData}, Packing));
	ASSERT_TRUE(Client.SendData(
		WeftaMessage::ObjectData, ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, Packing));
	// No prop exists in the scene. This request checks that the peer still answers, with an empty
	// mesh.
	ASSERT_TRUE(Client.SendData(
		WeftaMessage::ObjectData, ObjectTypeInfo{WeftaObjectType::Prop, WeftaDataType::SurfaceMeshData}, Packing));
	// The status arrives through the object-info callback, so it lands in Statuses.
	ASSERT_TRUE(Client.SendData(WeftaMessage::SceneStatusUpdate));
	ASSERT_TRUE(WaitFor(
		[&] {
		// Exactly one of each is expected. A duplicate answer keeps this condition false until the
		// 30 s bound fails the test.
		return MeshAnimations.Num() == 1 && JointAnimations.Num() == 1 && Meshes.Num() == 1 && Statuses.Num() == 1;
		},
		30s))
		<< Peer.GetOutput();

	const ZevWeftaSample::FSampleScene Scene;
	// Answers are compared field for field with a locally built scene, not merely counted.
	EXPECT_TRUE(MeshAnimations.Get()[0] == Scene.GarmentAnimation);
	EXPECT_TRUE(JointAnimations.Get()[0] == Scene.AvatarJointAnimation);
	EXPECT_TRUE(Meshes.Get()[0].Surfaces.empty()) << "the scene holds no props";
	EXPECT_EQ(Statuses.Get()[0], Scene.Status);

	ASSERT_TRUE(Client.SendData(WeftaMessage::WeftaState, true));
	EXPECT_TRUE(Peer.WaitForLineContaining("Wefta state: on", 20s)) << Peer.GetOutput();
	// The avatar's own joint animation is sent back, so the counts the peer logs are known in
	// advance.
	ASSERT_TRUE(Client.SendData(WeftaMessage::ExportJointAnimation,
		ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, Scene.AvatarJointAnimation));
	const std::optional<std::string> Logged = Peer.WaitForLineContaining("Joint animation received", 20s);
	ASSERT_TRUE(Logged.has_value()) << Peer.GetOutput();
	// These are the counts of the sample avatar animation, so the logged line shows the peer
	// decoded the whole animation.
	EXPECT_NE(Logged->find("36 frames over 1.17 s, 17 joints per frame"), std::string::npos) << *Logged;
	// This peer was started without --max-requests and does not end by itself. After the client is
	// destroyed, the peer object's destructor kills and reaps it.
	Client.Destroy();
}

TEST(PeerAndUpdateClient, TheClientGivesUpClearlyWithoutAPeer)
{
	// No peer serves this fresh topic. --timeout 1 keeps the client's wait short.
	FChildProcess Client(WEFTA_UPDATE_CLIENT_PATH, {"--topic", UniqueTopic("Nobody"), "--timeout", "1"});
	// Exit code 1 tells a deliberate give-up apart from a crash. WaitForExit reports a crash as a
	// negative signal number.
	EXPECT_EQ(Client.WaitForExit(30s), 1);
	EXPECT_NE(Client.GetOutput().find("no design application listens"), std::string::npos) << Client.GetOutput();
}

TEST(PeerAndUpdateClient, ThePeerStopsCleanlyOnASignal)
{
	// Each signal gets its own peer and topic, so one run cannot affect the other.
	for (const int Signal : {SIGINT, SIGTERM})
	{
		FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", UniqueTopic("Signal")});
		ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();
		Peer.Signal(Signal);
		// WaitForExit reports -signal when a signal ends the process. A 0 here therefore means the
		// peer caught the signal and returned normally.
		EXPECT_EQ(Peer.WaitForExit(30s), 0) << "signal " << Signal << ": " << Peer.GetOutput();
	}
}

// A large scene costs nothing until it is asked for: the peer builds each answer on request, so
// before the first it holds far less than its largest answer.
TEST(PeerAndUpdateClient, ThePeerHoldsNoAnswerBeforeItIsAsked)
{
	constexpr int32_t Scale = 100;
	FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", UniqueTopic("Idle"), "--scale", std::to_string(Scale)});
	// The longer bounds leave room for setting up the scene at scale 100.
	ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 60s)) << Peer.GetOutput();
	Peer.Signal(SIGINT);
	ASSERT_EQ(Peer.WaitForExit(60s), 0) << Peer.GetOutput();
	const std::string& Output = Peer.GetOutput();
	// Finds the first '(' after "Peak memory ". If that text is absent, the inner find gives npos
	// and the outer find from npos also gives npos, which the assertion below reports.
	const std::size_t Open = Output.find('(', Output.find("Peak memory "));
	ASSERT_NE(Open, std::string::npos) << Output;
	// stoull reads the leading digits and stops at the first character that is not one, such as a
	// unit or ')'.
	const uint64_t Peak = std::stoull(Output.substr(Open + 1));

	// The largest estimated answer at the same scale the peer was started with.
	uint64_t Largest = 0;
	for (const ObjectTypeInfo& Answer : ZevWeftaSample::ListSampleAnswers())
	{
		Largest = std::max(Largest, ZevWeftaSample::EstimateAnswerBytes(Answer, Scale));
	}
	EXPECT_LT(Peak, Largest / 2) << Output;
}
} // namespace
} // namespace ZevWeftaProgramTests
