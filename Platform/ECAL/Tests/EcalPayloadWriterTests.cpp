// Sends through a payload writer: the publisher asks for the size, provides the memory and has the
// writer fill it, in chunks and through the memory file alike.

#include "Support/SampleCollector.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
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
using ZevEcalTest::WaitUntil;

constexpr auto Patience = 10s;

// Copies a borrowed vector into the buffer the publisher provides; WriteCalls counts each
// WriteFull so tests can check whether the publisher asked for the fill once or never.
class FCopyingWriter : public eCAL::CPayloadWriter
{
public:
	FCopyingWriter(const std::vector<char>& InPayload, bool bInFails)
		: Payload(InPayload)
		, bFails(bInFails)
	{
	}

	bool WriteFull(void* Buffer, size_t Size) override
	{
		++WriteCalls;
		// The writer refuses when told to fail, and also when the offered buffer differs in size
		// from what GetSize reported, so a publisher that passes the wrong size shows up as a
		// failed send.
		if (bFails || Size != Payload.size())
		{
			return false;
		}
		std::memcpy(Buffer, Payload.data(), Size);
		return true;
	}

	size_t GetSize() override { return Payload.size(); }

	int WriteCalls = 0;

private:
	// Held by reference: the vector must outlive the writer, as it does in each test here, where
	// the vector is declared first.
	const std::vector<char>& Payload;
	const bool bFails;
};

struct FWriterCase
{
	const char* Name;
	size_t Size;
};

void PrintTo(const FWriterCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class EcalPayloadWriterTest : public ::testing::TestWithParam<FWriterCase>
{
protected:
	void SetUp() override
	{
		// Sends made before the publisher sees the subscriber return 0, so SetUp only ends once
		// IsSubscribed turns true.
		ASSERT_EQ(eCAL::Initialize(0, nullptr, "EcalPayloadWriterTest"), 0);
		const std::string Topic = ZevEcalTest::UniqueTopic("Writer");
		ASSERT_TRUE(Subscriber.Create(Topic));
		ASSERT_TRUE(Subscriber.AddReceiveCallback(Collector.MakeCallback()));
		ASSERT_TRUE(Publisher.Create(Topic));
		ASSERT_TRUE(WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			Patience));
	}

	void TearDown() override
	{
		Publisher.Destroy();
		Subscriber.Destroy();
		EXPECT_EQ(eCAL::Finalize(), 0);
	}

	FScopedRuntimeDirectory RuntimeDirectory;
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	FSampleCollector Collector;
};

TEST_P(EcalPayloadWriterTest, WrittenPayloadArrivesAndAFailedWriteSendsNothing)
{
	const std::vector<char> Failed = MakePayload(GetParam().Size, 1);
	FCopyingWriter FailingWriter(Failed, true);
	// A refused write must make Send return 0 after exactly one WriteFull call.
	EXPECT_EQ(Publisher.Send(FailingWriter), 0u);
	EXPECT_EQ(FailingWriter.WriteCalls, 1);

	const std::vector<char> Payload = MakePayload(GetParam().Size, 2);
	FCopyingWriter Writer(Payload, false);
	// 1234 is the sample's time, and the receiver must see it unchanged in Samples[0].Time.
	ASSERT_EQ(Publisher.Send(Writer, 1234), Payload.size());
	EXPECT_EQ(Writer.WriteCalls, 1);
	ASSERT_TRUE(Collector.WaitForCount(1, Patience));
	const std::vector<ZevEcalTest::FReceivedSample> Samples = Collector.GetSamples();
	ASSERT_EQ(Samples.size(), 1u);
	EXPECT_EQ(Samples[0].Size, Payload.size());
	EXPECT_EQ(Samples[0].Checksum, Checksum(Payload.data(), Payload.size()));
	EXPECT_EQ(Samples[0].Time, 1234);
	// The failed write took no clock tick.
	EXPECT_EQ(Samples[0].Clock, 1);
}

// Sizes are 0, 1000, 1 << 20 = 1,048,576 and (3 << 20) + 5 = 3,145,733 bytes; the case name
// becomes the test name.
INSTANTIATE_TEST_SUITE_P(Sizes, EcalPayloadWriterTest,
	::testing::Values(FWriterCase{"Empty", 0}, FWriterCase{"Small", 1000}, FWriterCase{"FullChunk", 1 << 20},
		FWriterCase{"MemoryFile", (3 << 20) + 5}),
	[](const ::testing::TestParamInfo<FWriterCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(EcalPayloadWriterWithoutPublisherTest, UncreatedPublisherNeitherSizesNorWrites)
{
	const std::vector<char> Payload = MakePayload(100, 3);
	FCopyingWriter Writer(Payload, false);
	eCAL::CPublisher Publisher;
	// Only WriteFull calls are counted, so the check covers writing; sizing is not observed.
	EXPECT_EQ(Publisher.Send(Writer), 0u);
	EXPECT_EQ(Writer.WriteCalls, 0);
}
} // namespace
