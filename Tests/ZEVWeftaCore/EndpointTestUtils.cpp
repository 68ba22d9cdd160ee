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
	void SetUp() override { ASSERT_GE(ZevWeftaCore::Initialize(), 0); }
	void TearDown() override { ZevWeftaCore::Finalize(); }
};

[[maybe_unused]] ::testing::Environment* const MiddlewareEnvironment = ::testing::AddGlobalTestEnvironment(new FMiddlewareEnvironment);
} // namespace

bool WaitFor(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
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

std::string UniqueTopic(const std::string& Purpose)
{
	static std::atomic<int> Counter{0};
	return "ZevTest_" + Purpose + "_" + std::to_string(::getpid()) + "_" + std::to_string(Counter++);
}
} // namespace ZevWeftaCoreTests
