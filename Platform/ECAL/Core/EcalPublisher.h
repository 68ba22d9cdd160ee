#pragma once

#include "../Shared/EcalCoreTable.h"
#include "Rendezvous.h"

#include <zmq.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace ZevEcal
{
class FSendBuffers;

/**
 * A publisher: an XPUB socket bound to its endpoint file in the rendezvous folder, to which the
 * subscribers of the topic connect. It knows its subscribers by the presence tokens the socket
 * reports (see MakeSubscriberPresence): a token appears when a connection subscribes to it and
 * goes when no connection holds it any more (including one whose process died), so a sample sent
 * while a token is held reaches that subscriber.
 * All calls are serialised by the publisher's own lock.
 */
class FEcalPublisher
{
public:
	FEcalPublisher(std::string TopicName, const FZevEcalQos& Qos, const std::string& Folder,
		const FEndpointName& Endpoint, int DefaultShmMode);
	~FEcalPublisher();

	FEcalPublisher(const FEcalPublisher&) = delete;
	FEcalPublisher& operator=(const FEcalPublisher&) = delete;

	bool Open(zmq::context_t& Context, std::string& OutError);
	void Close();

	const std::string& GetTopicName() const { return TopicName; }

	bool SetLayerMode(int Layer, int Mode);
	size_t Send(const void* Buffer, size_t Length, long long Time);
	bool IsSubscribed();

	/** Takes in pending subscription notices unless a call holds the publisher. */
	void Poll();

private:
	void DrainSubscriptionNotices();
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
	// Send modes of the layers udp_mc, shm, tcp and inproc; only shared memory carries data here.
	int LayerModes[4];
};
} // namespace ZevEcal
