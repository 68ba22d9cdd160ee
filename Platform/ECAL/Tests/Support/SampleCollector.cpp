/*
 * Records each sample a receive callback sees into Samples under Mutex, then notifies Arrived so
 * WaitForCount can block until enough have come. The getters copy or count under the same lock.
 */
#include "SampleCollector.h"

#include "TestPayload.h"

namespace ZevEcalTest
{
eCAL::ReceiveCallbackT FSampleCollector::MakeCallback()
{
	// The callback holds this, so the collector must outlive every subscriber using the callback.
	return [this](const char* TopicName, const eCAL::SReceiveCallbackData* Data) {
		FReceivedSample Sample;
		Sample.Topic = TopicName;
		Sample.Size = static_cast<size_t>(Data->size);
		Sample.Checksum = Checksum(Data->buf, Sample.Size);
		Sample.Id = Data->id;
		Sample.Time = Data->time;
		Sample.Clock = Data->clock;
		Sample.Thread = std::this_thread::get_id();
		{
			std::lock_guard Lock(Mutex);
			Samples.push_back(std::move(Sample));
		}
		// The notification comes after the lock is released, so a woken waiter need not block
		// again on Mutex.
		Arrived.notify_all();
	};
}

bool FSampleCollector::WaitForCount(size_t Count, std::chrono::milliseconds Timeout)
{
	std::unique_lock Lock(Mutex);
	return Arrived.wait_for(Lock, Timeout, [&] {
		return Samples.size() >= Count;
	});
}

std::vector<FReceivedSample> FSampleCollector::GetSamples()
{
	std::lock_guard Lock(Mutex);
	return Samples;
}

size_t FSampleCollector::GetCount()
{
	std::lock_guard Lock(Mutex);
	return Samples.size();
}
} // namespace ZevEcalTest
