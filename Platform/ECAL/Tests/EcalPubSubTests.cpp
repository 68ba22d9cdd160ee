// Publishers and subscribers within one process: delivery, what a sample carries, the
// receive thread, layer modes and the endpoints' life cycle.

#include "Support/SampleCollector.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using ZevEcalTest::Checksum;
using ZevEcalTest::FSampleCollector;
using ZevEcalTest::FScopedRuntimeDirectory;
using ZevEcalTest::MakePayload;
using ZevEcalTest::WaitUntil;

// Upper bound for each wait in this file.
constexpr auto Patience = 10s;
// 1,048,576 bytes; the size cases step just around it.
constexpr size_t MiB = size_t(1) << 20;

class EcalPubSubTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(eCAL::Initialize(0, nullptr, "EcalPubSubTest"), 0);
		Topic = ZevEcalTest::UniqueTopic("PubSub");
	}

	// Locals of a test body are destroyed before TearDown runs, so every endpoint is gone when
	// Finalize is checked.
	void TearDown() override { EXPECT_EQ(eCAL::Finalize(), 0); }

	// Creates the subscriber with a collecting callback and a publisher that sees it.
	void Connect(eCAL::CPublisher& Publisher, eCAL::CSubscriber& Subscriber, FSampleCollector& Collector)
	{
		ASSERT_TRUE(Subscriber.Create(Topic));
		ASSERT_TRUE(Subscriber.AddReceiveCallback(Collector.MakeCallback()));
		ASSERT_TRUE(Publisher.Create(Topic));
		// Send returns 0 while no subscriber is seen, as NothingIsSentWithoutSubscriber checks, so
		// callers may send only after this wait.
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
	}

	// As a fixture member it is built before SetUp's Initialize and destroyed after TearDown's
	// Finalize.
	FScopedRuntimeDirectory RuntimeDirectory;
	std::string Topic;
};

TEST_F(EcalPubSubTest, SampleCarriesPayloadTimeAndClockOnTheMiddlewaresThread)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	Connect(Publisher, Subscriber, Collector);

	const std::vector<char> First = MakePayload(100, 1);
	const std::vector<char> Second = MakePayload(200, 2);
	// Before and After are microseconds since the epoch and bracket the first Send, which gives no
	// time of its own; the sample's Time must fall between them.
	const long long Before =
		std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
			.count();
	ASSERT_EQ(Publisher.Send(First.data(), First.size()), First.size());
	const long long After =
		std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
			.count();
	// 123456 is an explicit time, which must arrive unchanged.
	ASSERT_EQ(Publisher.Send(Second.data(), Second.size(), 123456), Second.size());
	ASSERT_TRUE(Collector.WaitForCount(2, Patience));

	const std::vector<ZevEcalTest::FReceivedSample> Samples = Collector.GetSamples();
	EXPECT_EQ(Samples[0].Topic, Topic);
	EXPECT_EQ(Samples[0].Size, First.size());
	EXPECT_EQ(Samples[0].Checksum, Checksum(First.data(), First.size()));
	EXPECT_GE(Samples[0].Time, Before);
	EXPECT_LE(Samples[0].Time, After);
	EXPECT_EQ(Samples[1].Checksum, Checksum(Second.data(), Second.size()));
	EXPECT_EQ(Samples[1].Time, 123456);
	// Clock counts the publisher's sends, so the second sample's Clock is one more than the
	// first's; both carry the same publisher Id.
	EXPECT_EQ(Samples[1].Clock, Samples[0].Clock + 1);
	EXPECT_EQ(Samples[0].Id, Samples[1].Id);
	for (const ZevEcalTest::FReceivedSample& Sample : Samples)
	{
		// Callbacks run on a thread other than the one that sent.
		EXPECT_NE(Sample.Thread, std::this_thread::get_id());
	}
}

