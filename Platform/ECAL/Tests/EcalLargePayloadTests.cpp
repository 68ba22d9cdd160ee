// A sample of a gigabyte crosses from one process to another whole.

#include "ChildProcess.h"
#include "Support/TestEnvironment.h"
#include "Support/TestPayload.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

TEST(EcalLargePayloadTest, GigabyteSampleArrivesWhole)
{
	ZevEcalTest::FScopedRuntimeDirectory RuntimeDirectory;
	ASSERT_EQ(eCAL::Initialize(0, nullptr, "EcalLargePayloadTest"), 0);
	{
		const std::string Topic = ZevEcalTest::UniqueTopic("Large");
		ZevTestSupport::FChildProcess Peer(
			ZEV_ECAL_TEST_PEER, {"subscribe", Topic}, ZevTestSupport::EChildErrors::ToTestErrors);
		// The peer subscribes in a child process and prints "ready", then one "received" line for
		// each sample it takes in.
		ASSERT_EQ(Peer.ReadLine(15s), "ready");
		eCAL::CPublisher Publisher;
		eCAL::QOS::SWriterQOS Qos;
		// The history kind is set before Create.
		Qos.history_kind = eCAL::QOS::keep_all_history_qos;
		ASSERT_TRUE(Publisher.SetQOS(Qos));
		ASSERT_TRUE(Publisher.Create(Topic));
		ASSERT_TRUE(ZevEcalTest::WaitUntil(
			[&] {
			return Publisher.IsSubscribed();
			},
			15s));

		// The sample is 1 << 30 bytes built from seed 42. As the first sample sent, it must come
		// back with clock 1 and the same checksum, within 120 s.
		const std::vector<char> Payload = ZevEcalTest::MakePayload(size_t(1) << 30, 42);
		ASSERT_EQ(Publisher.Send(Payload.data(), Payload.size()), Payload.size());
		const std::string Expected = "received " + std::to_string(Payload.size()) + " 1 " +
			std::to_string(ZevEcalTest::Checksum(Payload.data(), Payload.size()));
		EXPECT_EQ(Peer.ReadLine(120s), Expected);
	}
	EXPECT_EQ(eCAL::Finalize(), 0);
}
} // namespace
