#pragma once

#include "../Shared/EcalCoreTable.h"
#include "EcalConfig.h"

#include <zmq.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ZevEcal
{
class FEcalPublisher;
class FEcalSubscriber;

/**
 * The middleware's state in this process: initialisation count, configuration, rendezvous
 * folder, ZeroMQ context and the publishers and subscribers, addressed by handles that are never
 * reused, so that a handle kept past Finalize finds nothing instead of a stranger.
 */
class FEcalRuntime
{
public:
	static FEcalRuntime& Get();

	int Initialize(int ArgumentCount, const char* const* Arguments, unsigned int Components);
	int Finalize();
	bool IsInitialized() const;
	std::optional<std::string> GetConfigValue(const std::string& Key) const;

	uint64_t CreatePublisher(const std::string& TopicName, const FZevEcalQos& Qos);
	bool DestroyPublisher(uint64_t Handle);
	std::shared_ptr<FEcalPublisher> FindPublisher(uint64_t Handle) const;

	uint64_t CreateSubscriber(const std::string& TopicName);
	bool DestroySubscriber(uint64_t Handle);
	std::shared_ptr<FEcalSubscriber> FindSubscriber(uint64_t Handle) const;

private:
	FEcalRuntime() = default;

	void RunHousekeeping();
	bool CanCreate(unsigned int Component, const char* What, const std::string& TopicName) const;

	// Serialises Initialize, Finalize and the creation of endpoints.
	mutable std::mutex LifecycleMutex;
	// While the last Finalize tears down (without the lock, so that callbacks ending meanwhile may
	// still call in), Initialize waits.
	std::condition_variable TeardownDone;
	bool bTearingDown = false;
	int InitializeCount = 0;
	unsigned int Components = 0;
	FEcalConfig Config;
	std::string Folder;
	std::string MemoryFolder;
	std::unique_ptr<zmq::context_t> Context;
	uint32_t NextEndpointSerial = 1;

	mutable std::mutex RegistryMutex;
	uint64_t NextHandle = 1;
	std::map<uint64_t, std::shared_ptr<FEcalPublisher>> Publishers;
	std::map<uint64_t, std::shared_ptr<FEcalSubscriber>> Subscribers;

	// Keeps the publishers' subscriber counts current while nobody asks.
	std::thread Housekeeper;
	std::mutex HousekeeperMutex;
	std::condition_variable HousekeeperWake;
	bool bHousekeeperStop = false;
};
} // namespace ZevEcal
