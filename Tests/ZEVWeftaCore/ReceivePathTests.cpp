// Copyright ZEV. All Rights Reserved.

// The receive path: which frames are accepted, temporary-file references, and the containment of
// everything that can fail on the receive thread. Frames are fed straight into the receive path.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EndpointTestUtils.h"
#include "TestTempFolder.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCoreTests
{
namespace
{
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

// FrameAcceptanceCases lists frames that differ in their magic and size fields. Exactly one
// message must arrive for an accepted frame and none for a rejected one. The delivered payload is
// everything after FrameHeaderSize.
TEST(ReceivePath, AcceptsFramesByMagicAndSizeOnly)
{
	for (const FFrameAcceptanceCase& Case : FrameAcceptanceCases())
	{
		FRecordingObject Receiver;
		Receiver.Inject(Case.Bytes);
		const auto Received = Receiver.Received.Get();
		// An ASSERT inside the loop ends the whole test at the first mismatching case, and the
		// case name tells which one it was.
		ASSERT_EQ(Received.size(), Case.bAccepted ? 1u : 0u) << Case.Name;
		if (Case.bAccepted)
		{
			EXPECT_EQ(Received[0].Payload, Case.Bytes.substr(FrameHeaderSize)) << Case.Name;
		}
	}
}

// The message id is passed on without checking it against the known messages, as 42 shows. An
// empty payload is delivered as empty, and a payload with NUL bytes arrives whole, all three
// bytes.
TEST(ReceivePath, HandsOnTheMessageIdAndTheWholePayload)
{
	FRecordingObject Receiver;
	Receiver.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, ""));
	Receiver.Inject(MakeFrame(static_cast<WeftaMessage>(42), std::string("\0\1\2", 3)));
	const auto Received = Receiver.Received.Get();
	ASSERT_EQ(Received.size(), 2u);
	EXPECT_EQ(Received[0].Message, WeftaMessage::SceneStatusUpdate);
	EXPECT_TRUE(Received[0].Payload.empty());
	EXPECT_EQ(Received[1].Message, static_cast<WeftaMessage>(42));
	EXPECT_EQ(Received[1].Payload, std::string("\0\1\2", 3));
}

/** A client that counts scene statuses and can be told to throw from its callback. */
class ReceiveContainment : public ::testing::Test
{
protected:
	// Registers the counting callback that ExpectDroppedThenRecovered relies on. Derived fixtures
	// must call this SetUp before adding their own callbacks.
	void SetUp() override
	{
		Client.AddObjectInfoReceiveCallback([this](const SceneStatus& Status) {
			++Calls;
			LastStatus = Status;
		});
	}

	/** Feeds a frame that must be dropped with a line on stderr, then checks the next message arrives. */
	void ExpectDroppedThenRecovered(const std::string& Frame, const std::string& ExpectedReason)
	{
		// The counter is taken before the bad frame so that only the callbacks caused by this call
		// are compared.
		const int Before = Calls;
		CaptureStderr();
		Client.Inject(Frame);
		const std::string Errors = GetCapturedStderr();
		EXPECT_EQ(Calls, Before) << "no callback for a dropped message";
		EXPECT_THAT(Errors, HasSubstr(ExpectedReason));
		// Exactly one newline means the drop is reported as a single line.
		EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 1) << Errors;

		// A valid status right after the drop shows that the receive path keeps running.
		// FrameCount 77 tells this message apart from any earlier one.
		SceneStatus Next;
		Next.FrameCount = 77;
		Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(Next)));
		EXPECT_EQ(Calls, Before + 1);
		EXPECT_EQ(LastStatus.FrameCount, 77);
	}

	FInjectingClient Client;
	int Calls = 0;
	SceneStatus LastStatus;
};

