// Copyright ZEV. All Rights Reserved.

// The design application's side of the link for tests and demos: serves a built-in sample
// scene and logs what the editor sends.

#include <atomic>
#include <csignal>
#include <iostream>
#include <optional>

#include "PeerOptions.h"
#include "WeftaMiddleware.h"
#include "WeftaPeer.h"

namespace
{
std::atomic<bool> bStopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

extern "C" void OnStopSignal(int)
{
	bStopRequested.store(true);
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	bool bHelp = false;
	const std::optional<FPeerOptions> Options = ParsePeerOptions(ArgumentCount, Arguments, std::cerr, bHelp);
	if (!Options)
	{
		if (bHelp)
		{
			PrintPeerUsage(std::cout);
			return 0;
		}
		return 2;
	}

	std::signal(SIGINT, OnStopSignal);
	std::signal(SIGTERM, OnStopSignal);

	const int Initialized = ZevWeftaCore::Initialize();
	if (Initialized < 0)
	{
		std::cerr << "WeftaPeer: the middleware failed to initialise (" << Initialized << ")" << std::endl;
		return 1;
	}
	int ExitCode = 1;
	{
		FWeftaPeer Peer(*Options, std::cout);
		if (Peer.Start())
		{
			ExitCode = Peer.Run(bStopRequested);
		}
	}
	ZevWeftaCore::Finalize();
	return ExitCode;
}
