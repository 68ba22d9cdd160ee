// Copyright ZEV. All Rights Reserved.

// Two processes on one machine: this test as the client, the link test peer as the server.
// Every message id travels in every direction it exists and arrives equal; oversized objects
// travel through the temporary file in both directions; the server survives hostile frames.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LinkTestDigest.h"
#include "EndpointTestUtils.h"
#include "TestTempFolder.h"
#include "WeftaClient.h"
#include "WeftaFrame.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaProgramTests
{
namespace
{
using ZevTestSupport::FChildProcess;
namespace fs = std::filesystem;
using namespace ZevWeftaCoreTests;
using namespace std::chrono_literals;

/** The peer process and a client connected to it. */
class LinkBetweenProcesses : public ::testing::Test
{
protected:
	void Start(const std::vector<std::string>& ExtraArguments = {})
	{
		// The peer receives the topic first and any test-specific options after it, so a caller
		// only passes its extra pairs, such as "--max-payload" and "4096".
		std::vector<std::string> Arguments{"--topic", Topic};
		Arguments.insert(Arguments.end(), ExtraArguments.begin(), ExtraArguments.end());
		// Peer stays empty until Start runs, so NextReport and every Peer->GetOutput call in a
		// test need Start to have run first.
		Peer.emplace(LINK_TEST_PEER_PATH, Arguments);
		ASSERT_TRUE(Peer->IsStarted());
		ASSERT_TRUE(Peer->WaitForLineContaining("READY", 20s)) << Peer->GetOutput();

		// The client is created on the same topic only after the peer printed READY, so the
		// server's endpoint is already open when the client connects.
		ASSERT_TRUE(Client.Create(Topic));
		// Each callback only records what arrived; the tests wait on the inbox counts and then
		// compare the recorded values with Scene.
		Client.AddSurfaceMeshReceiveCallback([this](const ObjectTypeInfo& Info, const SurfaceMesh& Value) {
			Meshes.Push({Info, Value});
		});
		Client.AddMeshAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const MeshAnimation& Value) {
			MeshAnimations.Push({Info, Value});
		});
		Client.AddJointAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const JointAnimation& Value) {
			JointAnimations.Push({Info, Value});
		});
		Client.AddObjectInfoReceiveCallback([this](const SceneStatus& Value) {
			Statuses.Push(Value);
		});
		Client.AddUsdFilePathReceiveCallback([this](const std::wstring& Value) {
			UsdPaths.Push(Value);
		});
		// Tests send only after this, because SendData before the link is sendable could fail or
		// go nowhere.
		ASSERT_TRUE(WaitFor([this] {
			return Client.IsDataSendable();
		}));
	}

	void TearDown() override { Client.Destroy(); }

	/** The peer's next report line that starts with Callback. */
	std::string NextReport(const std::string& Callback)
	{
		// The trailing space keeps a search for "UpdateScene" from matching the peer's
		// "UpdateSceneStatus" line. For a line such as "Wefta 1:abcd", this returns "1:abcd". On
		// timeout it returns an empty string, so the caller's digest comparison fails as well.
		const std::optional<std::string> Line = Peer->WaitForLineContaining(Callback + " ", 20s);
		EXPECT_TRUE(Line.has_value()) << "no " << Callback << " report; the peer wrote:\n" << Peer->GetOutput();
		return Line ? Line->substr(Callback.size() + 1) : std::string();
	}

	const std::string Topic = UniqueTopic("Link");
	// The peer answers requests from its own default-constructed FSampleScene, so received objects
	// are compared with this one.
	const ZevWeftaSample::FSampleScene Scene;
	std::optional<FChildProcess> Peer;
	WeftaClient Client;
	TInbox<std::pair<ObjectTypeInfo, SurfaceMesh>> Meshes;
	TInbox<std::pair<ObjectTypeInfo, MeshAnimation>> MeshAnimations;
	TInbox<std::pair<ObjectTypeInfo, JointAnimation>> JointAnimations;
	TInbox<SceneStatus> Statuses;
	TInbox<std::wstring> UsdPaths;
};

