// Peers that speak ZeroMQ directly instead of through the middleware: a subscriber that repeats
// itself, a publisher that sends what no publisher of ours sends (among it memory files that are
// not what they claim), and a link in the rendezvous folder that leads to a socket elsewhere. None of them may mislead a publisher or subscriber.

#include "../Core/MemoryFile.h"
#include "../Core/WireFormat.h"
#include "Support/SampleCollector.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>
#include <zmq.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ZevEcal::FChunkHeader;
using ZevEcalTest::FSampleCollector;
using ZevEcalTest::FScopedRuntimeDirectory;
using ZevEcalTest::WaitUntil;

constexpr auto Patience = 10s;

class EcalHostilePeerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(eCAL::Initialize(0, nullptr, "EcalHostilePeerTest"), 0);
		Topic = ZevEcalTest::UniqueTopic("Hostile");
		TopicPrefix = ZevEcal::MakeTopicPrefix(Topic);
	}

	void TearDown() override
	{
		Context.shutdown();
		EXPECT_EQ(eCAL::Finalize(), 0);
	}

	// The endpoint file of the only publisher in the folder.
	std::string FindEndpoint() const
	{
		for (const auto& Entry : fs::directory_iterator(RuntimeDirectory.GetRendezvousFolder()))
		{
			if (Entry.path().extension() == ".pub")
			{
				return Entry.path().string();
			}
		}
		return {};
	}

	// An endpoint's name for this topic, in this process, with a serial no publisher uses.
	std::string ForeignEndpointName(uint32_t Serial) const
	{
		const std::string Existing = fs::path(FindEndpoint()).filename().string();
		return Existing.substr(0, Existing.find('-')) + "-" + std::to_string(::getpid()) + "-" +
			std::to_string(Serial) + ".pub";
	}

	static uint64_t PublisherIdOf(uint32_t Serial) { return (static_cast<uint64_t>(::getpid()) << 32) | Serial; }

	// A chunk as publishers send it: prefix, header, bytes.
	zmq::message_t MakeChunk(const FChunkHeader& Header, size_t Size) const
	{
		const size_t HeaderSize = ZevEcal::GetChunkHeaderSize(TopicPrefix);
		zmq::message_t Chunk(HeaderSize + Size);
		ZevEcal::EncodeChunkHeader(TopicPrefix, Header, Chunk.data());
		std::memset(Chunk.data<char>() + HeaderSize, 'x', Size);
		return Chunk;
	}

	FScopedRuntimeDirectory RuntimeDirectory;
	std::string Topic;
	std::string TopicPrefix;
	zmq::context_t Context;
};

TEST_F(EcalHostilePeerTest, SubscriberThatRepeatsItselfCountsOnceAndLeavesForGood)
{
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));
	const std::string Endpoint = FindEndpoint();
	ASSERT_FALSE(Endpoint.empty());

	zmq::socket_t Peer(Context, zmq::socket_type::xsub);
	Peer.set(zmq::sockopt::linger, 0);
	Peer.connect("ipc://" + Endpoint);
	// The topic alone and the topic with one token, each a hundred times.
	const std::string Token(ZevEcal::SubscriberTokenSize, 'T');
	for (const std::string& Subscription : {TopicPrefix, TopicPrefix + Token})
	{
		const std::string Notice = std::string(1, '\1') + Subscription;
		for (int Repeat = 0; Repeat < 100; ++Repeat)
		{
			Peer.send(zmq::buffer(Notice), zmq::send_flags::none);
		}
	}
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));

	Peer.close();
	EXPECT_TRUE(WaitUntil(
		[&] {
		return !Publisher.IsSubscribed();
		},
		Patience));
	EXPECT_EQ(Publisher.Send("lost", 4), 0u);
}

// A publisher of its own making, bound in the rendezvous folder beside a real publisher of the
// topic, with a subscriber connected to both.
class EcalForeignPublisherTest : public EcalHostilePeerTest
{
protected:
	static constexpr uint32_t Serial = 4000;

	void SetUp() override
	{
		EcalHostilePeerTest::SetUp();
		ASSERT_TRUE(Publisher.Create(Topic));
		Peer.emplace(Context, zmq::socket_type::xpub);
		Peer->set(zmq::sockopt::linger, 0);
		Peer->set(zmq::sockopt::rcvtimeo, static_cast<int>(Patience / 1ms));
		Peer->bind("ipc://" + RuntimeDirectory.GetRendezvousFolder() + "/" + ForeignEndpointName(Serial));
		ASSERT_TRUE(Subscriber.Create(Topic));
		ASSERT_TRUE(Subscriber.AddReceiveCallback(Collector.MakeCallback()));
		// The subscriber's presence: it is connected to the peer.
		ASSERT_EQ(ReceiveNotice(), 1);
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
	}

