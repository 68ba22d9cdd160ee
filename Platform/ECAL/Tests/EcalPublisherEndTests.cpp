// A publisher process that ends while its samples are still on their way: finalised right after
// its last send, exiting without finalising, or killed. The subscriber's process must survive
// it, receive only whole samples (all of them when the publisher finalised) and go on receiving
// from the next publisher.

#include "ChildProcess.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using ZevTestSupport::EChildErrors;
using ZevTestSupport::FChildProcess;

constexpr auto Patience = 20s;

enum class EPublisherEnd
{
	Finalize,
	Exit,
	Kill,
};

struct FPublisherEndCase
{
	const char* Name;
	EPublisherEnd End;
	// A large sample in many chunks, then small ones, as a reply follows a large upload.
	size_t LargeSize;
	int SmallSamples;
	int Rounds;
};

void PrintTo(const FPublisherEndCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

struct FSentSample
{
	size_t Size;
	uint32_t Seed;
};

std::string ReceivedPrefix(const FSentSample& Sample, long long Clock)
{
	return "received " + std::to_string(Sample.Size) + " " + std::to_string(Clock) + " ";
}

std::string ReceivedLine(const FSentSample& Sample, long long Clock)
{
	const std::vector<char> Payload = ZevEcalTest::MakePayload(Sample.Size, Sample.Seed);
	return ReceivedPrefix(Sample, Clock) + std::to_string(ZevEcalTest::Checksum(Payload.data(), Payload.size()));
}

class EcalPublisherEndTest : public ::testing::TestWithParam<FPublisherEndCase>
{
protected:
	std::unique_ptr<FChildProcess> StartPeer(const std::string& Mode)
	{
		auto Peer = std::make_unique<FChildProcess>(
			ZEV_ECAL_TEST_PEER, std::vector<std::string>{Mode, Topic}, EChildErrors::ToTestErrors);
		EXPECT_TRUE(Peer->IsStarted());
		EXPECT_EQ(Peer->ReadLine(Patience), "ready");
		return Peer;
	}

	/** The subscriber's next line; when there is none, says whether its process ended and how. */
	std::string NextSubscriberLine(FChildProcess& Subscriber)
	{
		if (const std::optional<std::string> Line = Subscriber.ReadLine(Patience))
		{
			return *Line;
		}
		const std::optional<int> Status = Subscriber.WaitForExit(1s);
		return Status ? "(subscriber ended with status " + std::to_string(*Status) + ")"
					  : "(nothing within the time-out)";
	}

	ZevEcalTest::FScopedRuntimeDirectory RuntimeDirectory;
	const std::string Topic = ZevEcalTest::UniqueTopic("PublisherEnd");
};

TEST_P(EcalPublisherEndTest, SubscriberSurvivesAndReceivesWholeSamples)
{
	const FPublisherEndCase& Case = GetParam();
	std::unique_ptr<FChildProcess> Subscriber = StartPeer("subscribe");
	uint32_t NextSeed = 1;
	for (int Round = 0; Round < Case.Rounds; ++Round)
	{
		SCOPED_TRACE("round " + std::to_string(Round));
		std::vector<FSentSample> Sent = {{Case.LargeSize, NextSeed++}};
		for (int Index = 0; Index < Case.SmallSamples; ++Index)
		{
			Sent.push_back({size_t(100 + Index), NextSeed++});
		}

		std::unique_ptr<FChildProcess> Publisher = StartPeer("publish");
		Publisher->WriteLine("wait-subscribed 10000");
		ASSERT_EQ(Publisher->ReadLine(Patience), "subscribed");
		// Every command at once, so the end follows the last send without a pause.
		std::string Commands;
		for (const FSentSample& Sample : Sent)
		{
			Commands += "send " + std::to_string(Sample.Size) + " " + std::to_string(Sample.Seed) + "\n";
		}
		if (Case.End != EPublisherEnd::Kill)
		{
			Commands += Case.End == EPublisherEnd::Finalize ? "finalize" : "exit";
		}
		ASSERT_TRUE(Publisher->WriteLine(Commands));
		for (const FSentSample& Sample : Sent)
		{
			ASSERT_EQ(Publisher->ReadLine(Patience), "sent " + std::to_string(Sample.Size));
		}
		if (Case.End == EPublisherEnd::Kill)
		{
			Publisher->KillAndReap(SIGKILL);
		}
		else
		{
			if (Case.End == EPublisherEnd::Finalize)
			{
				EXPECT_EQ(Publisher->ReadLine(Patience), "finalized");
			}
			EXPECT_EQ(Publisher->WaitForExit(Patience), 0);
		}

		// The next publisher's sample marks the end of what the ended one delivered.
		const FSentSample Marker = {64, NextSeed++};
		std::unique_ptr<FChildProcess> Next = StartPeer("publish");
		Next->WriteLine("wait-subscribed 10000");
		ASSERT_EQ(Next->ReadLine(Patience), "subscribed");
		Next->WriteLine("send " + std::to_string(Marker.Size) + " " + std::to_string(Marker.Seed));
		ASSERT_EQ(Next->ReadLine(Patience), "sent " + std::to_string(Marker.Size));

		std::set<std::string> Whole;
		for (size_t Index = 0; Index < Sent.size(); ++Index)
		{
			Whole.insert(ReceivedLine(Sent[Index], static_cast<long long>(Index) + 1));
		}
		std::vector<std::string> Received;
		for (std::string Line = NextSubscriberLine(*Subscriber); Line.rfind(ReceivedPrefix(Marker, 1), 0) != 0;
			 Line = NextSubscriberLine(*Subscriber))
		{
			ASSERT_EQ(Whole.count(Line), 1u) << "not a whole sample of the ended publisher: " << Line;
			Received.push_back(Line);
		}
		if (Case.End == EPublisherEnd::Finalize)
		{
			// Finalize lets every accepted sample leave the process, and the subscriber takes them all.
			EXPECT_EQ(Received.size(), Sent.size());
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Ends, EcalPublisherEndTest,
	::testing::Values(FPublisherEndCase{"FinalizedAfterLargeSample", EPublisherEnd::Finalize, 48 << 20, 4, 5},
		FPublisherEndCase{"FinalizedAfterSmallSamples", EPublisherEnd::Finalize, 2 << 20, 6, 5},
		FPublisherEndCase{"ExitsAfterLargeSample", EPublisherEnd::Exit, 48 << 20, 4, 3},
		FPublisherEndCase{"KilledAfterLargeSample", EPublisherEnd::Kill, 48 << 20, 4, 3}),
	[](const ::testing::TestParamInfo<FPublisherEndCase>& Info) {
	return std::string(Info.param.Name);
});
} // namespace
