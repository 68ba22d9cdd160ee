#pragma once

#include <functional>

namespace eCAL
{
/** One received sample, valid only during the receive callback. */
struct SReceiveCallbackData
{
	void* buf = nullptr; // payload
	long size = 0;       // payload size in bytes
	long long id = 0;    // identifier of the sending publisher
	long long time = 0;  // send time stamp (microseconds)
	long long clock = 0; // the publisher's send counter
};

using ReceiveCallbackT = std::function<void(const char* topic_name_, const struct SReceiveCallbackData* data_)>;
} // namespace eCAL
