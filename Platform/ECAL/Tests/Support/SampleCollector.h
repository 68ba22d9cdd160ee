#pragma once

#include <ecal/ecal_callback.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ZevEcalTest
{
struct FReceivedSample
{
	std::string Topic;
	size_t Size = 0;
	uint64_t Checksum = 0;
	long long Id = 0;
	long long Time = 0;
	long long Clock = 0;
	std::thread::id Thread;
};

/** Records what a receive callback saw, for tests to wait on and inspect. */
class FSampleCollector
{
public:
	/** A callback that records into this collector. */
	eCAL::ReceiveCallbackT MakeCallback();

	/** Waits until at least Count samples arrived; false on time-out. */
	bool WaitForCount(size_t Count, std::chrono::milliseconds Timeout);

	std::vector<FReceivedSample> GetSamples();
	size_t GetCount();

private:
	std::mutex Mutex;
	std::condition_variable Arrived;
	std::vector<FReceivedSample> Samples;
};
} // namespace ZevEcalTest
