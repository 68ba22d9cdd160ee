// Copyright ZEV. All Rights Reserved.

// The editor host against the design application's side as separate processes, as the demo runs
// them: a user's script in the Wefta editor window, and the host's time-outs and failures.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

bool Contains(const std::string& Text, const std::string& Part)
{
	return Text.find(Part) != std::string::npos;
}

/** How often Part occurs in Text. */
int CountOf(const std::string& Text, const std::string& Part)
{
	int Count = 0;
	for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
	{
		++Count;
	}
	return Count;
}

/** The text between the first line that starts with From and the next line that starts with To. */
std::string Section(const std::string& Text, const std::string& From, const std::string& To)
{
	const size_t Start = Text.find("\n" + From);
	if (Start == std::string::npos)
	{
		return std::string();
	}
	const size_t End = Text.find("\n" + To, Start + 1);
	return Text.substr(Start + 1, End == std::string::npos ? std::string::npos : End - Start);
}

/** Every package a run wrote, as "<package> (<class>, <bytes> bytes)". */
std::vector<std::string> WrittenPackages(const std::string& Output)
{
	std::vector<std::string> Written;
	const std::string Prefix = "  saved ";
	for (size_t Start = Output.find(Prefix); Start != std::string::npos; Start = Output.find(Prefix, Start + 1))
	{
		Written.push_back(Output.substr(Start + Prefix.size(), Output.find('\n', Start) - Start - Prefix.size()));
	}
	return Written;
}

/**
 * A folder of the test's own for the middleware's rendezvous (inherited by the programs it
 * starts, so that no other link on the machine is seen; the window's link uses the usual topic)
 * and for the host's project.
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
	}

	void TearDown() override
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}

	std::vector<std::string> HostArguments(std::vector<std::string> Extra) const
	{
		std::vector<std::string> Arguments = {"--project", Folder + "/Project", "--timeout", "30"};
		Arguments.insert(Arguments.end(), Extra.begin(), Extra.end());
		return Arguments;
	}

	/** The design application's double, serving once it says so. */
	static std::unique_ptr<FChildProcess> StartPeer(std::vector<std::string> Arguments = {})
	{
		auto Peer = std::make_unique<FChildProcess>(WEFTA_PEER_PATH, Arguments);
		EXPECT_TRUE(Peer->WaitForLineContaining("Serving the sample scene", 20s)) << Peer->GetOutput();
		return Peer;
	}

	/** Runs the host's script to its end against whoever serves; what it printed (the engine's log apart). */
	std::string RunScript(const std::string& Script, int ExpectedExit = 0)
	{
		FChildProcess Host(
			WEFTA_EDITOR_HOST_PATH, HostArguments({"--script", Script}), ZevTestSupport::EChildErrors::ToTestErrors);
		EXPECT_EQ(Host.WaitForExit(120s), ExpectedExit) << Host.GetOutput();
		return Host.GetOutput();
	}

	std::string Folder;
};
} // namespace