TEST_F(EcalPubSubTest, SendOnceSubscribedAlwaysArrives)
{
	// The subscription must be in place when IsSubscribed turns true; repeat to catch a race.
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));
	// The publisher lives through all 20 rounds while each round gets a new subscriber, so every
	// true from IsSubscribed comes from a fresh connection.
	for (int Round = 0; Round < 20; ++Round)
	{
		FSampleCollector Collector;
		eCAL::CSubscriber Subscriber;
		ASSERT_TRUE(Subscriber.Create(Topic));
		ASSERT_TRUE(Subscriber.AddReceiveCallback(Collector.MakeCallback()));
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience))
			<< "round " << Round;
		ASSERT_EQ(Publisher.Send("ping", 4), 4u);
		ASSERT_TRUE(Collector.WaitForCount(1, Patience)) << "round " << Round;
		ASSERT_TRUE(Subscriber.Destroy());
		// Waiting for false after Destroy ensures the next round's true is caused by the new
		// subscriber, not left over from this one.
		ASSERT_TRUE(WaitUntil(
			[&] {
			return !Publisher.IsSubscribed();
			},
			Patience))
			<< "round " << Round;
	}
}

TEST_F(EcalPubSubTest, NothingIsSentWithoutSubscriber)
{
	eCAL::CPublisher Publisher;
	ASSERT_TRUE(Publisher.Create(Topic));
	EXPECT_FALSE(Publisher.IsSubscribed());
	EXPECT_EQ(Publisher.Send("data", 4), 0u);

	// A subscriber of another topic does not count.
	eCAL::CSubscriber Other;
	ASSERT_TRUE(Other.Create(Topic + "_other"));
	eCAL::CPublisher OtherPublisher;
	ASSERT_TRUE(OtherPublisher.Create(Topic + "_other"));
	// Once OtherPublisher sees Other, that subscriber has been registered, so the false that
	// follows shows it is not counted for Publisher's topic.
	ASSERT_TRUE(WaitUntil(
		[&] {
		return OtherPublisher.IsSubscribed();
		},
		Patience));
	EXPECT_FALSE(Publisher.IsSubscribed());
}

// The parameter is the payload size in bytes.
class EcalPayloadSizeTest : public EcalPubSubTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(EcalPayloadSizeTest, PayloadArrivesWhole)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	Connect(Publisher, Subscriber, Collector);

	const std::vector<char> Payload = MakePayload(GetParam(), 7);
	ASSERT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
	ASSERT_TRUE(Collector.WaitForCount(1, Patience));
	const ZevEcalTest::FReceivedSample Sample = Collector.GetSamples()[0];
	EXPECT_EQ(Sample.Size, Payload.size());
	EXPECT_EQ(Sample.Checksum, Checksum(Payload.data(), Payload.size()));
}

// Around the size at which samples are cut into pieces, and several pieces.
INSTANTIATE_TEST_SUITE_P(Sizes, EcalPayloadSizeTest, ::testing::Values(0, 1, MiB - 1, MiB, MiB + 1, 3 * MiB + MiB / 2));

TEST_F(EcalPubSubTest, LargeSamplesOfTwoPublishersDoNotMix)
{
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	ASSERT_TRUE(Subscriber.Create(Topic));
	ASSERT_TRUE(Subscriber.AddReceiveCallback(Collector.MakeCallback()));
	// Two publishers on one topic; each waits until it sees the subscriber before any sending
	// starts.
	eCAL::CPublisher Publishers[2];
	for (eCAL::CPublisher& Publisher : Publishers)
	{
		ASSERT_TRUE(Publisher.Create(Topic));
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
	}

	// Both send multi-piece samples at once, so their pieces interleave on the way.
	constexpr int SamplesPerPublisher = 4;
	// 5 MiB + 3 is 5,242,883 bytes and 3 MiB + 5 is 3,145,733 bytes; the differing sizes let each
	// received sample be matched to its publisher.
	const std::vector<char> Payloads[2] = {MakePayload(5 * MiB + 3, 11), MakePayload(3 * MiB + 5, 12)};
	std::vector<std::thread> Senders;
	for (int Index = 0; Index < 2; ++Index)
	{
		Senders.emplace_back([&, Index] {
			for (int Count = 0; Count < SamplesPerPublisher; ++Count)
			{
				EXPECT_EQ(
					Publishers[Index].Send(Payloads[Index].data(), Payloads[Index].size()), Payloads[Index].size());
			}
		});
	}
	for (std::thread& Sender : Senders)
	{
		Sender.join();
	}
	// 2 publishers times 4 samples makes 8 samples to wait for.
	ASSERT_TRUE(Collector.WaitForCount(2 * SamplesPerPublisher, Patience));
	for (const ZevEcalTest::FReceivedSample& Sample : Collector.GetSamples())
	{
		// The size picks the expected payload; a sample assembled from mixed pieces fails the size
		// or the checksum check.
		const bool bFirst = Sample.Size == Payloads[0].size();
		const std::vector<char>& Expected = Payloads[bFirst ? 0 : 1];
		EXPECT_EQ(Sample.Size, Expected.size());
		EXPECT_EQ(Sample.Checksum, Checksum(Expected.data(), Expected.size()));
	}
}