	void TearDown() override
	{
		Peer.reset();
		EcalHostilePeerTest::TearDown();
	}

	// 1 for a subscription, 0 for an unsubscription, -1 when none came.
	int ReceiveNotice()
	{
		zmq::message_t Notice;
		while (Peer->recv(Notice))
		{
			if (Notice.size() == 1 + TopicPrefix.size() + ZevEcal::SubscriberTokenSize)
			{
				return Notice.data<char>()[0];
			}
		}
		return -1;
	}

	void SendChunk(uint64_t PublisherId, int64_t Clock, size_t Size)
	{
		FChunkHeader Header;
		Header.PublisherId = PublisherId;
		Header.Clock = Clock;
		Header.TotalSize = Size;
		zmq::message_t Chunk = MakeChunk(Header, Size);
		Peer->send(Chunk, zmq::send_flags::none);
	}

	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	std::optional<zmq::socket_t> Peer;
};

TEST_F(EcalForeignPublisherTest, MessageLargerThanAChunkEndsItsLink)
{
	SendChunk(PublisherIdOf(Serial), 1, ZevEcal::ChunkSize + 1);
	// The subscriber hangs up on the peer without taking the message in.
	EXPECT_EQ(ReceiveNotice(), 0);

	ASSERT_EQ(Publisher.Send("real", 4), 4u);
	ASSERT_TRUE(Collector.WaitForCount(1, Patience));
	const std::vector<ZevEcalTest::FReceivedSample> Samples = Collector.GetSamples();
	ASSERT_EQ(Samples.size(), 1u);
	EXPECT_EQ(Samples[0].Size, 4u);
}

TEST_F(EcalForeignPublisherTest, ChunkOfAnotherPublishersIdIsDropped)
{
	SendChunk(PublisherIdOf(Serial + 1), 1, 64);
	SendChunk(PublisherIdOf(Serial), 2, 16);
	// Both came over the same connection, in this order.
	ASSERT_TRUE(Collector.WaitForCount(1, Patience));
	const std::vector<ZevEcalTest::FReceivedSample> Samples = Collector.GetSamples();
	ASSERT_EQ(Samples.size(), 1u);
	EXPECT_EQ(Samples[0].Size, 16u);
	EXPECT_EQ(Samples[0].Clock, 2);
}

TEST_F(EcalHostilePeerTest, LinkWithAnEndpointsNameIsNotFollowed)
{
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));
	// Any socket on the machine, reached through a link that carries an endpoint's name.
	const std::string Elsewhere = RuntimeDirectory.GetPath() + "/elsewhere.sock";
	zmq::socket_t Target(Context, zmq::socket_type::xpub);
	Target.set(zmq::sockopt::linger, 0);
	Target.bind("ipc://" + Elsewhere);
	const std::string Link = RuntimeDirectory.GetRendezvousFolder() + "/" + ForeignEndpointName(4000);
	ASSERT_EQ(::symlink(Elsewhere.c_str(), Link.c_str()), 0);

	eCAL::CSubscriber Subscriber;
	ASSERT_TRUE(Subscriber.Create(Topic));
	// The subscriber saw the link and the real endpoint at once; it reached the real one.
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	zmq::message_t Notice;
	Target.set(zmq::sockopt::rcvtimeo, 1000);
	EXPECT_FALSE(Target.recv(Notice).has_value());
}

// What a foreign publisher places under the name it announces.
enum class EPlanted
{
	PublishersOwnFile,
	Link,
	Fifo,
	ShortFile,
	NothingNamedOutsideTheFolder,
	AnotherPublishersFile,
};

struct FAnnouncementCase
{
	const char* Name;
	EPlanted Planted;
	bool bDelivered;
};

