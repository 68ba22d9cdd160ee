// Peers that speak ZeroMQ directly instead of through the middleware: a subscriber that repeats
// itself, a publisher that sends what no publisher of ours sends, and a link in the rendezvous
// folder that leads to a socket elsewhere. None of them may mislead a publisher or subscriber.

#include "../Core/WireFormat.h"
#include "Support/SampleCollector.h"
#include "Support/TestEnvironment.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>
#include <zmq.hpp>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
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
} // namespace
