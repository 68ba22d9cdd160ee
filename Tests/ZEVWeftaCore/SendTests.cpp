// Copyright ZEV. All Rights Reserved.

// The send path through the middleware: when a send goes out, the exact frame it puts on the
// wire, and the temporary file that replaces a payload too large for memory.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndpointTestUtils.h"
#include "TestTempFolder.h"

namespace ZevWeftaCoreTests
{
namespace
{
namespace fs = std::filesystem;

// One row per SendData overload: a name for messages, the message id, a lambda that makes that
// overload's call, and the exact payload bytes the frame must carry.
struct FSendCase
{
	const char* Name;
	WeftaMessage Message;
	std::function<bool(WeftaObject&, WeftaMessage)> Send;
	std::string Payload;
};

// The values are function statics, so every call returns cases with the same contents, and the
// capture-less lambdas can still refer to them. The path holds é to cover a wide string outside
// ASCII.
std::vector<FSendCase> EveryOverload()
{
	static const FilledValue<ObjectTypeInfo> Info;
	static const FilledValue<JointAnimation> Joints;
	static const FilledValue<MeshAnimation> Frames;
	static const FilledValue<PackingOptions> Packing;
	static const FilledValue<SurfaceMesh> Mesh;
	static const FilledValue<SceneStatus> Status;
	static const FilledValue<USDWeftaOptions> Usd;
	static const std::wstring Path = L"/tmp/a\u00e9.usd";
	// The cases are sent in this order, so the frames on the wire are compared with them index by
	// index.
	return {
		{"no values", WeftaMessage::SceneStatusUpdate,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M);
		 },
			""},
		{"object type", WeftaMessage::ObjectData,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Info.Value);
		 },
			Info.Expected},
		{"joint animation", WeftaMessage::ExportJointAnimation,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Info.Value, Joints.Value);
		 },
			Info.Expected + Joints.Expected},
		{"mesh animation", WeftaMessage::ObjectData,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Info.Value, Frames.Value);
		 },
			Info.Expected + Frames.Expected},
		{"object request", WeftaMessage::ObjectData,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Info.Value, Packing.Value);
		 },
			Info.Expected + Packing.Expected},
		{"surface mesh", WeftaMessage::ObjectData,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Info.Value, Mesh.Value);
		 },
			Info.Expected + Mesh.Expected},
		{"packing options", WeftaMessage::UpdateAll,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Packing.Value);
		 },
			Packing.Expected},
		{"scene status", WeftaMessage::SceneStatusUpdate,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Status.Value);
		 },
			Status.Expected},
		{"USD options", WeftaMessage::UsdUpdate,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Usd.Value);
		 },
			Usd.Expected},
		{"wide string", WeftaMessage::UsdAvatarFilePath,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, Path);
		 },
			Encode(Path)},
		{"bool", WeftaMessage::WeftaState,
			[](WeftaObject& O, WeftaMessage M) {
		return O.SendData(M, true);
		 },
			Encode(true)},
		};
}

// Cases are told apart by name. Only the USD options overload has a special rule about None.
bool IsUsdOverload(const FSendCase& Case)
{
	return std::string(Case.Name) == "USD options";
}

/** A client with a tap on the topic it publishes on; the tap is the subscriber that makes it sendable. */
class SendThroughMiddleware : public ::testing::Test
{
protected:
	// Sending is allowed only once the tap has connected as a subscriber, so each test starts from
	// a sendable client.
	void SetUp() override
	{
		ASSERT_TRUE(Client.Create(Topic));
		ASSERT_TRUE(WaitFor([this] {
			return Client.IsDataSendable();
		}));
	}

	/** Nothing else is on the wire up to this frame: sends are delivered in order. */
	std::vector<FWireTap::FFrame> FramesUpToSentinel()
	{
		// A WeftaState false frame marks the end. Since sends arrive in order, every frame before
		// it came from earlier sends, and a missing frame shows up as a short list.
		EXPECT_TRUE(Client.SendData(WeftaMessage::WeftaState, false));
		// This call only waits for the first frame. The list is read again below once the sentinel
		// itself has arrived.
		std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(1);
		const std::string Sentinel = MakeFrame(WeftaMessage::WeftaState, Encode(false));
		EXPECT_TRUE(WaitFor([&] {
			return Tap.Frames.Num() > 0 && Tap.Frames.Get().back().Bytes == Sentinel;
		}));
		Frames = Tap.Frames.Get();
		// Drops the sentinel so that only frames from the test's own sends are returned.
		Frames.pop_back();
		return Frames;
	}