// The demo's hour: the window opened from the Window menu, Update with its warning and progress,
// the tree, the overlay, a screenshot of the framed avatar, the garment selected from its row, the
// avatar, the garment and their animations saved through the Save menu, the walk sent back from an
// animation editor, and what was saved loaded back by a later run.
TEST_F(EditorHostProcessTest, TheDefaultScriptPlaysAUserInTheWeftaEditorWindow)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({}), ZevTestSupport::EChildErrors::ToTestErrors);
	ASSERT_EQ(Host.WaitForExit(120s), 0) << Host.GetOutput();
	const std::string& Output = Host.GetOutput();

	EXPECT_TRUE(Contains(Output,
		"Window menu: \"ZEV/DW Wefta Editor\" opened the Wefta editor window\n"
		"Waiting for the design application (at most 30 s)\n"
		"Connected to the design application\n"
		"Window \"ZEV/DW Wefta Editor\"\n"
		"  tabs: [Wefta Tree] [(viewport icon)] [Preview Scene Settings, Details]\n"
		"  toolbar: Update \"Bring avatars and garments from ZEV or Drapewell\" | (Update Options) menu | (Save "
		"Selected Object) menu\n"
		"  tree: no rows\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"Dialog SuppressableWarningDialog 'Warning': \"Make sure to turn off simulation in ZEV / Make sure to be in "
		"either Simulation Mode or UV Editor Mode in ZEV / Make sure that no animation is being recorded in ZEV\" -> "
		"Ok\nToolbar: pressed Update\n"))
		<< Output;
	// What the user saw while waiting, in order.
	const std::string Progress = Section(Output, "Update: ", "Garment: ");
	EXPECT_TRUE(Contains(Progress,
		"  toast \"Update Requested\"\n  progress \"Updating\" 1/5\n  progress \"Creating Garment Component\" 2/5\n"))
		<< Progress;
	EXPECT_TRUE(Contains(Progress, "  progress ended\n")) << Progress;
	EXPECT_TRUE(Contains(Output,
		"6 materials (M_ZEV_Fur x1, M_ZEV_Glass x1, M_ZEV_Leather x1, M_ZEV_Matte x1, M_ZEV_Metal x1, M_ZEV_Shiny "
		"x1), 1 translucent\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "Avatar: 1 components, ")) << Output;
	EXPECT_TRUE(Contains(Output, "  tree:\n    Garment (expanded)\n      Fur\n    Avatar\n")) << Output;
	EXPECT_TRUE(
		Contains(Output, "Viewport overlay:\n    [Garment]\n    Number of Complete Garment:  1\n    Triangles:  "))
		<< Output;
	EXPECT_TRUE(Contains(Output, "    [Avatar]\n    Number of Avatar:  1\n")) << Output;
	EXPECT_TRUE(Contains(
		Output, "Viewport: pressed F with Avatar (SkeletalMesh) selected; the camera moved from (512, 0, 512) to "))
		<< Output;

	const std::string Prefix = "Viewport: pressed F9; screenshot saved as ";
	const size_t At = Output.find(Prefix);
	ASSERT_NE(At, std::string::npos) << Output;
	const std::string Screenshot = Output.substr(At + Prefix.size(), Output.find('\n', At) - At - Prefix.size());
	EXPECT_EQ(Screenshot.rfind(Folder + "/Project/", 0), 0u) << Screenshot << " is not in the project";
	std::ifstream File(Screenshot, std::ios::binary);
	const std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
	ASSERT_GT(Bytes.size(), 24u) << Screenshot;
	EXPECT_EQ(Bytes.substr(1, 3), "PNG");
	// The header's size, big-endian: the viewport's 640 by 480 pixels.
	const auto Word = [&Bytes](size_t Offset) {
		return (unsigned(uint8_t(Bytes[Offset])) << 24) | (unsigned(uint8_t(Bytes[Offset + 1])) << 16) |
			(unsigned(uint8_t(Bytes[Offset + 2])) << 8) | unsigned(uint8_t(Bytes[Offset + 3]));
	};
	EXPECT_EQ(Word(16), 640u);
	EXPECT_EQ(Word(20), 480u);

	EXPECT_TRUE(Contains(Output, "Tree: clicked the Garment row; the viewport's selection is Garment (DynamicMesh)\n"))
		<< Output;

	// The selection saved through the Save menu, each where the script answered the asset-path
	// dialog, then written at the run's end; a second run on the project loads every one back.
	for (const char* Saved : {"Save menu: chose \"as SkeletalMesh\" for Avatar (SkeletalMesh)\n"
							  "Dialog PickAssetPath 'Choose Location for New Skeletal Mesh': \"/Game/SkeletalMesh\" -> "
							  "Ok \"/Game/ZEVWefta/Avatar\"\n",
			 "Save menu: chose \"as StaticMesh\" for Garment (DynamicMesh)\n",
			 "Save menu: chose \"as GeometryCache\" for Garment (DynamicMesh)\n",
			 "Save menu: chose \"as AnimSequence\" for Avatar (SkeletalMesh)\n"})
	{
		EXPECT_TRUE(Contains(Output, Saved)) << Saved << "\n" << Output;
	}
	const std::vector<std::string> Written = WrittenPackages(Output);
	for (const char* Expected : {"/Game/ZEVWefta/Avatar (SkeletalMesh, ", "/Game/ZEVWefta/Avatar_Skeleton (Skeleton, ",
			 "/Game/ZEVWefta/Garment (StaticMesh, ", "/Game/ZEVWefta/GarmentAnimation (GeometryCache, ",
			 "/Game/ZEVWefta/AvatarAnimation (AnimSequence, "})
	{
		EXPECT_TRUE(Contains(Output, "  saved " + std::string(Expected))) << Expected << "\n" << Output;
	}
	EXPECT_TRUE(Contains(Output,
		"Window closed; its link to the design application is closed\nSaved " + std::to_string(Written.size()) +
			" of " + std::to_string(Written.size()) + " changed packages\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "Editor closed\n")) << Output;

	FChildProcess Lister(WEFTA_EDITOR_HOST_PATH, HostArguments({"--list-assets"}));
	ASSERT_EQ(Lister.WaitForExit(120s), 0) << Lister.GetOutput();
	EXPECT_TRUE(
		Contains(Lister.GetOutput(), "Assets of the project: " + std::to_string(Written.size()) + " packages\n"))
		<< Lister.GetOutput();
	for (const std::string& Line : Written)
	{
		EXPECT_TRUE(Contains(Lister.GetOutput(), "  asset " + Line + "\n")) << Line << "\n" << Lister.GetOutput();
	}
	EXPECT_FALSE(Contains(Lister.GetOutput(), "not loaded")) << Lister.GetOutput();
	EXPECT_TRUE(
		Peer->WaitForLineContaining("Request for garment surface mesh (weld off, unified material off): sent", 20s))
		<< Peer->GetOutput();

	// The saved walk went back from an animation editor's Wefta menu: the design application holds
	// the very poses the host sent.
	const std::string SentPrefix = "Wefta > As Wefta > Skeletal Mesh: sent 36 frames, 17 joints per frame, poses ";
	const size_t SentAt = Output.find(SentPrefix);
	ASSERT_NE(SentAt, std::string::npos) << Output;
	const std::string Checksum = Output.substr(SentAt + SentPrefix.size(), 16);
	EXPECT_TRUE(Contains(Output, "Dialog ModalWindow 'ZEVWefta Exporter': \"\" -> Export\n")) << Output;
	const std::optional<std::string> Received = Peer->WaitForLineContaining("Joint animation received: ", 30s);
	ASSERT_TRUE(Received) << Peer->GetOutput();
	EXPECT_TRUE(Contains(*Received, "avatar joint animation, 36 frames over ")) << *Received;
	EXPECT_TRUE(Contains(*Received, ", 17 joints per frame, ")) << *Received;
	EXPECT_TRUE(Contains(*Received, ", poses " + Checksum)) << *Received << "\n" << Output;

	// The round trip keeps the walk exactly: what comes back is what the design application sent.
	const std::string PeerOutput = Peer->GetOutput();
	const size_t SentLineAt =
		PeerOutput.find("Request for avatar joint animation (weld off, unified material off): sent");
	ASSERT_NE(SentLineAt, std::string::npos) << PeerOutput;
	const std::string SentLine = PeerOutput.substr(SentLineAt, PeerOutput.find('\n', SentLineAt) - SentLineAt);
	EXPECT_TRUE(Contains(SentLine, ", poses " + Checksum)) << SentLine << "\n" << *Received;
}

// The Update Options menu's choice travels with the next request, and the menu shows it ticked.
TEST_F(EditorHostProcessTest, TheUnifiedMaterialOptionTravelsWithTheNextUpdate)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	const std::string Output = RunScript("open,unified-material,update");
	EXPECT_TRUE(
		Contains(Output, "Update Options: chose \"Unified Material\"; the menu now shows Unified Material (checked)\n"))
		<< Output;
	ASSERT_TRUE(
		Peer->WaitForLineContaining("Request for avatar surface mesh (weld off, unified material on): sent", 20s))
		<< Peer->GetOutput();
	EXPECT_TRUE(Contains(Peer->GetOutput(), "Request for garment surface mesh (weld off, unified material on): sent"))
		<< Peer->GetOutput();
}

// Each Update replaces what the window shows per object type; a garment without surfaces takes the
// garment away and leaves the avatar.
TEST_F(EditorHostProcessTest, AnotherUpdateReplacesEachTypeAndAnEmptyGarmentClearsItsType)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer({"--empty-garment-from", "3"});
	const std::string Output = RunScript("open,update,update,update,print,overlay");
	EXPECT_EQ(CountOf(Output, "Garment: 1 components, "), 2) << Output;
	EXPECT_EQ(CountOf(Output, "Avatar: 1 components, "), 3) << Output;
	EXPECT_TRUE(Contains(Output, "Garment: 0 components, 0 triangles, 0 vertices; 0 materials (), 0 translucent\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "  tree:\n    Avatar\n")) << Output;
	EXPECT_TRUE(Contains(Output, "    Number of Complete Garment:  0\n    Triangles:  0\n    Vertices:  0\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "    Number of Avatar:  1\n")) << Output;
}

// The tree's search box and object filter, each undone again.
TEST_F(EditorHostProcessTest, TheTreesSearchAndFilterShowWhatTheyAskFor)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	const std::string Output =
		RunScript("open,update,search=Fu,search=ava,search=,filter=avatar,filter=garment,filter=all");
	const std::string Everything = "  tree:\n    Garment (expanded)\n      Fur\n    Avatar\n";
	EXPECT_TRUE(Contains(Output, "Tree: typed \"Fu\" into the search box\n  tree:\n    Fur\nTree:")) << Output;
	EXPECT_TRUE(Contains(Output, "Tree: typed \"ava\" into the search box\n  tree:\n    Avatar\nTree:")) << Output;
	EXPECT_TRUE(Contains(Output, "Tree: cleared the search box\n" + Everything)) << Output;
	EXPECT_TRUE(Contains(Output, "Tree: chose \"Show Avatar Only\" in the object filter\n  tree:\n    Avatar\nTree:"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"Tree: chose \"Show Garment Only\" in the object filter\n  tree:\n    Garment (expanded)\n      Fur\nTree:"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "Tree: chose \"Show All Objects\" in the object filter\n" + Everything)) << Output;
}

// The selection goes both ways between tree and viewport; F frames it; Delete removes it from the
// viewport and from the tree.
TEST_F(EditorHostProcessTest, SelectionFollowsBothWaysAndFocusAndDeleteActOnIt)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	const std::string Output =
		RunScript("open,update,select=avatar,focus,click=garment,click=nothing,click=avatar,delete,select=garment,"
				  "delete-row,print,overlay");
	EXPECT_TRUE(Contains(Output, "Tree: clicked the Avatar row; the viewport's selection is Avatar (SkeletalMesh)\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"Viewport: pressed F with Avatar (SkeletalMesh) selected; the camera moved from "
		"(512, 0, 512) to "))
		<< Output;
	EXPECT_FALSE(Contains(Output, "the camera moved from (512, 0, 512) to (512, 0, 512)")) << Output;
	EXPECT_TRUE(Contains(Output, "; selected: Garment (DynamicMesh)\n  tree rows selected: Garment (selected)"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "Viewport: clicked empty space at ")) << Output;
	EXPECT_TRUE(Contains(Output, "; selected: nothing\n  tree rows selected: none\n")) << Output;
	EXPECT_TRUE(Contains(Output, "; selected: Avatar (SkeletalMesh)\n  tree rows selected: Avatar (selected)\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"Viewport: pressed Delete with Avatar (SkeletalMesh) selected; the window shows 1 garments and 0 avatars\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "Tree: pressed Delete with Garment (DynamicMesh) selected\n  tree: no rows\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "    Number of Complete Garment:  0\n")) << Output;
	EXPECT_TRUE(Contains(Output, "    Number of Avatar:  0\n")) << Output;
}

// Opening the Save menu with one object selected asks for the scene status; its answer decides
// which saves the selection allows.
TEST_F(EditorHostProcessTest, TheSaveMenuAsksForTheSceneStatusAndFollowsIt)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	const std::string Output = RunScript("open,update,save-menu,select=avatar,save-menu,select=garment,save-menu");
	EXPECT_EQ(CountOf(Output,
				  "Save menu after the scene status (avatar skeleton 1, avatar animation 1, garment "
				  "animation 1, "),
		2)
		<< "nothing selected, nothing asked\n"
		<< Output;
	EXPECT_TRUE(Contains(
		Output, "  the selection may be saved as StaticMesh, as SkeletalMesh, as GeometryCache, as AnimSequence\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "  the selection may be saved as StaticMesh, as GeometryCache\n")) << Output;
	Peer->Signal(SIGTERM);
	EXPECT_EQ(Peer->WaitForExit(30s), 0);
	// The host opens the menu twice per look, before and after the answer; each opening with one
	// object selected asks, none without.
	EXPECT_EQ(CountOf(Peer->GetOutput(), "Scene status sent: "), 4) << Peer->GetOutput();
}

// The design application going away is told with the window's dialog.
TEST_F(EditorHostProcessTest, TheLinkLostWhenThePeerStopsIsToldWithItsDialog)
{
	std::unique_ptr<FChildProcess> Peer = StartPeer();
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, HostArguments({"--script", "open,update,await-lost-link,print"}),
		ZevTestSupport::EChildErrors::ToTestErrors);
	ASSERT_TRUE(Host.WaitForLineContaining("Waiting for the design application to go away", 120s)) << Host.GetOutput();
	Peer->Signal(SIGTERM);
	EXPECT_EQ(Peer->WaitForExit(30s), 0) << Peer->GetOutput();
	ASSERT_EQ(Host.WaitForExit(60s), 0) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(),
		"Dialog MessageDialog: \"There is no Wefta connection. / Please restart ZEV or DW.\" -> Ok\n"))
		<< Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "  tree:\n    Garment (expanded)\n      Fur\n    Avatar\n"))
		<< "the window stays open with what it had\n"
		<< Host.GetOutput();
}

// Tabs closed and opened again show the window's objects, which stayed with the window.
TEST_F(EditorHostProcessTest, TabsClosedAndOpenedAgainKeepTheObjects)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	const std::string Output =
		RunScript("open,update,close-tab=tree,close-tab=viewport,close-tab=details,print,open-tab=viewport,"
				  "open-tab=tree,open-tab=details,print,overlay");
	EXPECT_TRUE(Contains(Output,
		"Tabs: closed the details tab; open now: [Preview Scene Settings]\n"
		"Window \"ZEV/DW Wefta Editor\"\n  tabs: [Preview Scene Settings]\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output,
		"  tabs: [Wefta Tree] [(viewport icon)] [Preview Scene Settings, Details]\n  toolbar: Update \"Bring avatars "
		"and garments from ZEV or Drapewell\" | (Update Options) menu | (Save Selected Object) menu\n  tree:\n    "
		"Garment (expanded)\n      Fur\n    Avatar\n"))
		<< Output;
	EXPECT_TRUE(Contains(Output, "    Number of Complete Garment:  1\n")) << Output;
	EXPECT_TRUE(Contains(Output, "    Number of Avatar:  1\n")) << Output;
}

