// Copyright ZEV. All Rights Reserved.

// The peer program and the update client as the demo runs them: separate processes on one topic.

#include <chrono>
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
using namespace ZevWeftaCoreTests;
using namespace std::chrono_literals;

std::string SummaryLine(const char* Name, const SurfaceMesh& Mesh)
{
	const ZevWeftaSample::FSurfaceMeshSummary Summary = ZevWeftaSample::Summarize(Mesh);
	return std::string(Name) + ": " + std::to_string(Summary.Surfaces) + " surfaces, " + std::to_string(Summary.Vertices) + " vertices, " + std::to_string(Summary.Triangles) + " triangles, " + std::to_string(Summary.Materials) + " materials, " + std::to_string(Summary.Images) + " images, " + std::to_string(Summary.Joints) + " joints";
}

TEST(PeerAndUpdateClient, UpdateBringsTheGarmentAndTheAvatar)
{
	const std::string Topic = UniqueTopic("Demo");
	FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", Topic, "--max-requests", "2"});
	ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();

	FChildProcess Client(WEFTA_UPDATE_CLIENT_PATH, {"--topic", Topic, "--weld", "--unified-material", "--timeout", "20"});
	ASSERT_EQ(Client.WaitForExit(60s), 0) << Client.GetOutput();
	const ZevWeftaSample::FSampleScene Scene;
	EXPECT_NE(Client.GetOutput().find(SummaryLine("Garment", Scene.Garment) + "\n"), std::string::npos) << Client.GetOutput();
	EXPECT_NE(Client.GetOutput().find(SummaryLine("Avatar", Scene.Avatar) + "\n"), std::string::npos) << Client.GetOutput();

	// Update asks for both objects; the peer stops after answering them.
	EXPECT_EQ(Peer.WaitForExit(30s), 0) << Peer.GetOutput();
	EXPECT_NE(Peer.GetOutput().find("Request for garment surface mesh (weld on, unified material on): sent"), std::string::npos) << Peer.GetOutput();
	EXPECT_NE(Peer.GetOutput().find("Request for avatar surface mesh (weld on, unified material on): sent"), std::string::npos) << Peer.GetOutput();
}

TEST(PeerAndUpdateClient, TheClientGivesUpClearlyWithoutAPeer)
{
	FChildProcess Client(WEFTA_UPDATE_CLIENT_PATH, {"--topic", UniqueTopic("Nobody"), "--timeout", "1"});
	EXPECT_EQ(Client.WaitForExit(30s), 1);
	EXPECT_NE(Client.GetOutput().find("no design application listens"), std::string::npos) << Client.GetOutput();
}

TEST(PeerAndUpdateClient, ThePeerStopsCleanlyOnASignal)
{
	for (const int Signal : {SIGINT, SIGTERM})
	{
		FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", UniqueTopic("Signal")});
		ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();
		Peer.Signal(Signal);
		EXPECT_EQ(Peer.WaitForExit(30s), 0) << "signal " << Signal << ": " << Peer.GetOutput();
	}
}

TEST(PeerAndUpdateClient, ThePeerRefusesABadCommandLine)
{
	FChildProcess Peer(WEFTA_PEER_PATH, {"--scale", "0"});
	EXPECT_EQ(Peer.WaitForExit(30s), 2);
	EXPECT_NE(Peer.GetOutput().find("--scale"), std::string::npos) << Peer.GetOutput();
}
} // namespace
} // namespace ZevWeftaProgramTests
