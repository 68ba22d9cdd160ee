// Large samples between processes through the publisher's memory file: delivery, reuse of the
// file, the wait for acknowledgements, and the files' removal.

#include "../Core/MemoryFile.h"
#include "ChildProcess.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ZevEcalTest::Checksum;
using ZevEcalTest::FScopedRuntimeDirectory;
using ZevEcalTest::MakePayload;
using ZevEcalTest::StopChildProcess;
using ZevEcalTest::WaitUntil;
using ZevTestSupport::EChildErrors;
using ZevTestSupport::FChildProcess;

// Bounds every wait on a child process or on the folder; a timely result returns well before it.
constexpr auto Patience = 15s;
constexpr size_t MiB = size_t(1) << 20;

// The line the peer prints for a sample. For example, an 8 MiB first sample gives "received
// 8388608 1 " followed by its checksum.
std::string ReceivedLine(const std::vector<char>& Payload, long long Clock)
{
	return "received " + std::to_string(Payload.size()) + " " + std::to_string(Clock) + " " +
		std::to_string(Checksum(Payload.data(), Payload.size()));
}

class EcalMemoryFileTest : public ::testing::Test
{
protected:
	// The acknowledgement time-out of this process's publishers; 0 keeps the default.
	virtual int GetAckTimeoutMilliseconds() const { return 0; }

	// SetUp runs after construction, so this virtual call reaches a subclass's override. Only a
	// positive time-out adds an override; 400 gives "publisher/memfile_ack_timeout:400".
	void SetUp() override
	{
		std::vector<std::string> Arguments{"EcalMemoryFileTest"};
		if (GetAckTimeoutMilliseconds() > 0)
		{
			Arguments.push_back("--ecal-set-config-key");
			Arguments.push_back("publisher/memfile_ack_timeout:" + std::to_string(GetAckTimeoutMilliseconds()));
		}
		ASSERT_EQ(eCAL::Initialize(Arguments, "EcalMemoryFileTest"), 0);
		Topic = ZevEcalTest::UniqueTopic("MemoryFile");
		std::string Error;
		// The folder the memory files live in under the rendezvous folder; failure fills Error and
		// stops the test.
		const std::optional<std::string> Folder =
			ZevEcal::OpenMemoryFileFolder(RuntimeDirectory.GetRendezvousFolder(), Error);
		ASSERT_TRUE(Folder) << Error;
		MemoryFolder = *Folder;
	}

	void TearDown() override
	{
		// Children are released before Finalize ends the middleware in this process.
		Peers.clear();
		EXPECT_EQ(eCAL::Finalize(), 0);
	}

	FChildProcess& StartPeer(const std::string& Mode)
	{
		// Each peer is held through unique_ptr, so the reference returned stays valid when the
		// vector grows.
		Peers.push_back(std::make_unique<FChildProcess>(
			ZEV_ECAL_TEST_PEER, std::vector<std::string>{Mode, Topic}, EChildErrors::ToTestErrors));
		FChildProcess& Peer = *Peers.back();
		EXPECT_TRUE(Peer.IsStarted());
		EXPECT_EQ(Peer.ReadLine(Patience), "ready");
		return Peer;
	}

	void CreateSubscribedPublisher(eCAL::CPublisher& Publisher)
	{
		ASSERT_TRUE(Publisher.Create(Topic));
		// Sends below need a subscriber in place; without one a publisher's Send can return 0.
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
	}

	// The memory files in the folder that belong to a process.
	std::vector<std::string> MemoryFilesOf(pid_t ProcessId) const
	{
		std::vector<std::string> Files;
		std::error_code Error;
		// The error_code overload makes a missing folder give an empty list rather than throw.
		// Names that do not parse as memory files are skipped.
		for (const auto& Entry : fs::directory_iterator(MemoryFolder, Error))
		{
			const std::string Name = Entry.path().filename().string();
			const std::optional<ZevEcal::FMemoryFileName> Parsed = ZevEcal::FMemoryFileName::Parse(Name);
			if (Parsed && Parsed->ProcessId() == ProcessId)
			{
				Files.push_back(Name);
			}
		}
		return Files;
	}

	FScopedRuntimeDirectory RuntimeDirectory;
	std::string Topic;
	std::string MemoryFolder;
	std::vector<std::unique_ptr<FChildProcess>> Peers;
};

TEST_F(EcalMemoryFileTest, LargeSamplesArriveWholeAndReuseTheFileUntilOneIsLarger)
{
	FChildProcess& Peer = StartPeer("subscribe");
	eCAL::CPublisher Publisher;
	CreateSubscribedPublisher(Publisher);

	// 8 MiB, then 3 MiB, then 12 MiB: the second fits in the first's file and must keep the same
	// single name. The third is larger and must leave one file with a new name.
	const std::vector<char> First = MakePayload(8 * MiB, 1);
	ASSERT_EQ(Publisher.Send(First.data(), First.size()), First.size());
	EXPECT_EQ(Peer.ReadLine(Patience), ReceivedLine(First, 1));
	const std::vector<std::string> FirstFiles = MemoryFilesOf(::getpid());
	ASSERT_EQ(FirstFiles.size(), 1u);

	// Smaller: the same file carries it.
	const std::vector<char> Second = MakePayload(3 * MiB, 2);
	ASSERT_EQ(Publisher.Send(Second.data(), Second.size()), Second.size());
	EXPECT_EQ(Peer.ReadLine(Patience), ReceivedLine(Second, 2));
	EXPECT_EQ(MemoryFilesOf(::getpid()), FirstFiles);

	// Larger: a new file takes the old one's place.
	const std::vector<char> Third = MakePayload(12 * MiB, 3);
	ASSERT_EQ(Publisher.Send(Third.data(), Third.size()), Third.size());
	EXPECT_EQ(Peer.ReadLine(Patience), ReceivedLine(Third, 3));
	const std::vector<std::string> ThirdFiles = MemoryFilesOf(::getpid());
	ASSERT_EQ(ThirdFiles.size(), 1u);
	EXPECT_NE(ThirdFiles, FirstFiles);

	// Destroy must leave no file of this process behind.
	ASSERT_TRUE(Publisher.Destroy());
	EXPECT_TRUE(MemoryFilesOf(::getpid()).empty());
}

