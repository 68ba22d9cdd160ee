/*
 * Holds the middleware's state for the whole process. Initialize and Finalize calls are counted in
 * pairs. The first Initialize reads the configuration, opens the rendezvous and memory-file
 * folders, creates a ZeroMQ context and starts a housekeeping thread. The last Finalize tears all
 * of this down. Publishers and subscribers are created under the lifecycle lock and stored in maps
 * under a separate registry lock, keyed by handles that start at 1 and only increase. While the
 * runtime is initialised, the housekeeper polls every registered publisher about every 50 ms, so
 * subscription notices are taken in even when no caller touches a publisher.
 */
#include "EcalRuntime.h"

#include "EcalLog.h"
#include "EcalPublisher.h"
#include "EcalSubscriber.h"
#include "MemoryFile.h"
#include "Rendezvous.h"

#include <ecal/ecal_init.h>
#include <ecal/ecal_tlayer.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ZevEcal
{
namespace
{
// The wait between housekeeping rounds; a stop request ends the wait early.
constexpr std::chrono::milliseconds HousekeepingInterval(50);
} // namespace

FEcalRuntime& FEcalRuntime::Get()
{
	// Never destroyed: endpoints may be torn down by static destructors of other libraries.
	static FEcalRuntime* Runtime = new FEcalRuntime();
	return *Runtime;
}

int FEcalRuntime::Initialize(int ArgumentCount, const char* const* Arguments, unsigned int InComponents)
{
	std::unique_lock Lock(LifecycleMutex);
	// Waits for a running teardown to end, so a new context and folders are not set up while the
	// old sockets are still closing.
	TeardownDone.wait(Lock, [this] {
		return !bTearingDown;
	});
	// A later call only counts and adds components: Initialize with the publisher bit, then with
	// the subscriber bit, leaves both bits set and InitializeCount at 2.
	if (InitializeCount > 0)
	{
		// Counted, as each Initialize is paired with a Finalize; the first call's configuration stays.
		++InitializeCount;
		Components |= InComponents;
		return 1;
	}

	// The runtime's fields are assigned only after every step below succeeds, so a failure returns
	// -1 with InitializeCount still 0.
	FEcalConfig NewConfig;
	NewConfig.ParseCommandLine(ArgumentCount, Arguments);

	std::string Error;
	const std::optional<std::string> NewFolder = OpenRendezvousFolder(Error);
	if (!NewFolder)
	{
		LogError("Initialize failed: " + Error);
		return -1;
	}
	const std::optional<std::string> NewMemoryFolder = OpenMemoryFileFolder(*NewFolder, Error);
	if (!NewMemoryFolder)
	{
		LogError("Initialize failed: " + Error);
		return -1;
	}
	// Files of this process are left over from an earlier process with the same id.
	RemoveStaleEndpoints(*NewFolder, true);
	RemoveStaleMemoryFiles(*NewMemoryFolder, true);

	try
	{
		// The context gets one I/O thread.
		Context = std::make_unique<zmq::context_t>(1);
	}
	catch (const zmq::error_t& ContextError)
	{
		LogError(std::string("Initialize failed: ") + ContextError.what());
		return -1;
	}
	Config = std::move(NewConfig);
	Folder = *NewFolder;
	MemoryFolder = *NewMemoryFolder;
	Components = InComponents;
	InitializeCount = 1;
	{
		std::lock_guard HousekeeperLock(HousekeeperMutex);
		bHousekeeperStop = false;
	}
	Housekeeper = std::thread([this] {
		RunHousekeeping();
	});
	return 0;
}

int FEcalRuntime::Finalize()
{
	std::unique_lock Lock(LifecycleMutex);
	// Returns 1 for a Finalize without a matching Initialize, or one that arrives during a
	// teardown.
	if (InitializeCount == 0 || bTearingDown)
	{
		return 1;
	}
	// Returns 0 while other Initialize calls still await their Finalize.
	if (--InitializeCount > 0)
	{
		return 0;
	}
	// From here Create fails (nothing is initialised) and Initialize waits for the end.
	bTearingDown = true;
	// The endpoints are moved out under the registry lock, so from now on Find returns null and
	// Destroy returns false for every old handle.
	std::map<uint64_t, std::shared_ptr<FEcalPublisher>> OldPublishers;
	std::map<uint64_t, std::shared_ptr<FEcalSubscriber>> OldSubscribers;
	{
		std::lock_guard RegistryLock(RegistryMutex);
		OldPublishers.swap(Publishers);
		OldSubscribers.swap(Subscribers);
	}
	// The rest runs unlocked; bTearingDown keeps Initialize waiting, and the zero count makes
	// Create fail.
	Lock.unlock();

	{
		std::lock_guard HousekeeperLock(HousekeeperMutex);
		bHousekeeperStop = true;
	}
	HousekeeperWake.notify_all();
	// Joined first, so the housekeeper's last round of Poll is over before the publishers close.
	Housekeeper.join();
	// Every subscriber is asked to stop before any is closed, so their threads wind down together
	// rather than one join at a time.
	for (const auto& Entry : OldSubscribers)
	{
		Entry.second->RequestStop();
	}
	for (const auto& Entry : OldSubscribers)
	{
		Entry.second->Close();
	}
	for (const auto& Entry : OldPublishers)
	{
		Entry.second->Close();
	}
	// Waits until every socket is closed and the publishers' last chunks are out (or linger ends).
	Context->close();

	Lock.lock();
	Context.reset();
	if (MemoryFolder != Folder)
	{
		// Left to the next process unless empty (another process may be using it).
		::rmdir(MemoryFolder.c_str());
	}
	// Clearing the configuration and components leaves a later Initialize to start afresh.
	Config.Clear();
	Components = 0;
	bTearingDown = false;
	Lock.unlock();
	TeardownDone.notify_all();
	return 0;
}

bool FEcalRuntime::IsInitialized() const
{
	std::lock_guard Lock(LifecycleMutex);
	return InitializeCount > 0;
}

std::optional<std::string> FEcalRuntime::GetConfigValue(const std::string& Key) const
{
	std::lock_guard Lock(LifecycleMutex);
	return Config.Get(Key);
}

// Runs under LifecycleMutex, which the Create methods hold.
bool FEcalRuntime::CanCreate(unsigned int Component, const char* What, const std::string& TopicName) const
{
	if (InitializeCount == 0)
	{
		LogError(std::string(What) + "::Create(\"" + TopicName + "\") failed: the middleware is not initialised");
		return false;
	}
	if ((Components & Component) == 0)
	{
		LogError(std::string(What) + "::Create(\"" + TopicName + "\") failed: its component was not initialised");
		return false;
	}
	if (TopicName.empty())
	{
		LogError(std::string(What) + "::Create failed: the topic name is empty");
		return false;
	}
	return true;
}

uint64_t FEcalRuntime::CreatePublisher(const std::string& TopicName, const FZevEcalQos& Qos)
{
	std::lock_guard Lock(LifecycleMutex);
	if (!CanCreate(eCAL::Init::Publisher, "CPublisher", TopicName))
	{
		return 0;
	}
	FEndpointName Endpoint;
	// Hash, process id and a per-process serial make each endpoint's name distinct.
	Endpoint.TopicHash = HashTopic(TopicName);
	Endpoint.ProcessId = ::getpid();
	Endpoint.Serial = NextEndpointSerial++;
	// "publisher/use_shm" is the shared-memory layer's default: 0 off, 1 on, 2 auto.
	const int DefaultShmMode = static_cast<int>(Config.GetInteger("publisher/use_shm", eCAL::TLayer::smode_auto));

	// How long a large sample's send waits for its subscribers to be done with the memory file.
	const int AckTimeoutMilliseconds =
		static_cast<int>(std::clamp(Config.GetInteger("publisher/memfile_ack_timeout", 5000), 0ll, 3600000ll));

	// The configured time-out is clamped to 0 ms through one hour: -1 becomes 0 and 7200000
	// becomes 3600000.
	auto Publisher = std::make_shared<FEcalPublisher>(
		TopicName, Qos, Folder, Endpoint, DefaultShmMode, MemoryFolder, AckTimeoutMilliseconds);
	std::string Error;
	if (!Publisher->Open(*Context, Error))
	{
		LogError("CPublisher::Create(\"" + TopicName + "\") failed: " + Error);
		return 0;
	}
	// A handle is taken only after Open succeeds, so a failed creation uses none, and 0 stays free
	// to mean failure.
	std::lock_guard RegistryLock(RegistryMutex);
	const uint64_t Handle = NextHandle++;
	Publishers.emplace(Handle, std::move(Publisher));
	return Handle;
}

bool FEcalRuntime::DestroyPublisher(uint64_t Handle)
{
	std::shared_ptr<FEcalPublisher> Publisher;
	{
		std::lock_guard RegistryLock(RegistryMutex);
		const auto Found = Publishers.find(Handle);
		if (Found == Publishers.end())
		{
			return false;
		}
		// Closed outside the registry lock so other lookups are not held up; a caller that already
		// got this publisher from FindPublisher keeps the object alive.
		Publisher = std::move(Found->second);
		Publishers.erase(Found);
	}
	Publisher->Close();
	return true;
}

std::shared_ptr<FEcalPublisher> FEcalRuntime::FindPublisher(uint64_t Handle) const
{
	std::lock_guard RegistryLock(RegistryMutex);
	const auto Found = Publishers.find(Handle);
	return Found != Publishers.end() ? Found->second : nullptr;
}

uint64_t FEcalRuntime::CreateSubscriber(const std::string& TopicName)
{
	std::lock_guard Lock(LifecycleMutex);
	if (!CanCreate(eCAL::Init::Subscriber, "CSubscriber", TopicName))
	{
		return 0;
	}
	auto Subscriber = std::make_shared<FEcalSubscriber>(TopicName, Folder, MemoryFolder);
	std::string Error;
	if (!Subscriber->Open(*Context, Error))
	{
		LogError("CSubscriber::Create(\"" + TopicName + "\") failed: " + Error);
		return 0;
	}
	std::lock_guard RegistryLock(RegistryMutex);
	const uint64_t Handle = NextHandle++;
	Subscribers.emplace(Handle, std::move(Subscriber));
	return Handle;
}

bool FEcalRuntime::DestroySubscriber(uint64_t Handle)
{
	std::shared_ptr<FEcalSubscriber> Subscriber;
	{
		std::lock_guard RegistryLock(RegistryMutex);
		const auto Found = Subscribers.find(Handle);
		if (Found == Subscribers.end())
		{
			return false;
		}
		Subscriber = std::move(Found->second);
		Subscribers.erase(Found);
	}
	Subscriber->Close();
	return true;
}

std::shared_ptr<FEcalSubscriber> FEcalRuntime::FindSubscriber(uint64_t Handle) const
{
	std::lock_guard RegistryLock(RegistryMutex);
	const auto Found = Subscribers.find(Handle);
	return Found != Subscribers.end() ? Found->second : nullptr;
}

void FEcalRuntime::RunHousekeeping()
{
	std::unique_lock Lock(HousekeeperMutex);
	// wait_for returns true once bHousekeeperStop is set, which ends the loop; after a time-out it
	// returns false and a round runs.
	while (!HousekeeperWake.wait_for(Lock, HousekeepingInterval, [this] {
		return bHousekeeperStop;
	}))
	{
		// The shared pointers are copied so Poll runs without the registry lock, and a publisher
		// destroyed meanwhile lives until the round ends.
		std::vector<std::shared_ptr<FEcalPublisher>> Snapshot;
		{
			std::lock_guard RegistryLock(RegistryMutex);
			for (const auto& Entry : Publishers)
			{
				Snapshot.push_back(Entry.second);
			}
		}
		for (const auto& Publisher : Snapshot)
		{
			Publisher->Poll();
		}
	}
}
} // namespace ZevEcal
