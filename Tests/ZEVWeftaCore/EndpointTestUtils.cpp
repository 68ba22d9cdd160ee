// Copyright ZEV. All Rights Reserved.

#include "EndpointTestUtils.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "WeftaMiddleware.h"

namespace ZevWeftaCoreTests
{
namespace
{
/** The middleware runs for the whole test program, as it does for the editor. */
class FMiddlewareEnvironment : public ::testing::Environment
{
public:
	// Any non-negative result counts as success. Finalize's result in TearDown is ignored.
	void SetUp() override { ASSERT_GE(ZevWeftaCore::Initialize(), 0); }
	void TearDown() override { ZevWeftaCore::Finalize(); }
};

// Registered during static initialisation, so googletest runs SetUp before any test and takes
// ownership of the environment.
[[maybe_unused]] ::testing::Environment* const MiddlewareEnvironment =
	::testing::AddGlobalTestEnvironment(new FMiddlewareEnvironment);
} // namespace

bool WaitFor(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	// The condition is checked before the deadline, so one already true returns true even with a
	// zero time-out. Polls are spaced one millisecond apart.
	while (!Condition())
	{
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

FWireTap::FWireTap(const std::string& Topic)
{
	EXPECT_TRUE(subscriber.Create(Topic));
	subscriber.AddReceiveCallback([this](const char*, const eCAL::SReceiveCallbackData* Data) {
		// Runs on the middleware's thread, so the bytes are copied into the locked inbox.
		Frames.Push({std::string(static_cast<const char*>(Data->buf), std::size_t(Data->size)), Data->time});
	});
}

FWireTap::~FWireTap()
{
	subscriber.Destroy();
}

std::vector<FWireTap::FFrame> FWireTap::WaitForFrames(std::size_t Count)
{
	EXPECT_TRUE(WaitFor([&] {
		return Frames.Num() >= Count;
	})) << "frames that arrived: "
		<< Frames.Num();
	// Returns what arrived even after a time-out, possibly fewer than Count frames. The failure is
	// recorded by the EXPECT above.
	return Frames.Get();
}

FRawPublisher::FRawPublisher(const std::string& Topic)
{
	eCAL::QOS::SWriterQOS KeepAll;
	// Keep-all history so no frame of a burst is dropped.
	KeepAll.history_kind = eCAL::QOS::keep_all_history_qos;
	publisher.SetQOS(KeepAll);
	EXPECT_TRUE(publisher.Create(Topic));
}

std::string UniqueTopic(const std::string& Purpose)
{
	static std::atomic<int> Counter{0};
	// The process id together with a process-wide atomic counter keeps topics apart across
	// parallel runs and across tests.
	return "ZevTest_" + Purpose + "_" + std::to_string(::getpid()) + "_" + std::to_string(Counter++);
}
} // namespace ZevWeftaCoreTests