TEST_F(EcalMemoryFileTest, KilledPublishersFileIsRemoved)
{
	eCAL::CSubscriber Subscriber;
	ASSERT_TRUE(Subscriber.Create(Topic));
	std::promise<size_t> Received;
	// The promise is set from the callback, so the test waits for the first arrival without
	// polling.
	ASSERT_TRUE(Subscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData* Data) {
		Received.set_value(static_cast<size_t>(Data->size));
	}));
	FChildProcess& Peer = StartPeer("publish");
	// The peer is told to wait up to 15000 ms for this subscriber, then to send 4 MiB with 7 as
	// its second argument.
	Peer.WriteLine("wait-subscribed 15000");
	ASSERT_EQ(Peer.ReadLine(Patience), "subscribed");
	Peer.WriteLine("send " + std::to_string(4 * MiB) + " 7");
	ASSERT_EQ(Peer.ReadLine(Patience), "sent " + std::to_string(4 * MiB));
	std::future<size_t> Arrival = Received.get_future();
	ASSERT_EQ(Arrival.wait_for(Patience), std::future_status::ready);
	EXPECT_EQ(Arrival.get(), 4 * MiB);
	const pid_t PeerId = Peer.GetProcessId();
	// One file of the peer's process, named by its process id, must exist before the kill.
	ASSERT_EQ(MemoryFilesOf(PeerId).size(), 1u);

	Peer.KillAndReap(SIGKILL);
	// The subscriber's scan finds the dead publisher and removes what it left.
	EXPECT_TRUE(WaitUntil(
		[&] {
		return MemoryFilesOf(PeerId).empty();
		},
		Patience));
}

class EcalShortAckTimeoutTest : public EcalMemoryFileTest
{
protected:
	// The same override reaches this process's publishers through SetUp.
	int GetAckTimeoutMilliseconds() const override { return 400; }
};

TEST_F(EcalShortAckTimeoutTest, SubscriberThatDoesNotAcknowledgeCostsTheTimeOut)
{
	FChildProcess& Peer = StartPeer("subscribe");
	eCAL::CPublisher Publisher;
	CreateSubscribedPublisher(Publisher);
	// The subscriber is stopped, not ended, so it can neither read nor acknowledge the sample.
	ASSERT_TRUE(StopChildProcess(Peer.GetProcessId(), Patience));

	const std::vector<char> Payload = MakePayload(2 * MiB, 5);
	const auto Start = std::chrono::steady_clock::now();
	EXPECT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
	const auto Waited = std::chrono::steady_clock::now() - Start;
	// It waited for the stopped subscriber, but for the configured time, not the default 5 s.
	EXPECT_GE(Waited, 400ms);
	EXPECT_LT(Waited, 5s);

	// Once going again, the subscriber reads the sample from the file that is still there.
	::kill(Peer.GetProcessId(), SIGCONT);
	EXPECT_EQ(Peer.ReadLine(Patience), ReceivedLine(Payload, 1));
}

class EcalLongAckTimeoutTest : public EcalMemoryFileTest
{
protected:
	// The time-out is far longer than Patience, so the send can only finish in time if the kill
	// ends the wait.
	int GetAckTimeoutMilliseconds() const override { return 120000; }
};

TEST_F(EcalLongAckTimeoutTest, KilledSubscriberIsNotWaitedFor)
{
	FChildProcess& Peer = StartPeer("subscribe");
	eCAL::CPublisher Publisher;
	CreateSubscribedPublisher(Publisher);
	ASSERT_TRUE(StopChildProcess(Peer.GetProcessId(), Patience));

	const std::vector<char> Payload = MakePayload(2 * MiB, 6);
	// The send runs on another thread because it blocks while the stopped subscriber does not
	// acknowledge.
	std::future<size_t> Sent = std::async(std::launch::async, [&] {
		return Publisher.Send(Payload.data(), Payload.size());
	});
	// The file exists once the send has begun; the subscriber dies while the send waits for it.
	ASSERT_TRUE(WaitUntil(
		[&] {
		// A file of this process shows that the send has begun and is waiting.
		return !MemoryFilesOf(::getpid()).empty();
		},
		Patience));
	Peer.KillAndReap(SIGKILL);
	ASSERT_EQ(Sent.wait_for(Patience), std::future_status::ready);
	EXPECT_EQ(Sent.get(), Payload.size());
}
} // namespace
