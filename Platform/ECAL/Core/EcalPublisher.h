#pragma once

#include "../Shared/EcalCoreTable.h"
#include "MemoryFile.h"
#include "Rendezvous.h"
#include "WireFormat.h"

#include <zmq.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ZevEcal
{
class FSendBuffers;

/**
 * A publisher: an XPUB socket bound to its endpoint file in the rendezvous folder, to which the
 * subscribers of the topic connect. It knows its subscribers by the presence tokens the socket
 * reports (see MakeSubscriberPresence): a token appears when a connection subscribes to it and
 * goes when no connection holds it any more (including one whose process died), so a sample sent
 * while a token is held reaches that subscriber.
 *
 * A sample larger than MemoryFileThreshold is written once into the publisher's memory file and
 * announced; Send then waits, up to the acknowledgement time-out, until every subscriber connected
 * at the announcement has acknowledged it or left, so that the next sample may reuse the file.
 * All calls are serialised by the publisher's own lock.
 */
class FEcalPublisher
{
public:
	FEcalPublisher(std::string TopicName, const FZevEcalQos& Qos, const std::string& Folder,
		const FEndpointName& Endpoint, int DefaultShmMode, std::string MemoryFolder, int AckTimeoutMilliseconds);
	~FEcalPublisher();

	FEcalPublisher(const FEcalPublisher&) = delete;
	FEcalPublisher& operator=(const FEcalPublisher&) = delete;

	bool Open(zmq::context_t& Context, std::string& OutError);
	void Close();

	const std::string& GetTopicName() const { return TopicName; }

	bool SetLayerMode(int Layer, int Mode);
	size_t Send(const void* Buffer, size_t Length, long long Time);

	/** Writes a sample of Size bytes into memory: Write fills it, or returns false to send nothing. */
	using FWriteFunction = bool (*)(void* Writer, void* Destination, size_t Size);
	size_t Send(size_t Size, FWriteFunction Write, void* Writer, long long Time);
	bool IsSubscribed();

	/** Takes in pending subscription notices unless a call holds the publisher. */
	void Poll();

private:
	bool SendInChunks(const FChunkHeader& Header, FWriteFunction Write, void* Writer);
	bool SendThroughMemoryFile(const FChunkHeader& Header, char* Memory, FWriteFunction Write, void* Writer);
	void AwaitAcknowledgements(int64_t SampleClock);
	void DrainSubscriptionNotices();
	void TakeNotice(const zmq::message_t& Notice);
	void DrainConnectionEvents();
	bool IsShmEnabled() const;

	std::mutex Mutex;
	const std::string TopicName;
	const std::string TopicPrefix;
	const size_t ChunkHeaderSize;
	const FZevEcalQos Qos;
	const std::string EndpointPath;
	const uint64_t PublisherId;
	const int DefaultShmMode;
	std::optional<zmq::socket_t> Socket;
	// Reports the connections the socket accepts, to give each a larger kernel send buffer.
	std::optional<zmq::socket_t> Monitor;
	std::shared_ptr<FSendBuffers> Buffers;
	// The presence tokens of the subscribers connected now, one per subscriber.
	std::set<std::string> SubscriberTokens;
	int64_t Clock = 0;
	const int AckTimeoutMilliseconds;
	FPublisherMemoryFile MemoryFile;
	// The subscribers that have not yet acknowledged the sample in the memory file.
	std::set<std::string> PendingAcknowledgements;
	int64_t PendingClock = 0;
	// Send modes of the layers udp_mc, shm, tcp and inproc; only shared memory carries data here.
	int LayerModes[4];
};
} // namespace ZevEcal
