// Copyright ZEV. All Rights Reserved.

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <istream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "EncodingTestUtils.h"
#include "FrameTestUtils.h"
#include "WeftaClient.h"
#include "WeftaFrame.h"
#include "WeftaObject.h"
#include "WeftaServer.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCoreTests
{
/** The file a temporary-file reference frame names; empty for any other frame. */
inline std::filesystem::path ReferencedFile(const std::string& Frame)
{
	const std::optional<FrameHeader> Header = ParseFrameHeader(Frame.data(), Frame.size());
	if (!Header || !Header->bFileReference)
	{
		return {};
	}
	std::wstring Path;
	Decode(Frame.substr(FrameHeaderSize), Path);
	return WideToPath(Path).value_or(std::filesystem::path());
}

template <typename... Types>
std::string EncodeAll(const Types&... Values)
{
	return (std::string() + ... + Encode(Values));
}

/** An endpoint whose receive path the test feeds directly, on the test's thread. */
template <typename EndpointType>
class TInjectingEndpoint : public EndpointType
{
public:
	void Inject(const std::string& Frame) { this->receiveFrame(Frame.data(), Frame.size()); }
};

using FInjectingClient = TInjectingEndpoint<WeftaClient>;
using FInjectingServer = TInjectingEndpoint<WeftaServer>;

/** Values handed over from the middleware's thread to the test's. */
template <typename T>
class TInbox
{
public:
	void Push(T Value)
	{
		std::lock_guard<std::mutex> Lock(mutex);
		values.push_back(std::move(Value));
	}
	std::vector<T> Get() const
	{
		std::lock_guard<std::mutex> Lock(mutex);
		return values;
	}
	std::size_t Num() const
	{
		std::lock_guard<std::mutex> Lock(mutex);
		return values.size();
	}
	void Clear()
	{
		std::lock_guard<std::mutex> Lock(mutex);
		values.clear();
	}

private:
	mutable std::mutex mutex;
	std::vector<T> values;
};

/** The bare transport: records every accepted message with its whole payload. */
class FRecordingObject : public WeftaObject
{
public:
	struct FReceived
	{
		WeftaMessage Message;
		std::string Payload;
	};

	~FRecordingObject() override { WeftaObject::Destroy(); }

	bool Create(const std::string& TopicName) override { return WeftaObject::Create(TopicName, "_Out", "_In"); }
	void Inject(const std::string& Frame) { receiveFrame(Frame.data(), Frame.size()); }

	TInbox<FReceived> Received;

protected:
	void onDataReceive(const WeftaMessage& Message, std::istream& Payload) override
	{
		Received.Push(
			{Message, std::string(std::istreambuf_iterator<char>(Payload), std::istreambuf_iterator<char>())});
	}
};

/** Polls until Condition holds; false when it still does not after the time-out. */
bool WaitFor(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout = std::chrono::seconds(10));

/** A bare middleware subscriber that records every frame published on a topic. */
class FWireTap
{
public:
	struct FFrame
	{
		std::string Bytes;
		long long Time = 0;
	};

	explicit FWireTap(const std::string& Topic);
	~FWireTap();

	FWireTap(const FWireTap&) = delete;
	FWireTap& operator=(const FWireTap&) = delete;

	/** Waits for Count frames in all. */
	std::vector<FFrame> WaitForFrames(std::size_t Count);

	TInbox<FFrame> Frames;

private:
	eCAL::CSubscriber subscriber;
};

/** A bare middleware publisher for frames no endpoint would send. Keeps every frame of a burst. */
class FRawPublisher
{
public:
	explicit FRawPublisher(const std::string& Topic);

	bool IsSubscribed() const { return publisher.IsSubscribed(); }
	bool Send(const std::string& Frame) { return publisher.Send(Frame.data(), Frame.size()) == Frame.size(); }

private:
	eCAL::CPublisher publisher;
};

/** A topic no other test, run or process uses. */
std::string UniqueTopic(const std::string& Purpose);
} // namespace ZevWeftaCoreTests
