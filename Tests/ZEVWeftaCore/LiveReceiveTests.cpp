// Copyright ZEV. All Rights Reserved.

// Hostile and broken messages sent through the middleware, as any local process could send
// them: the receive thread survives every one and handles the next message. A failure that
// escaped onto that thread would end this test program.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "EndpointTestUtils.h"
#include "TestTempFolder.h"

namespace ZevWeftaCoreTests
{
namespace
{
namespace fs = std::filesystem;

TEST(LiveReceive, TheReceiveThreadSurvivesHostileMessages)
{
	const std::string Topic = UniqueTopic("Hostile");
	FTestTempFolder Folder;
	// Each path named by a reference frame below must survive: a plain file, a file whose name
	// only nearly matches, and a link named TemporaryFileName that points at the victim. The final
	// checks require all three to still be in place.
	const fs::path Victim = Folder.WriteFile("victim.txt", "keep me");
	const fs::path WrongName = Folder.WriteFile("temp_wefta_object.dat.bak", "keep me too");
	fs::create_directory(Folder.Path() / "link");
	const fs::path Link = Folder.Path() / "link" / TemporaryFileName;
	fs::create_symlink(Victim, Link);

	WeftaClient Client;
	ASSERT_TRUE(Client.Create(Topic));
	TInbox<int32_t> Statuses;
	// Only the first status with FrameCount -1 throws. Push runs before the throw, so -1 still
	// reaches Statuses.
	bool bThrowOnce = true;
	Client.AddObjectInfoReceiveCallback([&](const SceneStatus& Status) {
		Statuses.Push(Status.FrameCount);
		if (Status.FrameCount == -1 && bThrowOnce)
		{
			bThrowOnce = false;
			throw std::runtime_error("callback failed");
		}
	});

	FRawPublisher Raw(Topic + ExportSuffix);
	// Waits for the client to subscribe, so the frames sent below have a receiver.
	ASSERT_TRUE(WaitFor([&] {
		return Raw.IsSubscribed();
	}));
	auto SendRaw = [&Raw](const std::string& Frame) {
		return Raw.Send(Frame);
	};
	const ObjectTypeInfo Mesh{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	auto Reference = [](const fs::path& Path) {
		return MakeFrame(WeftaMessage::ObjectData, Encode(Path.wstring()), true);
	};

	SceneStatus Throwing;
	Throwing.FrameCount = -1;
	// Frames include one too short, one with a truncated status, and one with a count of 2^62.
	// Others are a callback that throws, references to paths the receiver must not touch, and a
	// reference whose payload is not a path.
	const std::string Hostile[] = {
		"short",
		MakeFrame(WeftaMessage::SceneStatusUpdate, "ab"),
		MakeFrame(WeftaMessage::ObjectData, Encode(Mesh) + ByteWriter().U64(uint64_t(1) << 62).Bytes),
		MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(Throwing)),
		Reference(Victim),
		Reference(WrongName),
		Reference(Link),
		Reference(Folder.Path() / "missing" / TemporaryFileName),
		MakeFrame(WeftaMessage::ObjectData, ByteWriter().U64(5).Bytes, true),
	};
	SceneStatus Next;
	Next.FrameCount = 42;
	int32_t Sent = 0;
	::testing::internal::CaptureStderr();
	for (const std::string& Frame : Hostile)
	{
		Sent += SendRaw(Frame) ? 1 : 0;
	}
	// The valid status 42 comes after every hostile frame. Its arrival shows the receive thread
	// still handles messages.
	Sent += SendRaw(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(Next))) ? 1 : 0;
	const bool bArrived = WaitFor([&] {
		return Statuses.Num() == 2;
	});
	const std::string Errors = ::testing::internal::GetCapturedStderr();

	ASSERT_EQ(Sent, std::size(Hostile) + 1);
	ASSERT_TRUE(bArrived) << Errors;
	EXPECT_EQ(Statuses.Get(), (std::vector<int32_t>{-1, 42}));
	// Pins the number of reported failures, so a hostile message that is reported twice, or not at
	// all, changes the count.
	EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 8) << Errors;
	EXPECT_TRUE(fs::exists(Victim));
	EXPECT_TRUE(fs::exists(WrongName));
	EXPECT_TRUE(fs::is_symlink(Link));
	// Statuses and bThrowOnce are captured by the callback and declared after Client, so they are
	// destroyed before it. The client is ended here while they still live.
	Client.Destroy();
}
} // namespace
} // namespace ZevWeftaCoreTests