// A window closed and opened again has a link of its own that brings the scene again.
TEST_F(EditorHostProcessTest, AWindowClosedAndOpenedAgainLinksAnew)
{
	const std::unique_ptr<FChildProcess> Peer = StartPeer();
	const std::string Output = RunScript("open,update,close,open,print,update,print");
	EXPECT_EQ(CountOf(Output, "Window menu: \"ZEV/DW Wefta Editor\" opened the Wefta editor window\n"), 2) << Output;
	EXPECT_EQ(CountOf(Output, "Connected to the design application\n"), 2) << Output;
	EXPECT_TRUE(Contains(Output, "Window closed; its link to the design application is closed\n")) << Output;
	EXPECT_TRUE(Contains(Output, "  tree: no rows\nDialog SuppressableWarningDialog"))
		<< "the new window starts empty\n"
		<< Output;
	EXPECT_EQ(CountOf(Output, "Update: the garment and the avatar are in the window after "), 2) << Output;
	Peer->Signal(SIGTERM);
	EXPECT_EQ(Peer->WaitForExit(30s), 0);
	EXPECT_EQ(CountOf(Peer->GetOutput(), "Request for avatar surface mesh (weld off, unified material off): sent"), 2)
		<< Peer->GetOutput();
}

// A garment whose materials cannot all have their templates: the window's garment shows which
// template each material has, and the Substance material's own stand-in.
TEST_F(EditorHostProcessTest, MaterialsThatFallBackAreNamedByTheirSource)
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

		WeftaServer Server;
		ASSERT_TRUE(Server.Create("Wefta"));
		Server.AddUpdateSceneCallback([&](const ObjectTypeInfo& Info, const PackingOptions&) {
			Server.SendData(
				WeftaMessage::ObjectData, Info, Info.ObjectType == WeftaObjectType::Garment ? Garment : Scene.Avatar);
		});
		const std::string Output = RunScript("open,update");
		EXPECT_TRUE(Contains(Output, "M_ZEV_Default x1, ")) << Output;
		EXPECT_TRUE(Contains(Output, "own TempMaterial40 x1")) << Output;
		Server.Destroy();
	}
	ZevWeftaCore::Finalize();
}

