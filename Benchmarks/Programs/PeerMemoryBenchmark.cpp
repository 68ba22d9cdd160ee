// Copyright ZEV. All Rights Reserved.

// Starts the peer on a large scene, asks it for every answer the scene has, one after the other,
// and prints the peer's peak memory beside the largest answer that arrived. The goal: the peer
// never holds more than three times its largest answer.
//
//     WeftaPeerMemoryBenchmark [SCALE]      (default 400: a largest answer of about 0.9 GB)

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include "WeftaClient.h"
#include "WeftaEncoding.h"
#include "WeftaMiddleware.h"
#include "WeftaSampleScene.h"

using namespace ZevWeftaCore;

namespace
{
/** Counts the answers that arrived; the receive thread signals each. */
struct FArrivals
{
	std::mutex Mutex;
	std::condition_variable Changed;
	int Count = 0;

	void Add()
	{
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			++Count;
		}
		Changed.notify_all();
	}

	bool WaitFor(int Expected, std::chrono::seconds Timeout)
	{
		std::unique_lock<std::mutex> Lock(Mutex);
		return Changed.wait_for(Lock, Timeout, [&] {
			return Count >= Expected;
		});
	}
};

double Megabytes(double Bytes)
{
	return Bytes / 1.0e6;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	const int Scale = ArgumentCount > 1 ? std::atoi(Arguments[1]) : 400;
	const std::vector<ObjectTypeInfo> Answers = ZevWeftaSample::ListSampleAnswers();
	uint64_t Largest = 0;
	for (const ObjectTypeInfo& Answer : Answers)
	{
		Largest = std::max(Largest, ZevWeftaSample::EstimateAnswerBytes(Answer, Scale));
	}

	const std::string Topic = "PeerMemory_" + std::to_string(::getpid());
	const std::string Command = std::string(WEFTA_PEER_PATH) + " --topic " + Topic + " --scale " +
		std::to_string(Scale) + " --max-requests " + std::to_string(Answers.size());
	std::FILE* Peer = ::popen(Command.c_str(), "r");
	if (Peer == nullptr)
	{
		std::cerr << "cannot start " << Command << std::endl;
		return 1;
	}
	std::string PeerOutput;
	std::thread Reader([&] {
		char Line[4096];
		while (std::fgets(Line, sizeof(Line), Peer) != nullptr)
		{
			PeerOutput += Line;
		}
	});

	Initialize();
	int ExitCode = 0;
	{
		WeftaClient Client;
		FArrivals Arrivals;
		Client.Create(Topic);
		Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo&, const SurfaceMesh&) {
			Arrivals.Add();
		});
		Client.AddMeshAnimationReceiveCallback([&](const ObjectTypeInfo&, const MeshAnimation&) {
			Arrivals.Add();
		});
		Client.AddJointAnimationReceiveCallback([&](const ObjectTypeInfo&, const JointAnimation&) {
			Arrivals.Add();
		});
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (!Client.IsDataSendable() && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		const auto Start = std::chrono::steady_clock::now();
		int Expected = 0;
		for (const ObjectTypeInfo& Answer : Answers)
		{
			Client.SendData(WeftaMessage::ObjectData, Answer, PackingOptions{});
			if (!Arrivals.WaitFor(++Expected, std::chrono::seconds(600)))
			{
				std::cerr << "an answer did not arrive" << std::endl;
				ExitCode = 1;
				break;
			}
		}
		const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
		std::cout << "scale " << Scale << ": " << Expected << " answers in " << Seconds << " s" << std::endl;
		Client.Destroy();
	}
	Finalize();
	Reader.join();
	::pclose(Peer);

	const std::size_t At = PeerOutput.rfind("Peak memory ");
	if (At == std::string::npos)
	{
		std::cerr << "the peer did not report its peak memory:\n" << PeerOutput;
		return 1;
	}
	std::cout << "largest answer (estimated): " << Megabytes(double(Largest)) << " MB\n"
			  << "peer's " << PeerOutput.substr(At);
	return ExitCode;
}