TEST_F(LinkBetweenProcesses, EveryClientMessageArrivesEqual)
{
	Start();
	// Non-default packing values make the digest check show that the options themselves survive
	// the trip, not just their defaults.
	const PackingOptions Packing{true, false};
	const ObjectTypeInfo Request{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};
	const ObjectTypeInfo Export{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};
	USDWeftaOptions Usd;
	Usd.MeshPath = "/Meshes/Shirt";
	Usd.bFlag4 = true;
	// Every option is set away from its default so that each field changes the digest.
	Usd.Mode = static_cast<USDWeftaMode>(3);
	Usd.bFlag9 = true;
	const std::wstring AvatarPath = L"/home/user/Avatars/M\u00e4rta.usd";

	ASSERT_TRUE(Client.SendData(WeftaMessage::WeftaState, true));
	EXPECT_EQ(NextReport("Wefta"), DigestOf(true));

	// A single UpdateAll makes the peer report two UpdateScene calls, first for the garment mesh
	// and then for the avatar mesh, each carrying the same packing options.
	ASSERT_TRUE(Client.SendData(WeftaMessage::UpdateAll, Packing));
	EXPECT_EQ(NextReport("UpdateScene"),
		DigestOf(ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, Packing));
	EXPECT_EQ(NextReport("UpdateScene"),
		DigestOf(ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData}, Packing));

	ASSERT_TRUE(Client.SendData(WeftaMessage::ObjectData, Request, Packing));
	EXPECT_EQ(NextReport("UpdateScene"), DigestOf(Request, Packing));

	ASSERT_TRUE(Client.SendData(WeftaMessage::SceneStatusUpdate));
	// The peer prints this report without a digest, so only the line's presence is checked.
	EXPECT_TRUE(Peer->WaitForLineContaining("UpdateSceneStatus", 20s)) << Peer->GetOutput();

	ASSERT_TRUE(Client.SendData(WeftaMessage::ExportJointAnimation, Export, Scene.AvatarJointAnimation));
	EXPECT_EQ(NextReport("JointAnimation"), DigestOf(Export, Scene.AvatarJointAnimation));

	ASSERT_TRUE(Client.SendData(WeftaMessage::UsdUpdate, Usd));
	EXPECT_EQ(NextReport("UsdUpdate"), DigestOf(Usd));

	ASSERT_TRUE(Client.SendData(WeftaMessage::UsdAvatarFilePath, AvatarPath));
	EXPECT_EQ(NextReport("UsdAvatarFilePath"), DigestOf(AvatarPath));
}

TEST_F(LinkBetweenProcesses, EveryServerMessageArrivesEqual)
{
	Start();
	const PackingOptions Packing;
	// The five requests cover every object kind the peer's Answer can send. The received values
	// are checked by position, so the inboxes are expected to fill in request order.
	const ObjectTypeInfo Requests[] = {
		{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData},
		{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData},
		{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData},
		{WeftaObjectType::Avatar, WeftaDataType::MeshAnimationData},
		{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData},
	};
	for (const ObjectTypeInfo& Request : Requests)
	{
		ASSERT_TRUE(Client.SendData(WeftaMessage::ObjectData, Request, Packing));
	}
	ASSERT_TRUE(Client.SendData(WeftaMessage::SceneStatusUpdate));
	USDWeftaOptions Usd;
	Usd.MeshPath = "/Dress";
	ASSERT_TRUE(Client.SendData(WeftaMessage::UsdUpdate, Usd));

	ASSERT_TRUE(WaitFor(
		[&] {
		// The wait ends only when every inbox holds exactly its expected count, which is also what
		// makes the indexing below in range.
		return Meshes.Num() == 2 && MeshAnimations.Num() == 2 && JointAnimations.Num() == 1 && Statuses.Num() == 1 &&
			UsdPaths.Num() == 1;
		},
		30s))
		<< Peer->GetOutput();
	const auto ReceivedMeshes = Meshes.Get();
	EXPECT_EQ(ReceivedMeshes[0].first, Requests[0]);
	EXPECT_TRUE(ReceivedMeshes[0].second == Scene.Garment);
	EXPECT_EQ(ReceivedMeshes[1].first, Requests[1]);
	EXPECT_TRUE(ReceivedMeshes[1].second == Scene.Avatar);
	const auto ReceivedMeshAnimations = MeshAnimations.Get();
	EXPECT_EQ(ReceivedMeshAnimations[0].first, Requests[2]);
	EXPECT_TRUE(ReceivedMeshAnimations[0].second == Scene.GarmentAnimation);
	EXPECT_EQ(ReceivedMeshAnimations[1].first, Requests[3]);
	EXPECT_TRUE(ReceivedMeshAnimations[1].second == Scene.AvatarAnimation);
	EXPECT_EQ(JointAnimations.Get()[0].first, Requests[4]);
	EXPECT_TRUE(JointAnimations.Get()[0].second == Scene.AvatarJointAnimation);
	EXPECT_EQ(Statuses.Get()[0], Scene.Status);
	// The peer builds this path as "/exports" + MeshPath + ".usd", so "/Dress" becomes
	// "/exports/Dress.usd".
	EXPECT_EQ(UsdPaths.Get()[0], L"/exports/Dress.usd");
}