TEST_F(EcalPubSubTest, TwoSubscribersInOneProcessBothReceive)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscribers[2];
	FSampleCollector Collectors[2];
	for (int Index = 0; Index < 2; ++Index)
	{
		ASSERT_TRUE(Subscribers[Index].Create(Topic));
		ASSERT_TRUE(Subscribers[Index].AddReceiveCallback(Collectors[Index].MakeCallback()));
	}
	ASSERT_TRUE(Publisher.Create(Topic));
	// Probe until both are connected; then one sample must reach both.
	ASSERT_TRUE(WaitUntil(
		[&] {
		Publisher.Send("probe", 5);
		// Probes are collected like any other sample, so both counts include them.
		return Collectors[0].GetCount() > 0 && Collectors[1].GetCount() > 0;
		},
		Patience));
	// The counts serve only the failure message.
	const size_t Counts[2] = {Collectors[0].GetCount(), Collectors[1].GetCount()};
	const std::vector<char> Payload = MakePayload(2 * MiB, 3);
	ASSERT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
	for (int Index = 0; Index < 2; ++Index)
	{
		ASSERT_TRUE(WaitUntil(
			[&] {
			// The 2 MiB payload is the only sample of its size among the 5-byte probes, so the
			// first match decides.
			for (const ZevEcalTest::FReceivedSample& Sample : Collectors[Index].GetSamples())
			{
				if (Sample.Size == Payload.size())
				{
					return Sample.Checksum == Checksum(Payload.data(), Payload.size());
				}
			}
			return false;
			},
			Patience))
			<< "subscriber " << Index << " had " << Counts[Index] << " probes";
	}
}

// Calls are applied to the publisher in order after Connect; bSends says whether the following
// 6-byte Send is expected to return 6 or 0.
struct FLayerCase
{
	const char* Name;
	std::vector<std::pair<eCAL::TLayer::eTransportLayer, eCAL::TLayer::eSendMode>> Calls;
	bool bSends;
};

// The case's name stands for it in test names.
void PrintTo(const FLayerCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class EcalLayerModeTest : public EcalPubSubTest, public ::testing::WithParamInterface<FLayerCase>
{
};

TEST_P(EcalLayerModeTest, OnlyTheSharedMemoryLayerCarriesSamples)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	Connect(Publisher, Subscriber, Collector);
	for (const auto& [Layer, Mode] : GetParam().Calls)
	{
		// Later calls for a layer come after earlier ones, so in SharedMemoryBackToDefault the
		// smode_none call follows the smode_off.
		ASSERT_TRUE(Publisher.SetLayerMode(Layer, Mode));
	}
	const size_t Sent = Publisher.Send("sample", 6);
	EXPECT_EQ(Sent, GetParam().bSends ? 6u : 0u);

	// A marker sent with the layer on arrives after anything sent before it.
	ASSERT_TRUE(Publisher.SetLayerMode(eCAL::TLayer::tlayer_shm, eCAL::TLayer::smode_on));
	ASSERT_EQ(Publisher.Send("marker!", 7), 7u);
	ASSERT_TRUE(WaitUntil(
		[&] {
		const auto Samples = Collector.GetSamples();
		// The marker is the only 7-byte sample, so its arrival ends the wait.
		return !Samples.empty() && Samples.back().Size == 7;
		},
		Patience));
	// The count is 2 when "sample" went out before the marker and 1 when only the marker did.
	EXPECT_EQ(Collector.GetCount(), GetParam().bSends ? 2u : 1u);
}

