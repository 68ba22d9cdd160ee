// Copyright ZEV. All Rights Reserved.

// The design application's side of the link for tests and demos: serves a built-in sample
// scene and logs what the editor sends.

#include <atomic>
#include <csignal>
#include <iostream>
#include <optional>

#include "PeerDescriptions.h"
#include "PeerMemory.h"
#include "PeerOptions.h"
#include "WeftaCommandLine.h"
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

/**
 * Whether the scene at the asked scale can be served in the memory there is; says why not. Each
 * answer is built on request, so this is the one place that can refuse a scale too large before
 * a request would fail half-way.
 */
bool FitsInMemory(int32_t Scale)
{
	const FPeerMemoryNeed Need = EstimatePeerMemoryNeed(Scale);
	const std::optional<uint64_t> Available = GetAvailableMemoryBytes();
	if (!Available || Need.NeededBytes <= *Available)
	{
		return true;
	}
	std::cerr << "WeftaPeer: --scale " << Scale << " is too large for this machine: its largest answer, the "
			  << DescribeObject(Need.LargestAnswer) << ", takes about " << DescribeBytes(Need.LargestAnswerBytes)
			  << ", and serving it needs about " << DescribeBytes(Need.NeededBytes) << ", but only "
			  << DescribeBytes(*Available) << " of memory is available\n";
	return false;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	FPeerOptions Options;
	if (const std::optional<int> ExitCode = ParsePeerOptions(ArgumentCount, Arguments, Options, std::cout, std::cerr))
	{
		return *ExitCode;
	}
	if (!FitsInMemory(Options.Scale))
	{
		return ZevWeftaPrograms::UsageErrorExitCode;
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
		FWeftaPeer Peer(Options, std::cout);
		if (Peer.Start())
		{
			ExitCode = Peer.Run(bStopRequested);
		}
	}
	ZevWeftaCore::Finalize();
	return ExitCode;
}