TEST_F(LinkBetweenProcesses, OversizedObjectsTravelThroughTheTemporaryFile)
{
	FTestTempFolder ServerFolder;
	FTestTempFolder ClientFolder;
	// A 4096-byte limit forces the garment mesh out of memory and into a file under ServerFolder.
	Start({"--max-payload", "4096", "--temp-dir", ServerFolder.Path().string()});
	// A subscriber cannot tell when it is connected: the tap is ready once a reply reaches it.
	FWireTap Tap(Topic + ExportSuffix);
	ASSERT_TRUE(WaitFor(
		[&] {
		// Each round re-sends a status request and gives the tap 200 ms to see the reply, for up
		// to 20 seconds in all.
		Client.SendData(WeftaMessage::SceneStatusUpdate);
		return WaitFor(
			[&] {
			return Tap.Frames.Num() > 0;
			},
			200ms);
		},
		20s));

	// Server to client: the garment no longer fits the peer's in-memory limit.
	ASSERT_TRUE(Client.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, PackingOptions()));
	ASSERT_TRUE(WaitFor(
		[&] {
		return Meshes.Num() == 1;
		},
		30s))
		<< Peer->GetOutput();
	EXPECT_TRUE(Meshes.Get()[0].second == Scene.Garment);
	EXPECT_TRUE(WaitFor([&] {
		// The temporary file must be gone once the client has read it.
		return ServerFolder.FilesBelow().empty();
	}));
	// On the wire the garment was only the path of a file in a folder of its own.
	EXPECT_TRUE(WaitFor([&] {
		const std::vector<FWireTap::FFrame> Frames = Tap.Frames.Get();
		return std::any_of(Frames.begin(), Frames.end(), [&](const FWireTap::FFrame& Frame) {
			const fs::path File = ReferencedFile(Frame.Bytes);
			// The frame's path must be ServerFolder/<a folder of its own>/TemporaryFileName, hence
			// the grandparent check.
			return File.filename() == TemporaryFileName && File.parent_path().parent_path() == ServerFolder.Path();
		});
	}));

	// Client to server: the exported animation no longer fits this side's limit.
	Client.SetMaxPayloadSize(4096);
	Client.SetTempFolderPath(ClientFolder.Path().wstring());
	const ObjectTypeInfo Export{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};
	ASSERT_TRUE(Client.SendData(WeftaMessage::ExportJointAnimation, Export, Scene.AvatarJointAnimation));
	EXPECT_EQ(NextReport("JointAnimation"), DigestOf(Export, Scene.AvatarJointAnimation));
	EXPECT_TRUE(WaitFor([&] {
		// The client must likewise remove its own temporary file after the peer has read it.
		return ClientFolder.FilesBelow().empty();
	}));
}

TEST_F(LinkBetweenProcesses, TheServerSurvivesHostileFrames)
{
	FTestTempFolder Folder;
	Start();
	const fs::path Victim = Folder.WriteFile("victim.txt", "keep me");
	const fs::path Link = Folder.Path() / TemporaryFileName;
	// A symlink with the temporary file's name points at the victim, so a server that followed it
	// or deleted through it would show up in the checks at the end.
	fs::create_symlink(Victim, Link);
	const ObjectTypeInfo Export{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};

	FRawPublisher Raw(Topic + ImportSuffix);
	ASSERT_TRUE(WaitFor([&] {
		return Raw.IsSubscribed();
	}));
	// The frames are: an empty UpdateAll payload, an export with eight stray bytes after it, and
	// three file-referencing exports that point at a plain file, at the symlink and at a missing
	// folder.
	const std::string Hostile[] = {
		MakeFrame(WeftaMessage::UpdateAll, ""),
		MakeFrame(WeftaMessage::ExportJointAnimation, Encode(Export) + std::string(8, '\xff')),
		MakeFrame(WeftaMessage::ExportJointAnimation, Encode(Victim.wstring()), true),
		MakeFrame(WeftaMessage::ExportJointAnimation, Encode(Link.wstring()), true),
		MakeFrame(
			WeftaMessage::ExportJointAnimation, Encode((Folder.Path() / "gone" / TemporaryFileName).wstring()), true),
	};
	for (const std::string& Frame : Hostile)
	{
		ASSERT_TRUE(Raw.Send(Frame));
	}
	// The peer must report this ordinary message, which shows it is still processing input after
	// the hostile frames.
	ASSERT_TRUE(Client.SendData(WeftaMessage::WeftaState, false));
	EXPECT_EQ(NextReport("Wefta"), DigestOf(false));
	// Any "JointAnimation " line would mean a hostile export was decoded and delivered.
	EXPECT_EQ(Peer->GetOutput().find("JointAnimation "), std::string::npos) << "no hostile frame reached a callback";
	// WaitForExit with no wait returns no value while the peer is still running.
	EXPECT_FALSE(Peer->WaitForExit(0ms).has_value()) << "the server still runs";
	EXPECT_TRUE(fs::exists(Victim));
	// The victim and the symlink must both be left in place.
	EXPECT_TRUE(fs::is_symlink(Link));
}
} // namespace
} // namespace ZevWeftaProgramTests
