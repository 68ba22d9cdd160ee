// Copyright ZEV. All Rights Reserved.

// Registrations and removals on one thread while the receive thread dispatches messages that keep
// arriving: the pattern of an editor that opens the link and registers its callbacks while the
// design application is already sending. Built a second time with ThreadSanitizer (label "race").

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "EndpointTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
constexpr int Rounds = 12;
// Dispatches each round has to see while its registry changes.
constexpr int DispatchesPerRound = 25;
// Callbacks kept registered at once; older ones are removed as new ones come.
constexpr std::size_t LiveCallbacks = 6;

/** Sends one message after another from a thread of its own until it is destroyed. */
class FContinuousPublisher
{
public:
	explicit FContinuousPublisher(std::function<bool()> InSend)
		: send(std::move(InSend))
		, thread([this] {
			while (!bStop)
			{
				// Nothing is sent while no subscriber is connected (between two rounds).
				send();
				std::this_thread::yield();
			}
		})
	{
	}
	~FContinuousPublisher()
	{
		bStop = true;
		thread.join();
	}

private:
	std::function<bool()> send;
	std::atomic<bool> bStop{false};
	std::thread thread;
};

/**
 * Rounds of Create, then callbacks added and removed until the running dispatch has called them
 * DispatchesPerRound times, then Destroy. A callback of an earlier round that ran after its
 * Destroy would count into a counter that is gone.
 */
template <typename EndpointType, typename CallbackType>
void RegisterWhileDispatching(EndpointType& Endpoint, const std::string& Topic,
	DelegateHandle (EndpointType::*Add)(CallbackType), void (EndpointType::*Remove)(const DelegateHandle&),
	const std::function<CallbackType(std::atomic<int>&)>& MakeCountingCallback)
{
	for (int Round = 0; Round < Rounds; ++Round)
	{
		ASSERT_TRUE(Endpoint.Create(Topic));
		std::atomic<int> Calls{0};
		std::deque<DelegateHandle> Handles;
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (Calls < DispatchesPerRound && std::chrono::steady_clock::now() < Deadline)
		{
			Handles.push_back((Endpoint.*Add)(MakeCountingCallback(Calls)));
			if (Handles.size() > LiveCallbacks)
			{
				(Endpoint.*Remove)(Handles.front());
				Handles.pop_front();
			}
		}
		EXPECT_GE(Calls, DispatchesPerRound) << "round " << Round << ": the messages stopped arriving";
		Endpoint.Destroy();
	}
}

TEST(RegistryRace, ClientRegistersAndRemovesWhileStatusesArrive)
{
	const std::string Topic = UniqueTopic("ClientRegistryRace");
	WeftaServer Server;
	ASSERT_TRUE(Server.Create(Topic));
	FContinuousPublisher Publisher([&] {
		return Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus());
	});

	WeftaClient Client;
	RegisterWhileDispatching<WeftaClient, ObjectInfoReceiveCallback>(Client, Topic,
		&WeftaClient::AddObjectInfoReceiveCallback, &WeftaClient::RemoveObjectInfoReceiveCallback,
		[](std::atomic<int>& Calls) -> ObjectInfoReceiveCallback {
			return [&Calls](const SceneStatus&) {
				++Calls;
			};
		});
}

// UpdateAll calls each callback twice, through the registry's walk that hands out the callbacks.
TEST(RegistryRace, ServerRegistersAndRemovesWhileUpdatesArrive)
{
	const std::string Topic = UniqueTopic("ServerRegistryRace");
	WeftaClient Client;
	ASSERT_TRUE(Client.Create(Topic));
	FContinuousPublisher Publisher([&] {
		return Client.SendData(WeftaMessage::UpdateAll, PackingOptions{true, false});
	});

	WeftaServer Server;
	RegisterWhileDispatching<WeftaServer, UpdateSceneCallback>(Server, Topic, &WeftaServer::AddUpdateSceneCallback,
		&WeftaServer::RemoveUpdateSceneCallback, [](std::atomic<int>& Calls) -> UpdateSceneCallback {
			return [&Calls](const ObjectTypeInfo&, const PackingOptions&) {
				++Calls;
			};
		});
}
} // namespace
} // namespace ZevWeftaCoreTests