using eCAL::TLayer::smode_auto;
using eCAL::TLayer::smode_none;
using eCAL::TLayer::smode_off;
using eCAL::TLayer::smode_on;
using eCAL::TLayer::tlayer_all;
using eCAL::TLayer::tlayer_shm;
using eCAL::TLayer::tlayer_tcp;
using eCAL::TLayer::tlayer_udp_mc;

// Each case turns shared memory off or on through different calls; OtherLayersCannotCarry expects
// that turning on UDP multicast and TCP sends nothing while shared memory is off.
INSTANTIATE_TEST_SUITE_P(Modes, EcalLayerModeTest,
	::testing::Values(FLayerCase{"Default", {}, true},
		FLayerCase{"AllOffThenSharedMemoryOn", {{tlayer_all, smode_off}, {tlayer_shm, smode_on}}, true},
		FLayerCase{"AllOff", {{tlayer_all, smode_off}}, false},
		FLayerCase{"SharedMemoryOff", {{tlayer_shm, smode_off}}, false},
		FLayerCase{"SharedMemoryAuto", {{tlayer_all, smode_off}, {tlayer_shm, smode_auto}}, true},
		FLayerCase{"SharedMemoryBackToDefault", {{tlayer_shm, smode_off}, {tlayer_shm, smode_none}}, true},
		FLayerCase{"OtherLayersCannotCarry",
			{{tlayer_shm, smode_off}, {tlayer_udp_mc, smode_on}, {tlayer_tcp, smode_on}}, false}),
	[](const ::testing::TestParamInfo<FLayerCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(EcalPubSubTest, PublisherRefusesCallsThatDoNotFitItsState)
{
	eCAL::CPublisher Publisher;
	// Before Create, Destroy and SetLayerMode are refused, IsSubscribed is false and an empty
	// topic is refused, while SetQOS is accepted.
	EXPECT_FALSE(Publisher.Destroy());
	EXPECT_FALSE(Publisher.SetLayerMode(tlayer_shm, smode_on));
	EXPECT_FALSE(Publisher.IsSubscribed());
	EXPECT_FALSE(Publisher.Create(""));
	EXPECT_TRUE(Publisher.SetQOS({}));

	ASSERT_TRUE(Publisher.Create(Topic));
	// Once created, a second Create and SetQOS are refused, as are SetLayerMode with tlayer_none
	// and values cast from 3 and 7.
	EXPECT_FALSE(Publisher.Create(Topic));
	EXPECT_FALSE(Publisher.SetQOS({}));
	EXPECT_FALSE(Publisher.SetLayerMode(eCAL::TLayer::tlayer_none, smode_on));
	EXPECT_FALSE(Publisher.SetLayerMode(static_cast<eCAL::TLayer::eTransportLayer>(3), smode_on));
	EXPECT_FALSE(Publisher.SetLayerMode(tlayer_shm, static_cast<eCAL::TLayer::eSendMode>(7)));

	// Destroy succeeds once, and after it the same object may be created again.
	EXPECT_TRUE(Publisher.Destroy());
	EXPECT_FALSE(Publisher.IsCreated());
	EXPECT_FALSE(Publisher.Destroy());
	EXPECT_TRUE(Publisher.Create(Topic));
}

TEST_F(EcalPubSubTest, MovedPublisherKeepsItsConnection)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	Connect(Publisher, Subscriber, Collector);

	eCAL::CPublisher Moved(std::move(Publisher));
	// Move construction leaves the source uncreated, and the new object keeps the connection it
	// had.
	EXPECT_FALSE(Publisher.IsCreated());
	EXPECT_TRUE(Moved.IsCreated());
	EXPECT_EQ(Moved.Send("x", 1), 1u);
	eCAL::CSubscriber MovedSubscriber;
	// The subscriber is moved by assignment; its callback still feeds Collector, which must end up
	// with both samples.
	MovedSubscriber = std::move(Subscriber);
	EXPECT_TRUE(MovedSubscriber.IsCreated());
	EXPECT_EQ(Moved.Send("y", 1), 1u);
	EXPECT_TRUE(Collector.WaitForCount(2, Patience));
}

TEST_F(EcalPubSubTest, RemovedCallbackIsNeverCalledAgain)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Removed;
	Connect(Publisher, Subscriber, Removed);
	ASSERT_EQ(Publisher.Send("before", 6), 6u);
	ASSERT_TRUE(Removed.WaitForCount(1, Patience));

	// With the callback removed, "after" has no receiver; a new callback is attached before the
	// marker.
	ASSERT_TRUE(Subscriber.RemReceiveCallback());
	ASSERT_EQ(Publisher.Send("after", 5), 5u);
	FSampleCollector Added;
	ASSERT_TRUE(Subscriber.AddReceiveCallback(Added.MakeCallback()));
	ASSERT_EQ(Publisher.Send("marker", 6), 6u);
	// Samples of one publisher keep their order: once the marker is in, "after" was handled too.
	ASSERT_TRUE(WaitUntil(
		[&] {
		const auto Samples = Added.GetSamples();
		// Added can see only "after" (5 bytes) and "marker" (6 bytes), so a 6-byte last sample
		// means the marker arrived.
		return !Samples.empty() && Samples.back().Size == 6;
		},
		Patience));
	// The removed collector keeps only the "before" sample.
	EXPECT_EQ(Removed.GetCount(), 1u);
}

