#pragma once

#include "../Shared/EcalCoreTable.h"
#include "PayloadAssembler.h"
#include "Rendezvous.h"

#include <sys/types.h>

#include <zmq.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace ZevEcal
{
/**
 * A subscriber: an XSUB socket (it subscribes, and acknowledges samples in memory files) owned by its own thread, which connects to every publisher endpoint
 * of the topic in the rendezvous folder (watching the folder for new ones, letting go of removed
 * ones and of those whose process died), joins chunked samples and runs the receive callback.
 *
 * A publisher that has ended (its endpoint removed, or its process dead) may still have samples
 * on the way: closing sockets linger until their queues are out. Disconnecting would discard
 * what ZeroMQ has queued for the connection, so an ended publisher is let go only once its link
 * is down and everything it delivered has been read.
 */
class FEcalSubscriber : public std::enable_shared_from_this<FEcalSubscriber>
{
public:
	FEcalSubscriber(std::string TopicName, std::string Folder, std::string MemoryFolder);
	~FEcalSubscriber();

	FEcalSubscriber(const FEcalSubscriber&) = delete;
	FEcalSubscriber& operator=(const FEcalSubscriber&) = delete;

	/** Connects to the publishers present now and starts the receive thread. */
	bool Open(zmq::context_t& Context, std::string& OutError);

	/** Asks the receive thread to stop without waiting for it. */
	void RequestStop();

	/**
	 * Stops the receive thread and closes the socket. From the subscriber's own callback the
	 * thread finishes the running callback and then ends by itself.
	 */
	void Close();

	/** Returns 1, or 2 when called from this subscriber's callback (the old one is still running). */
	int SetCallback(FZevEcalReceiveFunction Function, void* User);

private:
	void Run();
	void ConnectToPublishers();
	bool IsKnownPublisher(uint64_t PublisherId) const;
	void DrainLinkEvents();
	void RetireEndedConnections();
	/** True when the socket was read empty. */
	bool ReceivePending();
	bool ReceiveChunk();
	void Deliver(const FChunkHeader& Header, void* Data, size_t Size);
	/** Maps an announced memory file, delivers its sample and acknowledges it. */
	void DeliverFromMemoryFile(const FChunkHeader& Header, std::string_view FileName);
	void CloseDescriptors();

	const std::string TopicName;
	const std::string TopicPrefix;
	const size_t ChunkHeaderSize;
	const uint64_t TopicHash;
	const std::string Folder;
	const std::string MemoryFolder;
	// This subscriber's subscription that makes it known to publishers; its token signs acknowledgements.
	const std::string Presence;

	std::optional<zmq::socket_t> Socket;
	// Reports the links to publishers that come up and go down.
	std::optional<zmq::socket_t> Monitor;
	int WakeDescriptor = -1;
	int WatchDescriptor = -1;
	std::thread Thread;
	std::atomic<bool> bStopRequested = false;

	struct FConnection
	{
		uint64_t PublisherId = 0;
		bool bLinked = false;
		// The endpoint is gone or its process died: nothing more will be sent.
		bool bEnded = false;
	};

	// Endpoint path -> connection, for the endpoints the socket is connected to.
	std::map<std::string, FConnection> Connections;
	// Files with an endpoint's name that are no endpoint (name and inode), skipped by later scans.
	using FRejectedEntry = std::pair<std::string, ino_t>;
	std::set<FRejectedEntry> RejectedEntries;
	FPayloadAssembler Assembler;

	std::mutex CallbackMutex;
	FZevEcalReceiveFunction CallbackFunction = nullptr;
	void* CallbackUser = nullptr;
};
} // namespace ZevEcal
