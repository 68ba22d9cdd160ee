#pragma once

#include <ecal/ecal_payload_writer.h>
#include <ecal/ecal_qos.h>
#include <ecal/ecal_tlayer.h>

#include <cstddef>
#include <string>

#ifndef DEFAULT_TIME_ARGUMENT
#define DEFAULT_TIME_ARGUMENT -1
#endif

namespace eCAL
{
/**
 * Publishes byte payloads on one topic to every subscriber of that topic on this machine.
 * Not copyable; a moved-from publisher is not created.
 */
class CPublisher
{
public:
	CPublisher();
	virtual ~CPublisher();

	CPublisher(const CPublisher&) = delete;
	CPublisher& operator=(const CPublisher&) = delete;
	CPublisher(CPublisher&& rhs_) noexcept;
	CPublisher& operator=(CPublisher&& rhs_) noexcept;

	/** Creates the publisher on a topic. Fails when already created or before Initialize. */
	bool Create(const std::string& topic_name_);

	/** Destroys the publisher. Returns false when it was not created. */
	bool Destroy();

	bool IsCreated() const;

	/** Sets the quality of service used by the next Create; fails once created. */
	bool SetQOS(const QOS::SWriterQOS& qos_);

	/** Switches a transport layer of a created publisher (tlayer_all: every layer). */
	bool SetLayerMode(TLayer::eTransportLayer layer_, TLayer::eSendMode mode_);

	/**
	 * Sends a copy of the payload to the connected subscribers; the buffer may be reused as soon
	 * as the call returns. time_ is the sample's time stamp in microseconds, -1 for now.
	 *
	 * @return the number of bytes sent, 0 when nothing was sent.
	 */
	size_t Send(const void* buf_, size_t len_, long long time_ = DEFAULT_TIME_ARGUMENT) const;

	/**
	 * Sends a payload that the writer writes straight into the publisher's memory (for a large
	 * sample, the memory file the subscribers read in place). Returns the payload's size, or 0
	 * when nothing was sent, among others when the writer failed.
	 */
	size_t Send(CPayloadWriter& payload_, long long time_ = DEFAULT_TIME_ARGUMENT) const;

	/** True while at least one subscriber of the topic is connected. */
	bool IsSubscribed() const;

private:
	unsigned long long Handle = 0;
	QOS::SWriterQOS Qos;
};
} // namespace eCAL