	const std::string Topic = UniqueTopic("Send");
	// The tap listens on the topic plus ImportSuffix, where this client's sends appear.
	FWireTap Tap{Topic + ImportSuffix};
	WeftaClient Client;
};

TEST_F(SendThroughMiddleware, EachOverloadPutsItsFrameOnTheWire)
{
	const std::vector<FSendCase> Cases = EveryOverload();
	for (const FSendCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Send(Client, Case.Message)) << Case.Name;
	}
	const std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(Cases.size());
	ASSERT_EQ(Frames.size(), Cases.size());
	for (std::size_t Index = 0; Index < Cases.size(); ++Index)
	{
		// Each frame must be byte-for-byte the header for its message followed by that overload's
		// encoded payload.
		EXPECT_TRUE(Frames[Index].Bytes == MakeFrame(Cases[Index].Message, Cases[Index].Payload)) << Cases[Index].Name;
	}
}

TEST_F(SendThroughMiddleware, NoneIsNeverSentExceptByTheUsdOptionsSend)
{
	for (const FSendCase& Case : EveryOverload())
	{
		// Every overload must return false for None, except the USD options overload, which
		// returns true.
		EXPECT_EQ(Case.Send(Client, WeftaMessage::None), IsUsdOverload(Case)) << Case.Name;
	}
	const std::vector<FWireTap::FFrame> Frames = FramesUpToSentinel();
	ASSERT_EQ(Frames.size(), 1u);
	// The one frame on the wire is the USD options send carrying None.
	EXPECT_TRUE(Frames[0].Bytes == MakeFrame(WeftaMessage::None, FilledValue<USDWeftaOptions>().Expected));
}

// The time-out is the endpoint's setting, not the link's: it outlasts Destroy and a new Create.
TEST_F(SendThroughMiddleware, TheTimeOutTravelsAsTheSendTime)
{
	// The time-out is set before Destroy, and the frame sent after the new Create must still carry
	// 123456789 as its time.
	Client.SetTimeOut(123456789);
	Client.Destroy();
	ASSERT_TRUE(Client.Create(Topic));
	ASSERT_TRUE(WaitFor([this] {
		return Client.IsDataSendable();
	}));
	ASSERT_TRUE(Client.SendData(WeftaMessage::SceneStatusUpdate));
	const std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(1);
	EXPECT_EQ(Frames[0].Time, 123456789);
}