TEST_F(EcalPubSubTest, CallbackMayRemoveItselfAndAddAnother)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
	std::atomic<int> FirstCallbackCalls = 0;
	ASSERT_TRUE(Subscriber.Create(Topic));
	// The first callback swaps itself for the collector's from the receive thread, so it must run
	// once and the collector first sees "two!".
	ASSERT_TRUE(Subscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData*) {
		++FirstCallbackCalls;
		// From inside the callback: neither call may wait for the callback to end.
		Subscriber.RemReceiveCallback();
		Subscriber.AddReceiveCallback(Collector.MakeCallback());
	}));
	ASSERT_TRUE(Publisher.Create(Topic));
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	ASSERT_EQ(Publisher.Send("one", 3), 3u);
	// The 4-byte "two!" is told apart from the 3-byte "one" by size.
	ASSERT_EQ(Publisher.Send("two!", 4), 4u);
	ASSERT_TRUE(Collector.WaitForCount(1, Patience));
	EXPECT_EQ(FirstCallbackCalls.load(), 1);
	EXPECT_EQ(Collector.GetSamples()[0].Size, 4u);
}

TEST_F(EcalPubSubTest, DestroyWaitsForTheRunningCallback)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	std::promise<void> Entered;
	std::promise<void> Release;
	std::shared_future<void> Released = Release.get_future().share();
	std::atomic<bool> bLeft = false;
	ASSERT_TRUE(Subscriber.Create(Topic));
	// The callback signals it has entered, then blocks for up to Patience until Release is set.
	ASSERT_TRUE(Subscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData*) {
		Entered.set_value();
		Released.wait_for(Patience);
		bLeft = true;
	}));
	ASSERT_TRUE(Publisher.Create(Topic));
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	ASSERT_EQ(Publisher.Send("x", 1), 1u);
	ASSERT_EQ(Entered.get_future().wait_for(Patience), std::future_status::ready);

	// Destroy runs on another thread so the test can watch it block.
	std::future<bool> Destroyed = std::async(std::launch::async, [&] {
		return Subscriber.Destroy();
	});
	// Still pending after 100 ms shows Destroy waits for the running callback.
	EXPECT_EQ(Destroyed.wait_for(100ms), std::future_status::timeout);
	Release.set_value();
	ASSERT_EQ(Destroyed.wait_for(Patience), std::future_status::ready);
	EXPECT_TRUE(Destroyed.get());
	// bLeft being true shows the callback had finished before Destroy returned.
	EXPECT_TRUE(bLeft);
}

