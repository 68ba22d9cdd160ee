// Copyright ZEV. All Rights Reserved.

// The first ids of a freshly loaded library. This program holds this one test only, so that no
// other registration runs before it.

#include <gtest/gtest.h>

#include "WeftaClient.h"
#include "WeftaServer.h"

namespace ZevWeftaCoreTests
{
namespace
{
using namespace ZevWeftaCore;

TEST(FirstCallbackIds, EachFamilyStartsAtTwo)
{
	WeftaClient Client;
	WeftaServer Server;
	EXPECT_EQ(Server.AddUpdateSceneStatusCallback([] {}).GetId(), 2u);
	EXPECT_EQ(Client.AddObjectInfoReceiveCallback([](const SceneStatus&) {}).GetId(), 2u);
	EXPECT_EQ(Client.AddUsdFilePathReceiveCallback([](const std::wstring&) {}).GetId(), 3u);
	EXPECT_EQ(Server.AddWeftaCallback([](bool) {}).GetId(), 3u);
}
} // namespace
} // namespace ZevWeftaCoreTests
