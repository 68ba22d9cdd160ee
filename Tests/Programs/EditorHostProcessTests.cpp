// Copyright ZEV. All Rights Reserved.

// The editor host against the design application's side as separate processes, as the demo runs
// them, and its time-outs.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

	// Then the editor builds what the meshes need, from the plug-in's template materials: the
	// translucent veil forces its glass translucent, and every sample picture becomes a texture.
	EXPECT_TRUE(Contains(Output, "Substance plug-in not installed: Substance materials use the default material\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"Garment materials (DynamicMesh): 6 textures, 6 material instances (M_ZEV_Fur x1, M_ZEV_Glass x1, "
		"M_ZEV_Leather x1, M_ZEV_Matte x1, M_ZEV_Metal x1, M_ZEV_Shiny x1), 1 translucent\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"Avatar materials (SkeletalMesh): 1 textures, 2 material instances (M_ZEV_Matte x1, M_ZEV_Skin x1), 0 "
		"translucent\n"))
		<< Output;
	EXPECT_FALSE(Contains(Output, "fallback:")) << Output;
	EXPECT_FALSE(Contains(Output, "skipped:")) << Output;
	EXPECT_TRUE(Contains(Output, "Editor closed\n")) << Output;
	EXPECT_TRUE(std::filesystem::is_directory(Folder + "/Project"));

	// The peer answered exactly the Update's two requests with the host's packing options.
	EXPECT_EQ(Peer.WaitForExit(30s), 0) << Peer.GetOutput();
	EXPECT_TRUE(Contains(Peer.GetOutput(), "Request for garment surface mesh (weld on, unified material off): sent"))
		<< Peer.GetOutput();
	EXPECT_TRUE(Contains(Peer.GetOutput(), "Request for avatar surface mesh (weld on, unified material off): sent"))
		<< Peer.GetOutput();
}

// The run saves the received meshes as project assets and writes every changed package at its end;
// a later run on the project lists each written asset again by loading it.
TEST_F(EditorHostProcessTest, TheRunsSavedAssetsAreWrittenAndALaterRunListsThemByLoadingThem)
{
	FChildProcess Peer(WEFTA_PEER_PATH, {"--topic", Topic, "--max-requests", "2"});
	ASSERT_TRUE(Peer.WaitForLineContaining("Serving the sample scene", 20s)) << Peer.GetOutput();
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--timeout", "30"}));
	ASSERT_EQ(Host.WaitForExit(90s), 0) << Host.GetOutput();
	const std::string& Output = Host.GetOutput();
	EXPECT_TRUE(Contains(Output, "Garment saved as a static mesh: /Game/Wefta/Garment\n")) << Output;
	EXPECT_TRUE(Contains(Output, "Avatar saved as a skeletal mesh: /Game/Wefta/Avatar\n")) << Output;

	// Every package the run wrote, as "<package> (<class>, <bytes> bytes)".
	std::vector<std::string> Written;
	const std::string Prefix = "  saved ";
	for (size_t Start = Output.find(Prefix); Start != std::string::npos; Start = Output.find(Prefix, Start + 1))
	{
		Written.push_back(Output.substr(Start + Prefix.size(), Output.find('\n', Start) - Start - Prefix.size()));
	}
	for (const char* Expected :
		{"/Game/Wefta/Garment (StaticMesh, ", "/Game/Wefta/GarmentGroomComponent0 (GroomAsset, ",
			"/Game/Wefta/Avatar (SkeletalMesh, ", "/Game/Wefta/Avatar_Skeleton (Skeleton, ",
			"/Game/Wefta/Avatar/SSP_MI_Avatar_Skin_Skin_10 (SubsurfaceProfile, ",
			"/Game/Wefta/Avatar/T_Avatar_10 (Texture2D, "})
	{
		EXPECT_TRUE(Contains(Output, Prefix + Expected)) << Expected << "\n" << Output;
	}
	EXPECT_TRUE(Contains(Output,
		"Saved " + std::to_string(Written.size()) + " of " + std::to_string(Written.size()) + " changed packages\n"))
		<< Output;
	EXPECT_TRUE(std::filesystem::is_regular_file(Folder + "/Project/Content/Wefta/Garment.uasset"));
	EXPECT_TRUE(std::filesystem::is_regular_file(Folder + "/Project/Content/Wefta/Garment.ubulk"));

	FChildProcess Lister(WEFTA_EDITOR_HOST_PATH, HostArguments({"--list-assets"}));
	ASSERT_EQ(Lister.WaitForExit(60s), 0) << Lister.GetOutput();
	EXPECT_TRUE(
		Contains(Lister.GetOutput(), "Assets of the project: " + std::to_string(Written.size()) + " packages\n"))
		<< Lister.GetOutput();
	for (const std::string& Line : Written)
	{
		EXPECT_TRUE(Contains(Lister.GetOutput(), "  asset " + Line + "\n")) << Line << "\n" << Lister.GetOutput();
	}
	EXPECT_FALSE(Contains(Lister.GetOutput(), "not loaded")) << Lister.GetOutput();
	EXPECT_EQ(Peer.WaitForExit(30s), 0) << Peer.GetOutput();
}