// The object's reusable send buffer must not be shared by two sends at once. Payloads of a
// megabyte keep each encoding long enough for the two threads to overlap.
TEST_F(SendThroughMiddleware, SendsFromTwoThreadsStayWhole)
{
	// Two meshes of 90,000 and 180,000 positions give two different frames of about a megabyte or
	// more. Each thread sends its own mesh 100 times.
	const ObjectTypeInfo Info{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	SurfaceMesh Meshes[2];
	std::string ExpectedFrames[2];
	for (int Index = 0; Index < 2; ++Index)
	{
		Meshes[Index].Surfaces.resize(1);
		Meshes[Index].Surfaces[0].Positions.assign(std::size_t(90000) * (Index + 1), Vec3{float(Index), 1.0f, 2.0f});
		ExpectedFrames[Index] = MakeFrame(WeftaMessage::ObjectData, EncodeAll(Info, Meshes[Index]));
	}
	constexpr int Rounds = 100;
	auto SendAll = [&](int Index) {
		for (int Round = 0; Round < Rounds; ++Round)
		{
			EXPECT_TRUE(Client.SendData(WeftaMessage::ObjectData, Info, Meshes[Index]));
		}
	};
	std::thread Other(SendAll, 1);
	SendAll(0);
	Other.join();

	const std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(2 * Rounds);
	ASSERT_EQ(Frames.size(), std::size_t(2 * Rounds));
	for (const FWireTap::FFrame& Frame : Frames)
	{
		// Every frame must equal one of the two expected frames exactly. Two encodings mixed in
		// one buffer would match neither.
		ASSERT_TRUE(Frame.Bytes == ExpectedFrames[0] || Frame.Bytes == ExpectedFrames[1]);
	}
}

// Every overload must refuse in all three states: before Create, after Create on a topic nobody
// listens to, and after Destroy.
TEST(SendGuards, NothingIsSentBeforeCreateAfterDestroyOrWithoutAListener)
{
	WeftaServer Server;
	for (const FSendCase& Case : EveryOverload())
	{
		EXPECT_FALSE(Case.Send(Server, Case.Message)) << "before Create: " << Case.Name;
	}
	ASSERT_TRUE(Server.Create(UniqueTopic("Unheard")));
	for (const FSendCase& Case : EveryOverload())
	{
		EXPECT_FALSE(Case.Send(Server, Case.Message)) << "without a listener: " << Case.Name;
	}
	Server.Destroy();
	for (const FSendCase& Case : EveryOverload())
	{
		EXPECT_FALSE(Case.Send(Server, Case.Message)) << "after Destroy: " << Case.Name;
	}
}

// Only object sends fall back to the temporary file; any other encoding failure fails the send,
// which reports it and returns false instead of throwing.
TEST_F(SendThroughMiddleware, SmallSendsDoNotFallBack)
{
	// A one-byte payload limit makes the PackingOptions encoding fail. The send reports it with
	// the message number, 1 for UpdateAll as the text shows, and returns false.
	Client.SetMaxPayloadSize(1);
	::testing::internal::CaptureStderr();
	EXPECT_FALSE(Client.SendData(WeftaMessage::UpdateAll, PackingOptions()));
	const std::string Errors = ::testing::internal::GetCapturedStderr();
	EXPECT_NE(Errors.find("sending message 1 failed"), std::string::npos) << Errors;
	// A bool encodes to one byte, so it fits exactly at the limit of 1.
	EXPECT_TRUE(Client.SendData(WeftaMessage::WeftaState, true)) << "one byte still fits";
}

/** A server and a client in this process, the server sending through a temporary folder of the test's own. */
class TemporaryFileFallback : public ::testing::Test
{
protected:
	// The folder and the limit are set before the first Create. The throwaway Create and Destroy
	// on another topic then prove that they carry over to the next link.
	void SetUp() override
	{
		// The folder and the limit are the endpoint's settings: made before a link, they outlast
		// its Destroy and hold for the next.
		Server.SetTempFolderPath(Folder.Path().wstring());
		// 1024 bytes is small enough that a filled SurfaceMesh goes over it, as
		// OversizedObjectsTravelThroughTheFile asserts.
		Server.SetMaxPayloadSize(1024);
		ASSERT_TRUE(Server.Create(Topic + "_Earlier"));
		Server.Destroy();
		ASSERT_TRUE(Server.Create(Topic));
		ASSERT_TRUE(Client.Create(Topic));
		ASSERT_TRUE(WaitFor([this] {
			return Server.IsDataSendable() && Client.IsDataSendable();
		}));
		WaitUntilTheTapListens();
	}

	/**
	 * The server is sendable once the client listens; the tap may connect later, and a subscriber
	 * cannot tell when it is connected. It listens once a probe reaches it; a last, distinct probe
	 * then marks the end of the probes, so that the tap starts empty.
	 */
	void WaitUntilTheTapListens()
	{
		// Each attempt sends a probe and waits up to 200 ms for the tap to see any frame, and
		// attempts repeat for up to 20 s. Probes sent before the tap connected are simply lost.
		ASSERT_TRUE(WaitFor(
			[this] {
			Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus());
			return WaitFor(
				[this] {
				return Tap.Frames.Num() > 0;
				},
				std::chrono::milliseconds(200));
			},
			std::chrono::seconds(20)));
		// A FrameCount of -1 makes this probe different from the default-status probes. Once it is
		// the last frame seen, no earlier probe can still arrive, and clearing leaves the tap
		// empty.
		SceneStatus LastProbe;
		LastProbe.FrameCount = -1;
		ASSERT_TRUE(Server.SendData(WeftaMessage::SceneStatusUpdate, LastProbe));
		const std::string LastProbeFrame = MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(LastProbe));
		ASSERT_TRUE(WaitFor([&] {
			const std::vector<FWireTap::FFrame> Frames = Tap.Frames.Get();
			return !Frames.empty() && Frames.back().Bytes == LastProbeFrame;
		}));
		Tap.Frames.Clear();
	}

	/** The files the server sent, from the reference frames on the wire. */
	std::vector<fs::path> SentFiles(std::size_t Count)
	{
		// One path per reference frame, taken from the frame's payload in arrival order.
		std::vector<fs::path> Files;
		for (const FWireTap::FFrame& Frame : Tap.WaitForFrames(Count))
		{
			Files.push_back(ReferencedFile(Frame.Bytes));
		}
		return Files;
	}

	/** Waits until the client has deleted every file the server sent. */
	bool WaitUntilEveryFileIsRead()
	{
		// The client deletes each file after reading it, so an empty folder tree below the test
		// folder means every sent file was read.
		return WaitFor([this] {
			return Folder.FilesBelow().empty();
		});
	}

	// The file carries the fixed name but lies in a subfolder one level below the temporary
	// folder, never directly inside it.
	static void ExpectPrivateFileIn(const fs::path& File, const fs::path& TempFolder)
	{
		EXPECT_EQ(File.filename(), TemporaryFileName) << File;
		EXPECT_EQ(File.parent_path().parent_path(), TempFolder) << File;
	}

	const std::string Topic = UniqueTopic("Fallback");
	FTestTempFolder Folder;
	// The tap listens on the topic plus ExportSuffix, where the server's sends appear.
	FWireTap Tap{Topic + ExportSuffix};
	WeftaServer Server;
	WeftaClient Client;
};

