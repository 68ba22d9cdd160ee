// Publishers and subscribers in separate processes: start order, several subscribers, a
// subscriber that is killed, and the endpoint a killed publisher leaves behind.

#include "ChildProcess.h"
#include "Support/SampleCollector.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using ZevEcalTest::Checksum;
using ZevEcalTest::FSampleCollector;
using ZevEcalTest::FScopedRuntimeDirectory;
using ZevEcalTest::MakePayload;
using ZevEcalTest::StopChildProcess;
using ZevEcalTest::WaitUntil;
using ZevTestSupport::EChildErrors;
using ZevTestSupport::FChildProcess;

constexpr auto Patience = 15s;

std::string ReceivedLine(const std::vector<char>& Payload, long long Clock)
{
	return "received " + std::to_string(Payload.size()) + " " + std::to_string(Clock) + " " +
		std::to_string(Checksum(Payload.data(), Payload.size()));
}

class EcalProcessTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(eCAL::Initialize(0, nullptr, "EcalProcessTest"), 0);
		Topic = ZevEcalTest::UniqueTopic("Process");
	}

	void TearDown() override
	{
		// Children end first, so nothing waits on them.
		Peers.clear();
		EXPECT_EQ(eCAL::Finalize(), 0);
	}

	FChildProcess& StartPeer(const std::string& Mode)
	{
		Peers.push_back(std::make_unique<FChildProcess>(
			ZEV_ECAL_TEST_PEER, std::vector<std::string>{Mode, Topic}, EChildErrors::ToTestErrors));
		FChildProcess& Peer = *Peers.back();
		EXPECT_TRUE(Peer.IsStarted());
		EXPECT_EQ(Peer.ReadLine(Patience), "ready");
		return Peer;
	}

	FScopedRuntimeDirectory RuntimeDirectory;
	std::string Topic;
	std::vector<std::unique_ptr<FChildProcess>> Peers;
};

struct FStartOrderCase
{
	const char* Name;
	bool bPeerPublishes;
	bool bSubscriberFirst;
};

// The case's name stands for it in test names.
void PrintTo(const FStartOrderCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class EcalStartOrderTest : public EcalProcessTest, public ::testing::WithParamInterface<FStartOrderCase>
{
};

TEST_P(EcalStartOrderTest, SampleCrossesProcesses)
{
	const FStartOrderCase& Case = GetParam();
	const std::vector<char> Payload = MakePayload(3000, 5);
	if (Case.bPeerPublishes)
	{
		eCAL::CSubscriber Subscriber;
		FSampleCollector Collector;
		const auto CreateSubscriber = [&] {
			ASSERT_TRUE(Subscriber.Create(Topic));
			ASSERT_TRUE(Subscriber.AddReceiveCallback(Collector.MakeCallback()));
		};
		if (Case.bSubscriberFirst)
		{
			CreateSubscriber();
		}
		FChildProcess& Peer = StartPeer("publish");
		if (!Case.bSubscriberFirst)
		{
			CreateSubscriber();
		}
		Peer.WriteLine("wait-subscribed 10000");
		ASSERT_EQ(Peer.ReadLine(Patience), "subscribed");
		Peer.WriteLine("send 3000 5");
		ASSERT_EQ(Peer.ReadLine(Patience), "sent 3000");
		ASSERT_TRUE(Collector.WaitForCount(1, Patience));
		EXPECT_EQ(Collector.GetSamples()[0].Checksum, Checksum(Payload.data(), Payload.size()));
	}
	else
	{
		eCAL::CPublisher Publisher;
		if (!Case.bSubscriberFirst)
		{
			ASSERT_TRUE(Publisher.Create(Topic));
		}
		FChildProcess& Peer = StartPeer("subscribe");
		if (Case.bSubscriberFirst)
		{
			ASSERT_TRUE(Publisher.Create(Topic));
		}
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
		ASSERT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
		EXPECT_EQ(Peer.ReadLine(Patience), ReceivedLine(Payload, 1));
	}
}

INSTANTIATE_TEST_SUITE_P(Orders, EcalStartOrderTest,
	::testing::Values(FStartOrderCase{"PeerSubscribesAfterPublisher", false, false},
		FStartOrderCase{"PeerSubscribesBeforePublisher", false, true},
		FStartOrderCase{"PeerPublishesBeforeSubscriber", true, false},
		FStartOrderCase{"PeerPublishesAfterSubscriber", true, true}),
	[](const ::testing::TestParamInfo<FStartOrderCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(EcalProcessTest, TwoSubscriberProcessesBothReceive)
{
	FChildProcess& First = StartPeer("subscribe");
	FChildProcess& Second = StartPeer("subscribe");
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));

	// Probe until each has received something; from then on both are connected.
	bool bFirstConnected = false;
	bool bSecondConnected = false;
	ASSERT_TRUE(WaitUntil(
		[&] {
		Publisher.Send("probe", 5);
		bFirstConnected = bFirstConnected || First.ReadLine(5ms).has_value();
		bSecondConnected = bSecondConnected || Second.ReadLine(5ms).has_value();
		return bFirstConnected && bSecondConnected;
		},
		Patience));

	const std::vector<char> Payload = MakePayload(1 << 21, 9);
	ASSERT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
	const std::string Prefix = "received " + std::to_string(Payload.size()) + " ";
	for (FChildProcess* Peer : {&First, &Second})
	{
		const std::optional<std::string> Line = Peer->WaitForLineContaining(Prefix, Patience);
		ASSERT_TRUE(Line.has_value());
		EXPECT_EQ(Line->substr(Line->rfind(' ') + 1), std::to_string(Checksum(Payload.data(), Payload.size())));
	}
}

TEST_F(EcalProcessTest, PeerOfAnotherLoginEnvironmentIsFound)
{
	// The same user, started from a session with its own runtime folder.
	const std::optional<std::string> PreviousRuntime =
		std::getenv("XDG_RUNTIME_DIR") ? std::optional<std::string>(std::getenv("XDG_RUNTIME_DIR")) : std::nullopt;
	::setenv("XDG_RUNTIME_DIR", RuntimeDirectory.GetPath().c_str(), 1);
	FChildProcess& Peer = StartPeer("subscribe");
	if (PreviousRuntime)
	{
		::setenv("XDG_RUNTIME_DIR", PreviousRuntime->c_str(), 1);
	}
	else
	{
		::unsetenv("XDG_RUNTIME_DIR");
	}

	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	const std::vector<char> Payload = MakePayload(4096, 3);
	ASSERT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
	EXPECT_EQ(Peer.WaitForLineContaining("received ", Patience), ReceivedLine(Payload, 1));
}

TEST_F(EcalProcessTest, IsSubscribedFollowsSubscriberProcessesThatAreKilled)
{
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));
	FChildProcess& First = StartPeer("subscribe");
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	FChildProcess& Second = StartPeer("subscribe");
	// The second counts once a probe reaches it.
	ASSERT_TRUE(WaitUntil(
		[&] {
		Publisher.Send("probe", 5);
		return Second.ReadLine(5ms).has_value();
		},
		Patience));

	First.KillAndReap(SIGKILL);
	// One subscriber is left: through the time in which a departure is noticed, it stays true.
	EXPECT_FALSE(WaitUntil(
		[&] {
		return !Publisher.IsSubscribed();
		},
		1500ms));

	Second.KillAndReap(SIGKILL);
	// The departure of the last subscriber shows within about a second.
	EXPECT_TRUE(WaitUntil(
		[&] {
		return !Publisher.IsSubscribed();
		},
		1500ms));
}