// An animation that arrives asks where to save it: the script's path saves it there, and without
// one the dialog is cancelled and nothing is saved.
TEST_F(EditorHostProcessTest, AnAnimationThatArrivesIsSavedWhereTheScriptSays)
{
	ASSERT_GE(ZevWeftaCore::Initialize(), 0);
	{
		const ZevWeftaSample::FSampleScene Scene;
		const std::optional<JointAnimation> Walk =
			ZevWeftaSample::BuildSampleJointAnimationOf(WeftaObjectType::Avatar, 1);
		ASSERT_TRUE(Walk.has_value());
		WeftaServer Server;
		ASSERT_TRUE(Server.Create("Wefta"));
		Server.AddUpdateSceneCallback([&](const ObjectTypeInfo& Info, const PackingOptions&) {
			const bool bGarment = Info.ObjectType == WeftaObjectType::Garment;
			Server.SendData(WeftaMessage::ObjectData, Info, bGarment ? Scene.Garment : Scene.Avatar);
			if (!bGarment)
			{
				Server.SendData(WeftaMessage::ObjectData,
					ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, *Walk);
			}
		});
		const std::string Dialog = "Dialog PickAssetPath 'Choose New Joint Animation Location': \"/Game/";
		const std::string Saved = RunScript("open,asset-path=/Game/ZEVWefta/Walk,update,await-dialog=PickAssetPath");
		EXPECT_TRUE(Contains(Saved, Dialog)) << Saved;
		EXPECT_TRUE(Contains(Saved, "\" -> Ok \"/Game/ZEVWefta/Walk\"\n")) << Saved;
		EXPECT_TRUE(Contains(Saved, "  saved /Game/ZEVWefta/Walk (AnimSequence, ")) << Saved;

		const std::string Cancelled = RunScript("open,update,await-dialog=PickAssetPath");
		EXPECT_TRUE(Contains(Cancelled, Dialog)) << Cancelled;
		EXPECT_TRUE(Contains(Cancelled, "\" -> Cancel\n")) << Cancelled;
		EXPECT_FALSE(Contains(Cancelled, "(AnimSequence, ")) << Cancelled;
		Server.Destroy();
	}
	ZevWeftaCore::Finalize();
}

