// Copyright ZEV. All Rights Reserved.

// The editor host against the design application's side as separate processes, as the demo runs
// them, and its time-outs.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "WeftaMiddleware.h"
#include "WeftaSampleScene.h"
#include "WeftaServer.h"

namespace ZevWeftaProgramTests
{
namespace
{
using ZevTestSupport::FChildProcess;
using namespace std::chrono_literals;
using namespace ZevWeftaCore;

std::string SummaryLine(const char* Name, const SurfaceMesh& Mesh)
{
	const ZevWeftaSample::FSurfaceMeshSummary Summary = ZevWeftaSample::Summarize(Mesh);
	return std::string(Name) + ": " + std::to_string(Summary.Surfaces) + " surfaces, " +
		std::to_string(Summary.Vertices) + " vertices, " + std::to_string(Summary.Triangles) + " triangles, " +
		std::to_string(Summary.Materials) + " materials, " + std::to_string(Summary.Images) + " images, " +
		std::to_string(Summary.Joints) + " joints";
}

bool Contains(const std::string& Text, const std::string& Part)
{
	return Text.find(Part) != std::string::npos;
}

/**
 * A folder of the test's own for the middleware's rendezvous (inherited by the programs it
 * starts, so that no other link on the machine is seen) and for the host's project.
 */
class EditorHostProcessTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string Pattern = "/tmp/zevhost-XXXXXX";
		ASSERT_NE(::mkdtemp(Pattern.data()), nullptr);
		Folder = Pattern;
		::setenv("ZEV_ECAL_RENDEZVOUS_DIR", Folder.c_str(), 1);
		static int Counter = 0;
		Topic = "EditorHostTest_" + std::to_string(::getpid()) + "_" + std::to_string(Counter++);
	}

	void TearDown() override
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}

	std::vector<std::string> HostArguments(std::vector<std::string> Extra) const
	{
		std::vector<std::string> Arguments = {"--topic", Topic, "--project", Folder + "/Project"};
		Arguments.insert(Arguments.end(), Extra.begin(), Extra.end());
		return Arguments;
	}

	std::string Folder;
	std::string Topic;
};
}

TEST_F(EditorHostProcessTest, UpdateBringsTheGarmentAndTheAvatarIntoTheEditor)
{
	FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", Topic, "--max-requests", "2"});
	ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();

	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--weld", "--timeout", "30"}));
	ASSERT_EQ(Host.WaitForExit(90s), 0) << Host.GetOutput();
	const std::string& Output = Host.GetOutput();
	EXPECT_TRUE(Contains(Output, "Editor started on the project " + Folder + "/Project\n")) << Output;
	EXPECT_TRUE(Contains(Output, "Connected to the design application on topic '" + Topic + "'\n")) << Output;
	EXPECT_TRUE(Contains(Output, "Update sent (weld on, unified material off)\n")) << Output;
	const ZevWeftaSample::FSampleScene Scene;
	EXPECT_TRUE(Contains(Output, SummaryLine("Garment", Scene.Garment) + "\n")) << Output;
	EXPECT_TRUE(Contains(Output, SummaryLine("Avatar", Scene.Avatar) + "\n")) << Output;
	EXPECT_TRUE(Contains(Output, "Editor closed\n")) << Output;
	EXPECT_TRUE(std::filesystem::is_directory(Folder + "/Project"));

	// The peer answered exactly the Update's two requests with the host's packing options.
	EXPECT_EQ(Peer.WaitForExit(30s), 0) << Peer.GetOutput();
	EXPECT_TRUE(Contains(Peer.GetOutput(), "Request for garment surface mesh (weld on, unified material off): sent"))
		<< Peer.GetOutput();
	EXPECT_TRUE(Contains(Peer.GetOutput(), "Request for avatar surface mesh (weld on, unified material off): sent"))
		<< Peer.GetOutput();
}

TEST_F(EditorHostProcessTest, WithoutADesignApplicationTheHostGivesUpAfterItsTimeout)
{
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--timeout", "1"}));
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(Contains(
		Host.GetOutput(), "WeftaEditorHost: no design application listens on topic '" + Topic + "' after 1 s\n"))
		<< Host.GetOutput();
	EXPECT_FALSE(Contains(Host.GetOutput(), "Update sent")) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Editor closed after a failure\n")) << Host.GetOutput();
}

// A design application that answers only part of an Update: the host says what is missing.
TEST_F(EditorHostProcessTest, AnUpdateAnsweredInPartEndsWithWhatIsMissing)
{
	ASSERT_GE(ZevWeftaCore::Initialize(), 0);
	{
		const ZevWeftaSample::FSampleScene Scene;
		WeftaServer Server;
		ASSERT_TRUE(Server.Create(Topic));
		Server.AddUpdateSceneCallback([&Server, &Scene](const ObjectTypeInfo& Info, const PackingOptions&) {
			if (Info.ObjectType == WeftaObjectType::Garment)
			{
				Server.SendData(WeftaMessage::ObjectData, Info, Scene.Garment);
			}
		});

		FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--timeout", "2"}));
		ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
		EXPECT_TRUE(Contains(Host.GetOutput(), "Update sent")) << Host.GetOutput();
		EXPECT_TRUE(Contains(Host.GetOutput(),
			"WeftaEditorHost: the garment and the avatar did not both arrive within 2 s (garment: arrived, avatar: "
			"missing)\n"))
			<< Host.GetOutput();
		Server.Destroy();
	}
	ZevWeftaCore::Finalize();
}

TEST_F(EditorHostProcessTest, ABadCommandLineShowsTheUsage)
{
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--timeout", "soon"});
	ASSERT_EQ(Host.WaitForExit(30s), 2) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "--timeout needs a positive number of seconds")) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Usage: WeftaEditorHost")) << Host.GetOutput();
}
} // namespace ZevWeftaProgramTests
