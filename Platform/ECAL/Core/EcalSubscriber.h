#pragma once

#include "../Shared/EcalCoreTable.h"
#include "PayloadAssembler.h"
#include "Rendezvous.h"

#include <zmq.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ZevEcal
{
/**
 * A subscriber: a SUB socket owned by its own thread, which connects to every publisher endpoint
 * of the topic in the rendezvous folder (watching the folder for new ones, letting go of removed
 * ones and of those whose process died), joins chunked samples and runs the receive callback.
 */
class FEcalSubscriber : public std::enable_shared_from_this<FEcalSubscriber>
{
public:
	FEcalSubscriber(std::string TopicName, std::string Folder);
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
	void ReceivePending();
	bool ReceiveChunk();
	void Deliver(const FChunkHeader& Header, void* Data, size_t Size);
	void CloseDescriptors();

	const std::string TopicName;
	const std::string TopicPrefix;
	const uint64_t TopicHash;
	const std::string Folder;

	std::optional<zmq::socket_t> Socket;
	int WakeDescriptor = -1;
	int WatchDescriptor = -1;
	std::thread Thread;
	std::atomic<bool> bStopRequested = false;

	// Endpoint path -> publisher id, for the endpoints the socket is connected to.
	std::map<std::string, uint64_t> Connections;
	FPayloadAssembler Assembler;

	std::mutex CallbackMutex;
	FZevEcalReceiveFunction CallbackFunction = nullptr;
	void* CallbackUser = nullptr;
};
} // namespace ZevEcal
