#pragma once

#include <ecal/ecal_callback.h>
#include <ecal/ecal_qos.h>

#include <memory>
#include <string>

namespace eCAL
{
/**
 * Receives the payloads published on one topic. The receive callback runs on a thread of the
 * middleware, one sample at a time. Not copyable; a moved-from subscriber is not created.
 */
class CSubscriber
{
public:
	CSubscriber();
	virtual ~CSubscriber();

	CSubscriber(const CSubscriber&) = delete;
	CSubscriber& operator=(const CSubscriber&) = delete;
	CSubscriber(CSubscriber&& rhs_) noexcept;
	CSubscriber& operator=(CSubscriber&& rhs_) noexcept;

	/** Creates the subscriber on a topic. Fails when already created or before Initialize. */
	bool Create(const std::string& topic_name_);

	/** Destroys the subscriber; a running callback completes first. False when not created. */
	bool Destroy();

	bool IsCreated() const;

	/** Sets the quality of service used by the next Create; fails once created. */
	bool SetQOS(const QOS::SReaderQOS& qos_);

	/** Sets the receive callback of a created subscriber, replacing the previous one. */
	bool AddReceiveCallback(ReceiveCallbackT callback_);

	/** Removes the receive callback; a running callback completes first. */
	bool RemReceiveCallback();

private:
	struct SCallbackSlot;

	unsigned long long Handle = 0;
	QOS::SReaderQOS Qos;
	std::unique_ptr<SCallbackSlot> CallbackSlot;
};
} // namespace eCAL
