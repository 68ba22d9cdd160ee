// Copyright ZEV. All Rights Reserved.

// Endpoint state across Create and Destroy, the sign that a peer listens, and the callback ids.

#include <filesystem>

#include <gtest/gtest.h>

#include "EndpointTestUtils.h"
#include "WeftaMiddleware.h"

namespace ZevWeftaCoreTests
{
namespace
{
// A fresh endpoint has no topic, a time-out of -1, and a payload limit equal to the largest int32.
// Its temporary folder defaults to the system temporary directory.
TEST(EndpointLifecycle, ANewEndpointIsNotConnected)
{
	WeftaClient Client;
	EXPECT_EQ(Client.GetTopicName(), "");
	EXPECT_EQ(Client.GetTimeOut(), -1);
	EXPECT_FALSE(Client.IsDataSendable());
	EXPECT_EQ(Client.GetMaxPayloadSize(), std::size_t(2147483647));
	EXPECT_EQ(Client.GetTempFolderPath(), std::filesystem::temp_directory_path().wstring());
}

TEST(EndpointLifecycle, TheTopicIsTheLastCreatedOneUntilDestroy)
{
	const std::string Topic = UniqueTopic("Topic");
	WeftaServer Server;
	ASSERT_TRUE(Server.Create(Topic));
	EXPECT_EQ(Server.GetTopicName(), Topic);
	// A second Create replaces the topic without a Destroy in between.
	ASSERT_TRUE(Server.Create(Topic + "_Again"));
	EXPECT_EQ(Server.GetTopicName(), Topic + "_Again");
	Server.Destroy();
	EXPECT_EQ(Server.GetTopicName(), "");
	// A second Destroy on a closed endpoint must be harmless.
	Server.Destroy();
}

TEST(EndpointLifecycle, SendableOnlyWhileThePeerListens)
{
	const std::string Topic = UniqueTopic("Sendable");
	WeftaClient Client;
	ASSERT_TRUE(Client.Create(Topic));
	// Neither a server on another topic nor another client on this one listens to the client.
	WeftaServer Elsewhere;
	ASSERT_TRUE(Elsewhere.Create(Topic + "_Other"));
	WeftaClient OtherClient;
	ASSERT_TRUE(OtherClient.Create(Topic));
	{
		WeftaServer Server;
		ASSERT_TRUE(Server.Create(Topic));
		// Polled, because the peer's arrival is not seen at once. Both sides must report a
		// listener.
		EXPECT_TRUE(WaitFor([&] {
			return Client.IsDataSendable() && Server.IsDataSendable();
		}));
	}
	// The server left scope and was destroyed, so the client loses its listener after a while.
	EXPECT_TRUE(WaitFor([&] {
		return !Client.IsDataSendable();
	}));
	Client.Destroy();
	// After Destroy this holds at once, with no waiting.
	EXPECT_FALSE(Client.IsDataSendable());
}

TEST(EndpointLifecycle, AFailedCreateLeavesTheEndpointClosed)
{
	// Without the middleware every Create fails; the environment's initialisation is restored after.
	ASSERT_EQ(ZevWeftaCore::Finalize(), 0);
	WeftaClient Client;
	// With the middleware finalised, Create fails and leaves no topic, nothing sendable, and a
	// SendData that fails.
	EXPECT_FALSE(Client.Create(UniqueTopic("NoMiddleware")));
	EXPECT_EQ(Client.GetTopicName(), "");
	EXPECT_FALSE(Client.IsDataSendable());
	EXPECT_FALSE(Client.SendData(WeftaMessage::SceneStatusUpdate));
	// Restores initialisation for the later tests, since the global environment initialises only
	// once.
	ASSERT_EQ(ZevWeftaCore::Initialize(), 0);
	EXPECT_TRUE(Client.Create(UniqueTopic("MiddlewareBack")));
}

TEST(EndpointCallbacks, CreateAndDestroyDropTheRegisteredCallbacks)
{
	FInjectingClient Client;
	int Calls = 0;
	Client.AddObjectInfoReceiveCallback([&Calls](const SceneStatus&) {
		++Calls;
	});
	ASSERT_TRUE(Client.Create(UniqueTopic("Registrations")));
	const std::string Status = MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus()));
	// Inject runs the receive path on this thread, so Calls can be checked straight after. The
	// callback added before Create was dropped by Create.
	Client.Inject(Status);
	EXPECT_EQ(Calls, 0) << "registered before Create";

	Client.AddObjectInfoReceiveCallback([&Calls](const SceneStatus&) {
		++Calls;
	});
	Client.Inject(Status);
	EXPECT_EQ(Calls, 1);

	Client.Destroy();
	Client.Inject(Status);
	EXPECT_EQ(Calls, 1) << "Destroy empties the registries";

	FInjectingServer Server;
	Server.AddUpdateSceneStatusCallback([&Calls] {
		++Calls;
	});
	ASSERT_TRUE(Server.Create(UniqueTopic("Registrations")));
	Server.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, ""));
	// Still 1: the server's registration made before Create was dropped as well.
	EXPECT_EQ(Calls, 1);
}

TEST(EndpointCallbacks, ClientsAndServersCountTheirIdsApart)
{
	WeftaClient FirstClient;
	WeftaClient SecondClient;
	WeftaServer Server;
	const uint64_t ClientId =
		FirstClient.AddSurfaceMeshReceiveCallback([](const ObjectTypeInfo&, const SurfaceMesh&) {}).GetId();
	const uint64_t ServerId = Server.AddWeftaCallback([](bool) {}).GetId();
	// Client ids come from one counter shared by every client instance and every client callback
	// kind. The second client's id follows the first client's.
	EXPECT_EQ(SecondClient.AddUsdFilePathReceiveCallback([](const std::wstring&) {}).GetId(), ClientId + 1);
	EXPECT_EQ(FirstClient.AddObjectInfoReceiveCallback([](const SceneStatus&) {}).GetId(), ClientId + 2);
	// Servers count separately, so adding client callbacks in between does not advance ServerId.
	EXPECT_EQ(Server.AddUsdUpdateCallback([](const USDWeftaOptions&) {}).GetId(), ServerId + 1);
	EXPECT_NE(ClientId, 0u);
	EXPECT_NE(ServerId, 0u);
}

TEST(EndpointCallbacks, RemovingAnUnknownHandleChangesNothing)
{
	FInjectingClient Client;
	std::vector<std::string> Calls;
	const DelegateHandle Status = Client.AddObjectInfoReceiveCallback([&Calls](const SceneStatus&) {
		Calls.push_back("status");
	});
	const DelegateHandle Path = Client.AddUsdFilePathReceiveCallback([&Calls](const std::wstring&) {
		Calls.push_back("path");
	});

	// A handle from another registry, a default handle, and a second removal of the same handle
	// all leave the remaining registrations as they were.
	Client.RemoveSurfaceMeshReceiveCallback(Status);
	Client.RemoveJointAnimationReceiveCallback(Path);
	Client.RemoveUsdFilePathReceiveCallback(Status);
	Client.RemoveObjectInfoReceiveCallback(DelegateHandle());
	Client.RemoveUsdFilePathReceiveCallback(Path);
	Client.RemoveUsdFilePathReceiveCallback(Path);

	Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus())));
	Client.Inject(MakeFrame(WeftaMessage::UsdUpdate, Encode(std::wstring(L"p"))));
	// Only the status callback remains, because Path was removed.
	EXPECT_EQ(Calls, std::vector<std::string>{"status"});
}
} // namespace
} // namespace ZevWeftaCoreTests