// Three malformed payloads, one each for three different messages. Each report names the message
// by its number, as the expected texts show: 3 for SceneStatusUpdate, 2 for ObjectData, 5 for
// UsdUpdate.
TEST_F(ReceiveContainment, PayloadsThatDoNotDecode)
{
	const ObjectTypeInfo Mesh{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	ExpectDroppedThenRecovered(MakeFrame(WeftaMessage::SceneStatusUpdate, "abc"), "dropped message 3");
	// A mesh record whose first field after the type info is the 64-bit value 2^40,
	// 1,099,511,627,776, followed by nothing, must be dropped.
	ExpectDroppedThenRecovered(
		MakeFrame(WeftaMessage::ObjectData, Encode(Mesh) + ByteWriter().U64(uint64_t(1) << 40).Bytes),
		"dropped message 2");
	ExpectDroppedThenRecovered(
		MakeFrame(WeftaMessage::UsdUpdate, ByteWriter().U64(2).U16(0x41).Bytes), "dropped message 5");
}

// The fixture's counting callback is registered first and the throwing one second. Calls therefore
// still rises on every message while the throw is reported and contained.
TEST_F(ReceiveContainment, CallbacksThatThrow)
{
	bool bThrowStandard = true;
	const DelegateHandle Thrower = Client.AddObjectInfoReceiveCallback([&bThrowStandard](const SceneStatus&) {
		if (bThrowStandard)
		{
			throw std::runtime_error("callback gave up");
		}
		// A thrown int carries no message text, so the report falls back to "unknown exception".
		throw 7;
	});
	// The first callback still runs; the message ends at the one that throws.
	CaptureStderr();
	Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus())));
	EXPECT_THAT(GetCapturedStderr(), HasSubstr("callback gave up"));
	bThrowStandard = false;
	CaptureStderr();
	Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus())));
	EXPECT_THAT(GetCapturedStderr(), HasSubstr("unknown exception"));
	// Two messages were injected, and the counting callback ran before the throwing one each time.
	EXPECT_EQ(Calls, 2);

	// Once the thrower is removed, a message runs through to the end, and the count reaches 3.
	Client.RemoveObjectInfoReceiveCallback(Thrower);
	Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus())));
	EXPECT_EQ(Calls, 3);
}

TEST(ReceivePath, AnEmptyCallbackDropsTheMessage)
{
	FInjectingServer Server;
	// A null callback is accepted at registration. Dispatch must answer it with a dropped-message
	// report rather than calling it.
	Server.AddUpdateSceneStatusCallback(nullptr);
	CaptureStderr();
	Server.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, ""));
	EXPECT_THAT(GetCapturedStderr(), HasSubstr("dropped message 3"));
}

/** Temporary-file references, with a folder of the test's own. */
class ReceiveFileReference : public ReceiveContainment
{
protected:
	// Passing true as MakeFrame's third argument builds the file-reference form of ObjectData. Its
	// payload is the encoded wide path of the temporary file, not the object itself.
	static std::string FileFrame(const std::wstring& Path)
	{
		return MakeFrame(WeftaMessage::ObjectData, Encode(Path), true);
	}

	static std::string FileFrame(const fs::path& Path) { return FileFrame(PathToWide(Path)); }

	// The record a temporary file holds: the encoded type info followed by the encoded mesh.
	static std::string MeshRecord(const SurfaceMesh& Mesh)
	{
		return EncodeAll(ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData}, Mesh);
	}

	void SetUp() override
	{
		ReceiveContainment::SetUp();
		Client.AddSurfaceMeshReceiveCallback([this](const ObjectTypeInfo& Info, const SurfaceMesh& Mesh) {
			ReceivedInfo = Info;
			ReceivedMesh = Mesh;
			++MeshCalls;
		});
	}

	FTestTempFolder Folder;
	int MeshCalls = 0;
	ObjectTypeInfo ReceivedInfo;
	SurfaceMesh ReceivedMesh;
};

// The callback receives the type info read from the file, not anything from the frame. The file
// must be gone afterwards.
TEST_F(ReceiveFileReference, ReadsTheFileAndDeletesIt)
{
	const FilledValue<SurfaceMesh> Mesh;
	const fs::path File = Folder.WriteFile(TemporaryFileName, MeshRecord(Mesh.Value));
	Client.Inject(FileFrame(File));
	ASSERT_EQ(MeshCalls, 1);
	EXPECT_EQ(ReceivedInfo, (ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData}));
	EXPECT_TRUE(ReceivedMesh == Mesh.Value);
	EXPECT_FALSE(fs::exists(File));
}

// Folder names outside ASCII, one of them outside the basic plane, in a process whose locale is "C".
TEST_F(ReceiveFileReference, ReadsFilesInFoldersBeyondAscii)
{
	const FilledValue<SurfaceMesh> Mesh;
	int Expected = 0;
	// The second name holds U+1D11E, which lies outside the basic multilingual plane. It takes
	// four bytes in UTF-8, so any narrowing or locale-bound conversion of the path would fail
	// here.
	for (const char* Name : {"caf\u00e9", "notes \U0001D11E"})
	{
		fs::create_directory(Folder.Path() / Name);
		const fs::path File = Folder.WriteFile(std::string(Name) + "/" + TemporaryFileName, MeshRecord(Mesh.Value));
		CaptureStderr();
		Client.Inject(FileFrame(File));
		// No stderr output means the path converted and the file opened without a single report.
		EXPECT_EQ(GetCapturedStderr(), "") << Name;
		EXPECT_EQ(MeshCalls, ++Expected) << Name;
		EXPECT_TRUE(ReceivedMesh == Mesh.Value) << Name;
		EXPECT_FALSE(fs::exists(File)) << Name;
	}
}

