// Copyright ZEV. All Rights Reserved.

// What the core hands the middleware, as the middleware stand-in records it: the argument vector,
// unit name and components of Initialize, and the quality of service and layer modes that
// Create sets on both endpoints.

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ecal/ecal.h>

#include "EcalCallRecorder.h"
#include "TestTempFolder.h"
#include "WeftaClient.h"
#include "WeftaMiddleware.h"
#include "WeftaServer.h"
#include "WeftaTypes.h"

namespace ZevWeftaCoreTests
{
namespace
{
using ZevEcalTesting::FEcalCallRecorder;
using ZevEcalTesting::FRecordedEndpoint;
using ZevEcalTesting::FRecordedLayerMode;
using ZevEcalTesting::FRecordedQos;

// Keep all, depth 16, best effort.
const FRecordedQos LinkQos{1, 16, 0};

class MiddlewareCalls : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The link's own rendezvous, apart from every other test on the machine.
		::setenv("ZEV_ECAL_RENDEZVOUS_DIR", (Folder.Path() / "rendezvous").c_str(), 1);
		ASSERT_TRUE(Recorder.IsAttached());
	}

	void TearDown() override
	{
		while (eCAL::IsInitialized())
		{
			eCAL::Finalize();
		}
		::unsetenv("ZEV_ECAL_RENDEZVOUS_DIR");
	}

	FTestTempFolder Folder;
	FEcalCallRecorder Recorder;
};

TEST_F(MiddlewareCalls, InitializeHandsOverTheFixedArgumentsWithoutUnitNameAndTheDefaultComponents)
{
	ASSERT_EQ(ZevWeftaCore::Initialize(), 0);

	const char* const Overrides[] = {
		"network/network_enabled:false",
		"network/multicast_ttl:0",
		"network/inproc_rec_enabled:false",
		"network/udp_mc_rec_enabled:false",
		"network/npcap_enabled:false",
		"network/shm_rec_enabled:true",
		"network/tcp_rec_enabled:false",
		"network/multicast_group:127.0.0.1",
		"publisher/use_udp_mc:0",
		"publisher/use_tcp:0",
		"publisher/use_shm:2",
		"publisher/memfile_ack_timeout:5000",
		"experimental/shm_monitoring_enabled:true",
		"experimental/network_monitoring_disabled:true",
	};
	std::vector<std::string> Expected = {"eCAL"};
	for (const char* Override : Overrides)
	{
		Expected.push_back("--ecal-set-config-key");
		Expected.push_back(Override);
	}

	const auto Calls = Recorder.GetInitializeCalls();
	ASSERT_EQ(Calls.size(), 1u);
	ASSERT_EQ(Calls[0].Arguments.size(), 29u);
	EXPECT_EQ(Calls[0].Arguments, Expected);
	EXPECT_FALSE(Calls[0].UnitName.has_value()) << *Calls[0].UnitName;
	EXPECT_EQ(Calls[0].Components, 183u);
}

struct FEndpointCase
{
	const char* Name;
	bool bServer;
	// The suffixes of the topic it sends on and receives on.
	const char* SendSuffix;
	const char* ReceiveSuffix;
};

void PrintTo(const FEndpointCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class MiddlewareCallsOfCreate : public MiddlewareCalls, public ::testing::WithParamInterface<FEndpointCase>
{
};

TEST_P(MiddlewareCallsOfCreate, BothEndpointsKeepAllBestEffortAndOnlySharedMemorySends)
{
	ASSERT_EQ(ZevWeftaCore::Initialize(), 0);
	ZevWeftaCore::WeftaServer Server;
	ZevWeftaCore::WeftaClient Client;
	const std::string Topic = std::string("MiddlewareCalls_") + GetParam().Name;
	ASSERT_TRUE(GetParam().bServer ? Server.Create(Topic) : Client.Create(Topic));

	const std::vector<FRecordedEndpoint> Subscribers = Recorder.GetSubscribers();
	ASSERT_EQ(Subscribers.size(), 1u);
	EXPECT_EQ(Subscribers[0].Topic, Topic + GetParam().ReceiveSuffix);
	EXPECT_EQ(Subscribers[0].Qos, LinkQos);

	const std::vector<FRecordedEndpoint> Publishers = Recorder.GetPublishers();
	ASSERT_EQ(Publishers.size(), 1u);
	EXPECT_EQ(Publishers[0].Topic, Topic + GetParam().SendSuffix);
	EXPECT_EQ(Publishers[0].Qos, LinkQos);
	// Every layer off, then shared memory on.
	const std::vector<FRecordedLayerMode> ExpectedLayers = {{255, 0}, {4, 1}};
	EXPECT_EQ(Publishers[0].LayerModes, ExpectedLayers);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, MiddlewareCallsOfCreate,
	::testing::Values(FEndpointCase{"Server", true, ZevWeftaCore::ExportSuffix, ZevWeftaCore::ImportSuffix},
		FEndpointCase{"Client", false, ZevWeftaCore::ImportSuffix, ZevWeftaCore::ExportSuffix}),
	[](const ::testing::TestParamInfo<FEndpointCase>& Info) {
	return std::string(Info.param.Name);
});
} // namespace
} // namespace ZevWeftaCoreTests