// A garment whose materials cannot all have their templates and whose pictures cannot all become
// textures: the host names each fallback and each skipped picture with its reason.
TEST_F(EditorHostProcessTest, MaterialsThatFallBackAndPicturesThatAreSkippedAreNamed)
{
	ASSERT_GE(ZevWeftaCore::Initialize(), 0);
	{
		const ZevWeftaSample::FSampleScene Scene;
		SurfaceMesh Garment = Scene.Garment;
		Material Substance = Garment.Materials.begin()->second;
		Substance.Id = 40;
		Substance.Name = "Printed_Denim";
		Substance.bSubstance = true;
		Garment.Materials[Substance.Id] = Substance;
		Material Unknown = Garment.Materials.begin()->second;
		Unknown.Id = 41;
		Unknown.Name = "Future_Fabric";
		Unknown.Type = MaterialType(42);
		Unknown.Channels.clear();
		Garment.Materials[Unknown.Id] = Unknown;
		// The empty rule (format -1, or no width or height), then two pictures that claim what they cannot be.
		Image NoFormat;
		NoFormat.Format = ImagePixelFormat(-1);
		NoFormat.Width = 4.0f;
		NoFormat.Height = 4.0f;
		Garment.Images[50] = NoFormat;
		Image NoHeight;
		NoHeight.Width = 4.0f;
		Garment.Images[51] = NoHeight;
		Image UnknownFormat = NoFormat;
		UnknownFormat.Format = ImagePixelFormat(7);
		Garment.Images[52] = UnknownFormat;
		Image TooFewPixels;
		TooFewPixels.Width = 4.0f;
		TooFewPixels.Height = 4.0f;
		TooFewPixels.Pixels.assign(10, 0);
		Garment.Images[53] = TooFewPixels;

		WeftaServer Server;
		ASSERT_TRUE(Server.Create(Topic));
		Server.AddUpdateSceneCallback([&](const ObjectTypeInfo& Info, const PackingOptions&) {
			Server.SendData(
				WeftaMessage::ObjectData, Info, Info.ObjectType == WeftaObjectType::Garment ? Garment : Scene.Avatar);
		});

		FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--timeout", "30"}));
		ASSERT_EQ(Host.WaitForExit(90s), 0) << Host.GetOutput();
		const std::string& Output = Host.GetOutput();
		EXPECT_TRUE(Contains(Output,
			"Garment materials (DynamicMesh): 6 textures, 7 material instances (M_ZEV_Default x1, M_ZEV_Fur x1, "
			"M_ZEV_Glass x1, M_ZEV_Leather x1, M_ZEV_Matte x1, M_ZEV_Metal x1, M_ZEV_Shiny x1), 1 translucent\n"))
			<< Output;
		EXPECT_TRUE(Contains(Output,
			"Garment fallback: material 40 'Printed_Denim': Substance -> TempMaterial40\n"
			"Garment fallback: material 41 'Future_Fabric': no template for type 42 -> M_ZEV_Default\n"))
			<< Output;
		EXPECT_TRUE(Contains(Output,
			"Garment image 50 skipped: empty (format -1, 4 x 4)\n"
			"Garment image 51 skipped: empty (format 0, 4 x 0)\n"
			"Garment image 52 skipped: refused layout (Texture T_DynamicMesh_52 not made from the received "
			"picture: pixel format 7 is unknown.)\n"
			"Garment image 53 skipped: refused layout (Texture T_DynamicMesh_53 not made from the received "
			"picture: 4 x 4 pixels need 64 bytes, the picture has 10.)\n"))
			<< Output;
		EXPECT_FALSE(Contains(Output, "Avatar fallback:")) << Output;
		Server.Destroy();
	}
	ZevWeftaCore::Finalize();
}