// All three object kinds are over the 1024-byte limit and must reach the client intact through
// files, not through the wire.
TEST_F(TemporaryFileFallback, OversizedObjectsTravelThroughTheFile)
{
	TInbox<SurfaceMesh> Meshes;
	TInbox<MeshAnimation> MeshAnimations;
	TInbox<JointAnimation> JointAnimations;
	Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo&, const SurfaceMesh& Value) {
		Meshes.Push(Value);
	});
	Client.AddMeshAnimationReceiveCallback([&](const ObjectTypeInfo&, const MeshAnimation& Value) {
		MeshAnimations.Push(Value);
	});
	Client.AddJointAnimationReceiveCallback([&](const ObjectTypeInfo&, const JointAnimation& Value) {
		JointAnimations.Push(Value);
	});

	const FilledValue<SurfaceMesh> Mesh;
	const FilledValue<MeshAnimation> Frames;
	const FilledValue<JointAnimation> Joints;
	ASSERT_GT(Mesh.Expected.size(), Server.GetMaxPayloadSize());
	ASSERT_TRUE(Server.SendData(
		WeftaMessage::ObjectData, {WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, Mesh.Value));
	ASSERT_TRUE(Server.SendData(
		WeftaMessage::ObjectData, {WeftaObjectType::Garment, WeftaDataType::MeshAnimationData}, Frames.Value));
	ASSERT_TRUE(Server.SendData(
		WeftaMessage::ObjectData, {WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, Joints.Value));
	ASSERT_TRUE(WaitFor([&] {
		return Meshes.Num() == 1 && MeshAnimations.Num() == 1 && JointAnimations.Num() == 1;
	}));

	EXPECT_TRUE(Meshes.Get()[0] == Mesh.Value);
	EXPECT_TRUE(MeshAnimations.Get()[0] == Frames.Value);
	EXPECT_TRUE(JointAnimations.Get()[0] == Joints.Value);
	// The wire shows three reference frames, each pointing at its own file in a private subfolder.
	for (const fs::path& File : SentFiles(3))
	{
		ExpectPrivateFileIn(File, Folder.Path());
	}
	EXPECT_TRUE(WaitUntilEveryFileIsRead());
}

// Both objects are over the limit: the second send must not replace the first one's file before
// the client has read it, and the sender's folders go once their files are read.
TEST_F(TemporaryFileFallback, BackToBackOversizedSendsAllArriveAndLeaveNothingBehind)
{
	// The second send follows right away, so each must use its own file for both to arrive intact
	// and in order.
	TInbox<std::pair<ObjectTypeInfo, SurfaceMesh>> Meshes;
	Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo& Info, const SurfaceMesh& Value) {
		Meshes.Push({Info, Value});
	});
	const ObjectTypeInfo GarmentInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	const ObjectTypeInfo AvatarInfo{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData};
	const FilledValue<SurfaceMesh> Garment;
	const FilledValue<SurfaceMesh> Avatar(false, 300);
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, GarmentInfo, Garment.Value));
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, AvatarInfo, Avatar.Value));

	ASSERT_TRUE(WaitFor([&] {
		return Meshes.Num() == 2;
	}));
	const auto Received = Meshes.Get();
	EXPECT_EQ(Received[0].first, GarmentInfo);
	EXPECT_TRUE(Received[0].second == Garment.Value);
	EXPECT_EQ(Received[1].first, AvatarInfo);
	EXPECT_TRUE(Received[1].second == Avatar.Value);

	ASSERT_TRUE(WaitUntilEveryFileIsRead());
	Server.Destroy();
	// After Destroy the per-send subfolders are removed too, leaving the test folder empty.
	EXPECT_TRUE(fs::is_empty(Folder.Path()));
}