void PrintTo(const FAnnouncementCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class EcalMemoryFileAnnouncementTest : public EcalForeignPublisherTest,
									   public ::testing::WithParamInterface<FAnnouncementCase>
{
protected:
	static constexpr size_t AnnouncedSize = 2 << 20;

	void SetUp() override
	{
		EcalForeignPublisherTest::SetUp();
		std::string Error;
		const std::optional<std::string> Folder =
			ZevEcal::OpenMemoryFileFolder(RuntimeDirectory.GetRendezvousFolder(), Error);
		ASSERT_TRUE(Folder) << Error;
		MemoryFolder = *Folder;
	}

	void TearDown() override
	{
		for (const std::string& Path : Planted)
		{
			::unlink(Path.c_str());
		}
		EcalForeignPublisherTest::TearDown();
	}

	std::string PlantFile(uint64_t PublisherId, size_t Size)
	{
		const std::string Path = MemoryFolder + "/" + ZevEcal::FMemoryFileName{PublisherId, 42}.FileName();
		std::ofstream(Path, std::ios::binary) << std::string(Size, 'm');
		::chmod(Path.c_str(), 0600);
		Planted.push_back(Path);
		return Path;
	}

	// Plants what the case names and returns the name to announce.
	std::string Plant(EPlanted What)
	{
		const uint64_t Own = PublisherIdOf(Serial);
		const std::string OwnName = ZevEcal::FMemoryFileName{Own, 42}.FileName();
		const std::string OwnPath = MemoryFolder + "/" + OwnName;
		switch (What)
		{
			case EPlanted::PublishersOwnFile:
				PlantFile(Own, AnnouncedSize);
				return OwnName;
			case EPlanted::Link:
			{
				// A link to a file that would pass every other check.
				const std::string Target = RuntimeDirectory.GetPath() + "/target.shm";
				std::ofstream(Target, std::ios::binary) << std::string(AnnouncedSize, 'm');
				EXPECT_EQ(::symlink(Target.c_str(), OwnPath.c_str()), 0);
				Planted.push_back(OwnPath);
				return OwnName;
			}
			case EPlanted::Fifo:
				EXPECT_EQ(::mkfifo(OwnPath.c_str(), 0600), 0);
				Planted.push_back(OwnPath);
				return OwnName;
			case EPlanted::ShortFile:
				PlantFile(Own, AnnouncedSize / 2);
				return OwnName;
			case EPlanted::NothingNamedOutsideTheFolder:
			{
				const std::string Outside = RuntimeDirectory.GetPath() + "/" + OwnName;
				std::ofstream(Outside, std::ios::binary) << std::string(AnnouncedSize, 'm');
				return "../" + fs::relative(Outside, MemoryFolder).string();
			}
			case EPlanted::AnotherPublishersFile:
				PlantFile(PublisherIdOf(Serial + 1), AnnouncedSize);
				return ZevEcal::FMemoryFileName{PublisherIdOf(Serial + 1), 42}.FileName();
		}
		return {};
	}

	void Announce(const std::string& FileName, int64_t Clock)
	{
		FChunkHeader Header;
		Header.PublisherId = PublisherIdOf(Serial);
		Header.Clock = Clock;
		Header.TotalSize = AnnouncedSize;
		Header.Kind = ZevEcal::ChunkKindMemoryFile;
		const size_t HeaderSize = ZevEcal::GetChunkHeaderSize(TopicPrefix);
		zmq::message_t Message(HeaderSize + FileName.size());
		ZevEcal::EncodeChunkHeader(TopicPrefix, Header, Message.data());
		std::memcpy(Message.data<char>() + HeaderSize, FileName.data(), FileName.size());
		Peer->send(Message, zmq::send_flags::none);
	}

	std::string MemoryFolder;
	std::vector<std::string> Planted;
};

TEST_P(EcalMemoryFileAnnouncementTest, OnlyThePublishersOwnRegularFileIsRead)
{
	const std::string Name = Plant(GetParam().Planted);
	::testing::internal::CaptureStderr();
	Announce(Name, 1);
	// A plain sample behind it on the same connection: once it is in, the announcement was handled.
	SendChunk(PublisherIdOf(Serial), 2, 16);
	ASSERT_TRUE(Collector.WaitForCount(GetParam().bDelivered ? 2 : 1, Patience));
	const std::string Errors = ::testing::internal::GetCapturedStderr();

	const std::vector<ZevEcalTest::FReceivedSample> Samples = Collector.GetSamples();
	ASSERT_EQ(Samples.size(), GetParam().bDelivered ? 2u : 1u);
	EXPECT_EQ(Samples.back().Clock, 2);
	if (GetParam().bDelivered)
	{
		EXPECT_EQ(Samples.front().Size, AnnouncedSize);
		EXPECT_EQ(
			Samples.front().Checksum, ZevEcalTest::Checksum(std::string(AnnouncedSize, 'm').data(), AnnouncedSize));
		EXPECT_EQ(Errors, "");
	}
	else
	{
		EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 1) << Errors;
		EXPECT_NE(Errors.find("drops a sample"), std::string::npos) << Errors;
	}
}

INSTANTIATE_TEST_SUITE_P(Planted, EcalMemoryFileAnnouncementTest,
	::testing::Values(FAnnouncementCase{"PublishersOwnFile", EPlanted::PublishersOwnFile, true},
		FAnnouncementCase{"Link", EPlanted::Link, false}, FAnnouncementCase{"Fifo", EPlanted::Fifo, false},
		FAnnouncementCase{"ShortFile", EPlanted::ShortFile, false},
		FAnnouncementCase{"NameOutsideTheFolder", EPlanted::NothingNamedOutsideTheFolder, false},
		FAnnouncementCase{"AnotherPublishersFile", EPlanted::AnotherPublishersFile, false}),
	[](const ::testing::TestParamInfo<FAnnouncementCase>& Info) {
	return std::string(Info.param.Name);
});
} // namespace