// A missing file produces two reports: the stdout line and the stderr drop reason. No mesh
// callback runs.
TEST_F(ReceiveFileReference, AMissingFileIsReportedAndDropped)
{
	const std::string Frame = FileFrame(Folder.Path() / TemporaryFileName);
	CaptureStdout();
	ExpectDroppedThenRecovered(Frame, "cannot open the temporary file");
	EXPECT_EQ(GetCapturedStdout(), "Temporary File does not exist in path.\n");
	EXPECT_EQ(MeshCalls, 0);
}

// Three refusals: a file under another name, a symbolic link that has the right name, and a path
// that holds the right name only after a NUL. Each is reported once on stdout. All three files and
// the link stay in place.
TEST_F(ReceiveFileReference, RefusesFilesItMustNotDelete)
{
	const std::string Record = MeshRecord(SurfaceMesh());
	const fs::path OtherName = Folder.WriteFile("notes.txt", Record);
	const fs::path Target = Folder.WriteFile("target.dat", Record);
	const fs::path Link = Folder.Path() / TemporaryFileName;
	fs::create_symlink(Target, Link);

	// Every system call would stop at the NUL and take the path for notes.txt.
	const std::wstring BehindANul =
		PathToWide(OtherName) + std::wstring(1, L'\0') + L"/" + PathToWide(TemporaryFileName);

	CaptureStdout();
	ExpectDroppedThenRecovered(FileFrame(OtherName), "refused the temporary file");
	ExpectDroppedThenRecovered(FileFrame(Link), "symbolic link");
	// The NUL is written as \x00 in the report, so the text the system would see and the ignored
	// tail can both be read.
	ExpectDroppedThenRecovered(
		FileFrame(BehindANul), "notes.txt\\x00/temp_wefta_object.dat: it holds a control character");
	// Three identical lines, one for each refused frame.
	EXPECT_EQ(GetCapturedStdout(),
		"Temporary File does not exist in path.\nTemporary File does not exist in path.\n"
		"Temporary File does not exist in path.\n")
		<< "a refused file is not opened either";
	EXPECT_EQ(MeshCalls, 0);
	EXPECT_TRUE(fs::exists(OtherName));
	EXPECT_TRUE(fs::exists(Target));
	EXPECT_TRUE(fs::is_symlink(Link));
}

// The report is one line whatever the path holds.
TEST_F(ReceiveFileReference, ControlCharactersOfAPathAreEscapedInItsReport)
{
	// A newline, a carriage return and an escape sequence inside the path. Each must appear
	// escaped, so the report stays one line and cannot move the terminal.
	const std::wstring Path = PathToWide(Folder.Path()) + L"/one\ntwo\r\x1b[2J/" + PathToWide(TemporaryFileName);
	CaptureStdout();
	ExpectDroppedThenRecovered(FileFrame(Path), "one\\ntwo\\r\\x1b[2J/");
	EXPECT_EQ(GetCapturedStdout(), "Temporary File does not exist in path.\n");
}

// A file that has been read is spent whether or not it decoded, so it is deleted either way.
TEST_F(ReceiveFileReference, AFileThatDoesNotDecodeIsDroppedAndDeleted)
{
	// Half of a filled mesh record opens without error but cannot be decoded, which separates the
	// decode failure from the open failures above.
	const std::string Record = MeshRecord(FilledValue<SurfaceMesh>().Value);
	const fs::path File = Folder.WriteFile(TemporaryFileName, Record.substr(0, Record.size() / 2));
	ExpectDroppedThenRecovered(FileFrame(File), "the temporary file failed");
	EXPECT_EQ(MeshCalls, 0);
	EXPECT_FALSE(fs::exists(File));
}

TEST_F(ReceiveFileReference, AReferenceWhosePathDoesNotDecodeIsDropped)
{
	// The file-reference frame carries only one 8-byte value. That does not decode as a wide path,
	// so no file is touched.
	ExpectDroppedThenRecovered(
		MakeFrame(WeftaMessage::ObjectData, ByteWriter().U64(1000).Bytes, true), "path does not decode");
}
} // namespace
} // namespace ZevWeftaCoreTests