TEST_F(TemporaryFileFallback, EverySendHasAPrivateFolderOfItsOwn)
{
	// With the client gone, nothing reads or deletes the files, so they can be inspected.
	Client.Destroy();
	const FilledValue<SurfaceMesh> First;
	const FilledValue<SurfaceMesh> Second(false, 300);
	const ObjectTypeInfo Info{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, Info, First.Value));
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, Info, Second.Value));

	const std::vector<fs::path> Files = SentFiles(2);
	// Two sends, two different parent folders.
	EXPECT_NE(Files[0].parent_path(), Files[1].parent_path());
	const std::string Records[] = {Encode(Info) + First.Expected, Encode(Info) + Second.Expected};
	for (std::size_t Index = 0; Index < 2; ++Index)
	{
		ExpectPrivateFileIn(Files[Index], Folder.Path());
		// The folder must be owner-only (rwx for the owner, nothing else) and the file owner read
		// and write only. Masking with perms::all ignores special bits.
		EXPECT_EQ(fs::status(Files[Index].parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
		EXPECT_EQ(
			fs::status(Files[Index]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
		std::ifstream File(Files[Index], std::ios::binary);
		const std::string Contents((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
		// Each file holds the encoded type info followed by its own mesh, not the other send's.
		EXPECT_TRUE(Contents == Records[Index]) << "file " << Index << " holds its own record";
	}
}

// A link with the temporary file name sits directly in the temporary folder. The send writes into
// its own subfolder instead, so the link and its target stay untouched.
TEST_F(TemporaryFileFallback, ALinkPlantedAtTheFileNameIsNotFollowed)
{
	TInbox<SurfaceMesh> Meshes;
	Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo&, const SurfaceMesh& Value) {
		Meshes.Push(Value);
	});
	const fs::path Victim = Folder.WriteFile("victim.txt", "keep me");
	const fs::path Link = Folder.Path() / TemporaryFileName;
	fs::create_symlink(Victim, Link);

	const FilledValue<SurfaceMesh> Mesh;
	ASSERT_TRUE(Server.SendData(
		WeftaMessage::ObjectData, {WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, Mesh.Value));
	ASSERT_TRUE(WaitFor([&] {
		return Meshes.Num() == 1;
	}));
	EXPECT_TRUE(Meshes.Get()[0] == Mesh.Value);
	std::ifstream Kept(Victim);
	EXPECT_EQ(std::string((std::istreambuf_iterator<char>(Kept)), std::istreambuf_iterator<char>()), "keep me");
	EXPECT_TRUE(fs::is_symlink(Link));
}

// A user name or temporary folder outside ASCII, in a process whose locale is "C".
TEST_F(TemporaryFileFallback, FoldersBeyondAsciiWork)
{
	// The temporary folder changes between sends to two folders whose names lie outside ASCII, one
	// of them beyond the basic plane.
	TInbox<SurfaceMesh> Meshes;
	Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo&, const SurfaceMesh& Value) {
		Meshes.Push(Value);
	});
	const FilledValue<SurfaceMesh> Mesh;
	const std::string Names[] = {"caf\u00e9", "notes \U0001D11E"};
	for (const std::string& Name : Names)
	{
		fs::create_directory(Folder.Path() / Name);
		Server.SetTempFolderPath(PathToWide(Folder.Path() / Name));
		bool bSent = false;
		// SendData must neither throw on converting the folder name nor fail.
		EXPECT_NO_THROW(bSent = Server.SendData(WeftaMessage::ObjectData,
							{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, Mesh.Value))
			<< Name;
		EXPECT_TRUE(bSent) << Name;
	}
	const std::vector<fs::path> Files = SentFiles(2);
	ASSERT_EQ(Files.size(), 2u);
	for (std::size_t Index = 0; Index < 2; ++Index)
	{
		ExpectPrivateFileIn(Files[Index], Folder.Path() / Names[Index]);
	}
	EXPECT_TRUE(WaitFor([&] {
		return Meshes.Num() == 2;
	}));
	EXPECT_TRUE(WaitUntilEveryFileIsRead());
}

TEST_F(TemporaryFileFallback, AFolderNoFileNameCanHoldFailsTheSend)
{
	// 0x110000 is one past the highest Unicode code point, 0x10FFFF, so no file name can be made
	// from this path. The send must return false and report it instead of throwing.
	Server.SetTempFolderPath(PathToWide(Folder.Path()) + L"/" + static_cast<wchar_t>(0x110000));
	::testing::internal::CaptureStdout();
	bool bSent = true;
	EXPECT_NO_THROW(bSent = Server.SendData(WeftaMessage::ObjectData,
						{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, FilledValue<SurfaceMesh>().Value));
	EXPECT_FALSE(bSent);
	EXPECT_NE(::testing::internal::GetCapturedStdout().find("Temporary file creation failed : "), std::string::npos);
}

// Here the temporary folder does not exist, so creating the file fails. The report names the full
// file path the send tried.
TEST_F(TemporaryFileFallback, AFileThatCannotBeCreatedFailsTheSend)
{
	const fs::path Missing = Folder.Path() / "missing";
	Server.SetTempFolderPath(Missing.wstring());
	::testing::internal::CaptureStdout();
	EXPECT_FALSE(Server.SendData(WeftaMessage::ObjectData, {WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData},
		FilledValue<SurfaceMesh>().Value));
	EXPECT_EQ(::testing::internal::GetCapturedStdout(),
		"Temporary file creation failed : " + (Missing / TemporaryFileName).string() + "\n");

	// The next frame on the wire is this status, which proves the failed send put no reference
	// frame out.
	ASSERT_TRUE(Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus()));
	const std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(1);
	EXPECT_EQ(Frames[0].Bytes, MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus())))
		<< "nothing else was sent";
}

// With no folder set, the default comes from TMPDIR, read back as a wide string. That includes
// names outside ASCII and outside the basic plane.
TEST(TemporaryFolder, DefaultsToTheSystemsTemporaryDirectory)
{
	FTestTempFolder Folder;
	const struct
	{
		const char* Name;
		std::wstring Expected;
	} Cases[] = {
		{"plain", L"plain"},
		{"caf\u00e9", L"caf\u00e9"},
		{"notes \U0001D11E", L"notes \U0001D11E"},
	};
	const char* const Previous = std::getenv("TMPDIR");
	// Copies the old value, because the pointer getenv returned may not stay valid after setenv.
	const std::string Saved = Previous ? Previous : "";
	for (const auto& Case : Cases)
	{
		fs::create_directory(Folder.Path() / Case.Name);
		::setenv("TMPDIR", (Folder.Path() / Case.Name).c_str(), 1);
		std::wstring Default;
		WeftaClient Client;
		EXPECT_NO_THROW(Default = Client.GetTempFolderPath()) << Case.Name;
		EXPECT_EQ(Default, PathToWide(Folder.Path()) + L"/" + Case.Expected) << Case.Name;
	}
	// Restores TMPDIR, or removes it if it was not set, so later tests see the environment as it
	// was.
	Previous ? ::setenv("TMPDIR", Saved.c_str(), 1) : ::unsetenv("TMPDIR");
}
} // namespace
} // namespace ZevWeftaCoreTests
