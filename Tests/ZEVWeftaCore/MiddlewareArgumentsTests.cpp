// Copyright ZEV. All Rights Reserved.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeftaMiddlewareArguments.h"

namespace ZevWeftaCoreTests
{
namespace
{
TEST(MiddlewareArguments, ProgramNameThenOneOverridePerPairInOrder)
{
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
	// The program name "eCAL" comes first, then each override preceded by its own
	// "--ecal-set-config-key" flag.
	std::vector<std::string> Expected = {"eCAL"};
	for (const char* Override : Overrides)
	{
		Expected.push_back("--ecal-set-config-key");
		Expected.push_back(Override);
	}

	const std::vector<std::string> Arguments = ZevWeftaCore::GetMiddlewareArguments();
	// 29 is one program name plus 14 pairs of two. Checking the size first gives a clear failure
	// before the element-by-element comparison.
	ASSERT_EQ(Arguments.size(), 29u);
	EXPECT_EQ(Arguments, Expected);
}
} // namespace
} // namespace ZevWeftaCoreTests