// The message names where the host looked, so that a design application on another rendezvous
// folder is found quickly.
TEST_F(EditorHostProcessTest, WithoutADesignApplicationTheHostGivesUpAfterItsTimeout)
{
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--project", Folder + "/Project", "--timeout", "1"});
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(),
		"WeftaEditorHost: no design application listens on the window's topic 'Wefta' after 1 s (looked in the "
		"rendezvous folder " +
			Folder + ")\n"))
		<< Host.GetOutput();
	EXPECT_FALSE(Contains(Host.GetOutput(), "pressed Update")) << Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Editor closed after a failure\n")) << Host.GetOutput();
}

// A design application that answers only part of an Update: the host says what is missing.
TEST_F(EditorHostProcessTest, AnUpdateAnsweredInPartEndsWithWhatIsMissing)
{
	ASSERT_GE(ZevWeftaCore::Initialize(), 0);
	{
		const ZevWeftaSample::FSampleScene Scene;
		WeftaServer Server;
		ASSERT_TRUE(Server.Create("Wefta"));
		Server.AddUpdateSceneCallback([&Server, &Scene](const ObjectTypeInfo& Info, const PackingOptions&) {
			if (Info.ObjectType == WeftaObjectType::Garment)
			{
				Server.SendData(WeftaMessage::ObjectData, Info, Scene.Garment);
			}
		});
		FChildProcess Host(
			WEFTA_EDITOR_HOST_PATH, {"--project", Folder + "/Project", "--timeout", "2", "--script", "open,update"});
		ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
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
		std::vector<std::string> Arguments = {"--timeout", "0.2"};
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
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--timeout", "0.2", "--project", "Here/Project"});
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
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--project", Folder + "/Project", "--timeout", "600"});
	ASSERT_TRUE(Host.WaitForLineContaining("Waiting for the design application (at most 600 s)", 60s))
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
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH, {"--project", Blocker + "/Project"});
	ASSERT_EQ(Host.WaitForExit(60s), 1) << Host.GetOutput();
	EXPECT_TRUE(
		Contains(Host.GetOutput(), "WeftaEditorHost: cannot make the project folder '" + Blocker + "/Project'\n"))
		<< Host.GetOutput();
	EXPECT_TRUE(Contains(Host.GetOutput(), "Editor did not start\n")) << Host.GetOutput();
	EXPECT_FALSE(Contains(Host.GetOutput(), "Editor closed")) << Host.GetOutput();
}
} // namespace ZevWeftaProgramTests
