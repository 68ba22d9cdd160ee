// Copyright ZEV. All Rights Reserved.

#include "WeftaMiddlewareArguments.h"

namespace ZevWeftaCore
{
namespace
{
struct ConfigOverride
{
	const char* Key;
	const char* Value;
};

// Confines the link to shared memory on the local machine: no network, no other transport.
constexpr ConfigOverride ConfigOverrides[] = {
	{"network/network_enabled", "false"},
	{"network/multicast_ttl", "0"},
	{"network/inproc_rec_enabled", "false"},
	{"network/udp_mc_rec_enabled", "false"},
	{"network/npcap_enabled", "false"},
	{"network/shm_rec_enabled", "true"},
	{"network/tcp_rec_enabled", "false"},
	{"network/multicast_group", "127.0.0.1"},
	{"publisher/use_udp_mc", "0"},
	{"publisher/use_tcp", "0"},
	{"publisher/use_shm", "2"},
	{"publisher/memfile_ack_timeout", "5000"},
	{"experimental/shm_monitoring_enabled", "true"},
	{"experimental/network_monitoring_disabled", "true"},
};
} // namespace

std::vector<std::string> GetMiddlewareArguments()
{
	std::vector<std::string> Arguments;
	Arguments.reserve(1 + 2 * std::size(ConfigOverrides));
	Arguments.emplace_back("eCAL");
	for (const ConfigOverride& Override : ConfigOverrides)
	{
		Arguments.emplace_back("--ecal-set-config-key");
		Arguments.push_back(std::string(Override.Key) + ":" + Override.Value);
	}
	return Arguments;
}
} // namespace ZevWeftaCore
