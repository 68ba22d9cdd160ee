// Copyright ZEV. All Rights Reserved.

// Asks the design application for its scene, as the editor's Update does, and prints what
// arrived per object type.

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <optional>
#include <thread>

#include "WeftaClient.h"
#include "WeftaCommandLine.h"
#include "WeftaMiddleware.h"
#include "WeftaSampleScene.h"

using namespace ZevWeftaCore;

namespace
{
// Parses the topic, the packing flags and the time-out, initialises the middleware, and then runs
// one client that sends UpdateAll and waits for the answers. The received meshes are reduced to
// summaries inside FReceivedObjects. The middleware's thread adds to it through the surface-mesh
// callback, while the main thread waits on it and reads from it, under one mutex and condition
// variable. The callback is registered before the Update goes out, so that early answers are not
// lost. The summaries are printed once both the garment and the avatar are in, and then the client
// is destroyed before Finalize.
struct FClientOptions
{
	std::string Topic = DefaultTopic;
	PackingOptions Packing;
	double TimeoutSeconds = 10.0;
};

// A value means the run must stop, and main returns it as the exit code; otherwise Options now
// holds the parsed settings.
std::optional<int> ParseClientOptions(
	int ArgumentCount, const char* const* Arguments, FClientOptions& Options, std::ostream& Out, std::ostream& Errors)
{
	ZevWeftaPrograms::FProgramCommandLine CommandLine("WeftaUpdateClient",
		"Connects to the design application on the Wefta link, sends Update and prints what arrives.");
	CommandLine.AddTopic(Options.Topic);
	CommandLine.AddPackingFlags(Options.Packing.bWeld, Options.Packing.bUnifiedMaterial);
	CommandLine.AddTimeout(Options.TimeoutSeconds, "longest wait for the design application and for its answers");
	return CommandLine.Parse(ArgumentCount, Arguments, Out, Errors);
}

/** Collects the surface meshes that arrive, per object type, on the middleware's thread. */
class FReceivedObjects
{
public:
	void Add(const ObjectTypeInfo& Info, const SurfaceMesh& Mesh)
	{
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			// A second mesh of the same type replaces the earlier summary, so only the latest
			// arrival is printed.
			Summaries[Info.ObjectType] = ZevWeftaSample::Summarize(Mesh);
		}
		// Notifies after the lock is released, so a woken waiter can take the mutex at once.
		Changed.notify_all();
	}

	/** Waits until both the garment and the avatar have arrived; false on time-out. */
	bool WaitForGarmentAndAvatar(std::chrono::nanoseconds Timeout)
	{
		std::unique_lock<std::mutex> Lock(Mutex);
		// The predicate is checked again on every wake-up, including spurious ones and arrivals of
		// other types; wait_for returns its last value, so false only when the time runs out
		// before both are present.
		return Changed.wait_for(Lock, Timeout, [this] {
			return Summaries.count(WeftaObjectType::Garment) && Summaries.count(WeftaObjectType::Avatar);
		});
	}

	std::map<WeftaObjectType, ZevWeftaSample::FSurfaceMeshSummary> Get()
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// Returns a copy, so printing happens without the lock while callbacks may still add
		// entries.
		return Summaries;
	}

private:
	std::mutex Mutex;
	std::condition_variable Changed;
	std::map<WeftaObjectType, ZevWeftaSample::FSurfaceMeshSummary> Summaries;
};

const char* ObjectTypeName(WeftaObjectType Type)
{
	switch (Type)
	{
		case WeftaObjectType::Garment:
			return "Garment";
		case WeftaObjectType::Avatar:
			return "Avatar";
		case WeftaObjectType::Outfit:
			return "Outfit";
		case WeftaObjectType::Prop:
			return "Prop";
		default:
			// Unlisted enumerators print as Other rather than failing.
			return "Other";
	}
}

bool WaitUntilSendable(const WeftaClient& Client, std::chrono::nanoseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (!Client.IsDataSendable())
	{
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return false;
		}
		// Polls every 10 ms, so a 10 s time-out checks about 1000 times and may end up to one
		// sleep past the deadline.
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return true;
}

int RunClient(const FClientOptions& Options)
{
	WeftaClient Client;
	if (!Client.Create(Options.Topic))
	{
		std::cerr << "WeftaUpdateClient: could not open the link on topic '" << Options.Topic << "'" << std::endl;
		return 1;
	}
	FReceivedObjects Received;
	// Registered before the Update is sent, so answers that arrive right after the send still
	// reach Received.
	Client.AddSurfaceMeshReceiveCallback([&Received](const ObjectTypeInfo& Info, const SurfaceMesh& Mesh) {
		Received.Add(Info, Mesh);
	});

	// The same duration bounds each wait on its own, so the whole run can take about twice the
	// time-out.
	const std::chrono::nanoseconds Timeout = ZevWeftaPrograms::ToWaitDuration(Options.TimeoutSeconds);
	if (!WaitUntilSendable(Client, Timeout))
	{
		std::cerr << "WeftaUpdateClient: no design application listens on topic '" << Options.Topic << "' after "
				  << Options.TimeoutSeconds << " s" << std::endl;
		return 1;
	}
	if (!Client.SendData(WeftaMessage::UpdateAll, Options.Packing))
	{
		std::cerr << "WeftaUpdateClient: sending Update failed" << std::endl;
		return 1;
	}
	std::cout << "Update sent on topic '" << Options.Topic << "' (weld " << (Options.Packing.bWeld ? "on" : "off")
			  << ", unified material " << (Options.Packing.bUnifiedMaterial ? "on" : "off") << ")" << std::endl;

	if (!Received.WaitForGarmentAndAvatar(Timeout))
	{
		std::cerr << "WeftaUpdateClient: the garment and the avatar did not both arrive within "
				  << Options.TimeoutSeconds << " s" << std::endl;
		return 1;
	}
	// std::map iterates in WeftaObjectType order, and any other type that arrived is printed too.
	for (const auto& [Type, Summary] : Received.Get())
	{
		std::cout << ObjectTypeName(Type) << ": " << Summary.Surfaces << " surfaces, " << Summary.Vertices
				  << " vertices, " << Summary.Triangles << " triangles, " << Summary.Materials << " materials, "
				  << Summary.Images << " images, " << Summary.Joints << " joints" << std::endl;
	}
	Client.Destroy();
	return 0;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	FClientOptions Options;
	if (const std::optional<int> ExitCode = ParseClientOptions(ArgumentCount, Arguments, Options, std::cout, std::cerr))
	{
		return *ExitCode;
	}

	// A negative result means failure; Finalize is called only after a successful Initialize.
	const int Initialized = ZevWeftaCore::Initialize();
	if (Initialized < 0)
	{
		std::cerr << "WeftaUpdateClient: the middleware failed to initialise (" << Initialized << ")" << std::endl;
		return 1;
	}
	const int ExitCode = RunClient(Options);
	ZevWeftaCore::Finalize();
	return ExitCode;
}