TEST_F(EcalProcessTest, EndpointOfKilledPublisherIsRemoved)
{
	FChildProcess& Peer = StartPeer("publish");
	const std::string Suffix = "-" + std::to_string(Peer.GetProcessId()) + "-1.pub";
	std::string EndpointPath;
	for (const auto& Entry : std::filesystem::directory_iterator(RuntimeDirectory.GetRendezvousFolder()))
	{
		const std::string Name = Entry.path().filename().string();
		if (Name.size() > Suffix.size() && Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
		{
			EndpointPath = Entry.path().string();
		}
	}
	ASSERT_FALSE(EndpointPath.empty());

	Peer.KillAndReap(SIGKILL);
	ASSERT_TRUE(std::filesystem::exists(EndpointPath));
	// A subscriber of the topic looks at its endpoints when created and lets the dead one go.
	eCAL::CSubscriber Subscriber;
	ASSERT_TRUE(Subscriber.Create(Topic));
	EXPECT_FALSE(std::filesystem::exists(EndpointPath));
}
struct FHistoryCase
{
	const char* Name;
	eCAL::QOS::eQOSPolicy_HistoryKind Kind;
	bool bEverySampleSent;
};

// The case's name stands for it in test names.
void PrintTo(const FHistoryCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class EcalHistoryTest : public EcalProcessTest, public ::testing::WithParamInterface<FHistoryCase>
{
};

// Samples that travel in chunks queue for a subscriber that does not read; the history bounds that
// queue. (Larger samples go through the memory file, which holds one sample and queues nothing.)
TEST_P(EcalHistoryTest, SamplesQueuedForAStoppedSubscriberFollowTheHistory)
{
	FChildProcess& Peer = StartPeer("subscribe");
	eCAL::CPublisher Publisher;
	eCAL::QOS::SWriterQOS Qos;
	Qos.history_kind = GetParam().Kind;
	Qos.history_kind_depth = 2;
	ASSERT_TRUE(Publisher.SetQOS(Qos));
	ASSERT_TRUE(Publisher.Create(Topic));
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));

	// A stopped subscriber takes in no more than its connection's buffers: far less than these
	// samples together.
	ASSERT_TRUE(StopChildProcess(Peer.GetProcessId(), Patience));
	const std::vector<char> Payload = MakePayload(1 << 20, 4);
	constexpr int Samples = 48;
	int Sent = 0;
	for (int Index = 0; Index < Samples; ++Index)
	{
		if (Publisher.Send(Payload.data(), Payload.size()) == Payload.size())
		{
			++Sent;
		}
	}
	if (GetParam().bEverySampleSent)
	{
		EXPECT_EQ(Sent, Samples);
	}
	else
	{
		EXPECT_GE(Sent, 2);
		EXPECT_LT(Sent, Samples);
	}

	::kill(Peer.GetProcessId(), SIGCONT);
	for (int Clock = 1; Clock <= Sent; ++Clock)
	{
		EXPECT_EQ(Peer.ReadLine(Patience), ReceivedLine(Payload, Clock));
	}
	// Once the queue has drained, samples go out again.
	EXPECT_TRUE(WaitUntil(
		[&] {
		return Publisher.Send("x", 1) == 1;
		},
		Patience));
}

INSTANTIATE_TEST_SUITE_P(Histories, EcalHistoryTest,
	::testing::Values(FHistoryCase{"KeepLast", eCAL::QOS::keep_last_history_qos, false},
		FHistoryCase{"KeepAll", eCAL::QOS::keep_all_history_qos, true}),
	[](const ::testing::TestParamInfo<FHistoryCase>& Info) {
	return std::string(Info.param.Name);
});
} // namespace