// The message names where the host looked, so that a design application on another rendezvous
// folder is found quickly.
TEST_F(EditorHostProcessTest, WithoutADesignApplicationTheHostGivesUpAfterItsTimeout)
{
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--timeout", "1"}));
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(),
		"WeftaEditorHost: no design application listens on topic '" + Topic +
			"' after 1 s (looked in the rendezvous folder " + Folder + ")\n"))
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

// A temporary project folder is the host's own: it goes at exit unless asked to be kept.
TEST_F(EditorHostProcessTest, TheTemporaryProjectFolderGoesUnlessItIsToBeKept)
{
	for (const bool bKeep : {false, true})
	{
		std::vector<std::string> Arguments = {"--topic", Topic, "--timeout", "0.2"};
		if (bKeep)
		{
			Arguments.push_back("--keep-project");
		}
		FChildProcess Host(WEFTA_EDITOR_HOST_PATH, Arguments);
		const std::optional<std::string> Started = Host.WaitForLineContaining("Editor started on the project ", 60s);
		ASSERT_TRUE(Started) << Host.GetOutput();
		const std::string Project = Started->substr(Started->find('/'));
		ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
		EXPECT_EQ(std::filesystem::exists(Project), bKeep) << Project << (bKeep ? " was removed" : " was left behind");
		std::error_code Ignored;
		std::filesystem::remove_all(Project, Ignored);
	}
}

// The user's relative folder is the one under the folder they ran the host from.
TEST_F(EditorHostProcessTest, ARelativeProjectFolderIsTakenFromTheCurrentFolder)
{
	const std::filesystem::path Previous = std::filesystem::current_path();
	std::filesystem::current_path(Folder);
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--topic", Topic, "--timeout", "0.2", "--project", "Here/Project"});
	std::filesystem::current_path(Previous);
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Editor started on the project " + Folder + "/Here/Project\n"))
		<< Host.GetOutput();
	EXPECT_TRUE(std::filesystem::is_directory(Folder + "/Here/Project"));
}

// Ctrl+C ends the wait for the design application: the host says it was interrupted, not that
// nobody answered.
TEST_F(EditorHostProcessTest, AnInterruptedWaitSaysOnlyThatItWasInterrupted)
{
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--timeout", "600"}));
	ASSERT_TRUE(
		Host.WaitForLineContaining("Waiting for the design application on topic '" + Topic + "' (at most 600 s)", 60s))
		<< Host.GetOutput();
	Host.Signal(SIGINT);
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "WeftaEditorHost: interrupted\n")) << Host.GetOutput();
	EXPECT_FALSE(Contains(Host.GetOutput(), "no design application listens")) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Editor closed after a failure\n")) << Host.GetOutput();
}

// An editor that never started is not said to have closed.
TEST_F(EditorHostProcessTest, AHostThatCannotStartSaysSo)
{
	const std::string Blocker = Folder + "/NotAFolder";
	std::FILE* File = std::fopen(Blocker.c_str(), "w");
	ASSERT_NE(File, nullptr);
	std::fclose(File);
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--topic", Topic, "--project", Blocker + "/Project"});
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(
		Contains(Host.GetOutput(), "WeftaEditorHost: cannot make the project folder '" + Blocker + "/Project'\n"))
		<< Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Editor did not start\n")) << Host.GetOutput();
	EXPECT_FALSE(Contains(Host.GetOutput(), "Editor closed")) << Host.GetOutput();
}
} // namespace ZevWeftaProgramTests