TEST_F(EcalPubSubTest, ThrowingCallbackDoesNotStopTheSubscriber)
{
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	std::atomic<int> Calls = 0;
	ASSERT_TRUE(Subscriber.Create(Topic));
	ASSERT_TRUE(Subscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData*) {
		// Only the first call throws; the second must still be delivered.
		if (++Calls == 1)
		{
			throw std::runtime_error("decoding failed");
		}
	}));
	ASSERT_TRUE(Publisher.Create(Topic));
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	// Stderr is captured to check that the exception's message is reported.
	testing::internal::CaptureStderr();
	ASSERT_EQ(Publisher.Send("a", 1), 1u);
	ASSERT_EQ(Publisher.Send("b", 1), 1u);
	// The result is kept rather than asserted at once, so the capture is always ended before any
	// check can return early.
	const bool bBothHandled = WaitUntil(
		[&] {
		return Calls.load() == 2;
		},
		Patience);
	const std::string Errors = testing::internal::GetCapturedStderr();
	EXPECT_TRUE(bBothHandled);
	EXPECT_NE(Errors.find("decoding failed"), std::string::npos) << Errors;
}

TEST(EcalConfiguredLayerTest, SharedMemoryLayerCanBeOffByDefault)
{
	FScopedRuntimeDirectory RuntimeDirectory;
	// The config key turns the publisher's shared memory layer off by default; 3 is the number of
	// arguments.
	const char* Arguments[] = {"eCAL", "--ecal-set-config-key", "publisher/use_shm:0"};
	ASSERT_EQ(eCAL::Initialize(3, const_cast<char**>(Arguments)), 0);
	{
		const std::string Topic = ZevEcalTest::UniqueTopic("ConfiguredLayer");
		// The endpoints live in an inner block, so they are destroyed before Finalize.
		eCAL::CSubscriber Subscriber;
		eCAL::CPublisher Publisher;
		ASSERT_TRUE(Subscriber.Create(Topic));
		ASSERT_TRUE(Publisher.Create(Topic));
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
		// With the layer off by default, nothing is sent even with a subscriber seen, until this
		// publisher turns shared memory on.
		EXPECT_EQ(Publisher.Send("x", 1), 0u);
		ASSERT_TRUE(Publisher.SetLayerMode(eCAL::TLayer::tlayer_shm, eCAL::TLayer::smode_on));
		EXPECT_EQ(Publisher.Send("x", 1), 1u);
	}
	EXPECT_EQ(eCAL::Finalize(), 0);
}
} // namespace

TEST(EcalTeardownTest, FinalizeLetsARunningCallbackCallIn)
{
	FScopedRuntimeDirectory RuntimeDirectory;
	ASSERT_EQ(eCAL::Initialize(), 0);
	const std::string Topic = ZevEcalTest::UniqueTopic("Teardown");
	eCAL::CSubscriber Subscriber;
	eCAL::CPublisher Publisher;
	std::promise<void> Entered;
	// It starts true, so the check fails if the callback never reaches its Create.
	std::atomic<bool> bCreatedDuringTeardown = true;
	ASSERT_TRUE(Subscriber.Create(Topic));
	ASSERT_TRUE(Subscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData*) {
		Entered.set_value();
		// Stays in the callback until the teardown has begun, then calls into the middleware.
		WaitUntil(
			[] {
			return !eCAL::IsInitialized();
			},
			Patience);
		eCAL::CPublisher Late;
		// Create called while the middleware is finalizing is expected to return false.
		bCreatedDuringTeardown = Late.Create(Topic + "_late");
	}));
	ASSERT_TRUE(Publisher.Create(Topic));
	ASSERT_TRUE(WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		Patience));
	ASSERT_EQ(Publisher.Send("x", 1), 1u);
	ASSERT_EQ(Entered.get_future().wait_for(Patience), std::future_status::ready);

	// Finalize runs on another thread, so a hang shows up as a time-out rather than a stuck test.
	std::future<int> Finalized = std::async(std::launch::async, [] {
		return eCAL::Finalize();
	});
	ASSERT_EQ(Finalized.wait_for(Patience), std::future_status::ready);
	EXPECT_EQ(Finalized.get(), 0);
	EXPECT_FALSE(bCreatedDuringTeardown);
	// Finalize leaves the subscriber no longer created.
	EXPECT_FALSE(Subscriber.IsCreated());
}
