// Copyright ZEV. All Rights Reserved.

// End-to-end time of a large surface mesh over the link: from the server's SendData to the moment
// the client's callback, in another process, holds the decoded mesh. Reported beside a memcpy of
// the same number of bytes in the same run, as GB/s and as a ratio. Run by hand:
//
//   WeftaLinkBenchmark [--sizes MIB,MIB,...] [--repeat N]        (default 256,1024 and 3)
//
// Each size is sent --repeat times; the ratio is taken from the best round. The program starts a
// copy of itself as the receiving client. Both clocks are CLOCK_MONOTONIC,
// which is one clock for all processes of the machine.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "WeftaClient.h"
#include "WeftaEncoding.h"
#include "WeftaMiddleware.h"
#include "WeftaServer.h"

using namespace ZevWeftaCore;

namespace
{
// Per vertex: position, normal, tangent, UV (44 bytes) and two triangles of indices (24 bytes).
constexpr std::size_t BytesPerVertex = 44 + 24;
const ObjectTypeInfo MeshInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};

int64_t NowNanoseconds()
{
	timespec Time;
	clock_gettime(CLOCK_MONOTONIC, &Time);
	return int64_t(Time.tv_sec) * 1000000000 + Time.tv_nsec;
}

/** One surface whose encoding takes about Bytes bytes. */
SurfaceMesh MakeMesh(std::size_t Bytes)
{
	const std::size_t Vertices = Bytes / BytesPerVertex;
	SurfaceMesh Mesh;
	Surface& Part = Mesh.Surfaces.emplace_back();
	Part.Name = "Benchmark";
	Part.Positions.resize(Vertices);
	Part.Normals.resize(Vertices, Vec3{0.0f, 0.0f, 1.0f});
	Part.Tangents.resize(Vertices, Vec3{1.0f, 0.0f, 0.0f});
	Part.UVs.resize(Vertices);
	for (std::size_t Vertex = 0; Vertex < Vertices; ++Vertex)
	{
		const float Value = static_cast<float>(Vertex);
		Part.Positions[Vertex] = {Value, Value * 0.5f, Value * 0.25f};
		Part.UVs[Vertex] = {Value / float(Vertices), 0.5f};
	}
	SurfaceGroup& Group = Part.Groups.emplace_back();
	Group.MaterialId = 1;
	Group.Indices.resize(Vertices * 6);
	for (std::size_t Index = 0; Index < Group.Indices.size(); ++Index)
	{
		Group.Indices[Index] = static_cast<int32_t>(Index % Vertices);
	}
	Mesh.Materials[1].Id = 1;
	return Mesh;
}

/** The bulk of the payload: the vertex and index arrays (the rest is well under a kilobyte). */
std::size_t PayloadBytes(const SurfaceMesh& Mesh)
{
	std::size_t Size = 0;
	for (const Surface& Part : Mesh.Surfaces)
	{
		Size += Part.Positions.size() * 44 + Part.Groups.front().Indices.size() * 4;
	}
	return Size;
}

/** memcpy bandwidth over Bytes into a destination that is already touched, best of three. */
double MemcpyGigabytesPerSecond(std::size_t Bytes)
{
	std::unique_ptr<char[]> Source(new char[Bytes]);
	std::unique_ptr<char[]> Destination(new char[Bytes]);
	std::memset(Source.get(), 1, Bytes);
	std::memset(Destination.get(), 2, Bytes);
	double Best = 0.0;
	for (int Round = 0; Round < 3; ++Round)
	{
		const int64_t Start = NowNanoseconds();
		std::memcpy(Destination.get(), Source.get(), Bytes);
		const int64_t Elapsed = NowNanoseconds() - Start;
		Best = std::max(Best, double(Bytes) / double(Elapsed));
	}
	// Keep the copy from being optimised away.
	if (Destination[Bytes / 2] != 1)
	{
		std::abort();
	}
	return Best;
}

/** The receiving side: prints the time at which each mesh's callback runs, with its vertex count. */
int RunReceiver(const std::string& Topic)
{
	WeftaClient Client;
	if (!Client.Create(Topic))
	{
		return 1;
	}
	Client.AddSurfaceMeshReceiveCallback([](const ObjectTypeInfo&, const SurfaceMesh& Mesh) {
		const int64_t Now = NowNanoseconds();
		std::printf("RECEIVED %zu %lld\n", Mesh.Surfaces.empty() ? 0 : Mesh.Surfaces[0].Positions.size(),
			static_cast<long long>(Now));
		std::fflush(stdout);
	});
	std::printf("READY\n");
	std::fflush(stdout);
	// Ends once the sending side has been there and has gone.
	bool bSeenServer = false;
	while (!bSeenServer || Client.IsDataSendable())
	{
		bSeenServer |= Client.IsDataSendable();
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	Client.Destroy();
	return 0;
}

std::vector<std::size_t> ParseSizes(const std::string& Text)
{
	std::vector<std::size_t> Sizes;
	std::size_t Start = 0;
	while (Start < Text.size())
	{
		const std::size_t End = std::min(Text.find(',', Start), Text.size());
		Sizes.push_back(std::stoull(Text.substr(Start, End - Start)) << 20);
		Start = End + 1;
	}
	return Sizes;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	std::vector<std::size_t> Sizes = {std::size_t(256) << 20, std::size_t(1024) << 20};
	int Repeat = 3;
	std::string ReceiverTopic;
	for (int Index = 1; Index + 1 < ArgumentCount; Index += 2)
	{
		const std::string Name = Arguments[Index];
		if (Name == "--sizes")
		{
			Sizes = ParseSizes(Arguments[Index + 1]);
		}
		else if (Name == "--repeat")
		{
			Repeat = std::max(1, std::atoi(Arguments[Index + 1]));
		}
		else if (Name == "--receiver")
		{
			ReceiverTopic = Arguments[Index + 1];
		}
	}
	if (Initialize() < 0)
	{
		std::cerr << "The middleware failed to initialise" << std::endl;
		return 1;
	}
	if (!ReceiverTopic.empty())
	{
		const int Result = RunReceiver(ReceiverTopic);
		Finalize();
		return Result;
	}

	const std::string Topic = "WeftaLinkBenchmark_" + std::to_string(::getpid());
	char SelfPath[4096] = {};
	if (::readlink("/proc/self/exe", SelfPath, sizeof(SelfPath) - 1) <= 0)
	{
		return 1;
	}
	FILE* Receiver = ::popen((std::string(SelfPath) + " --receiver " + Topic).c_str(), "r");
	char Line[256];
	if (Receiver == nullptr || !std::fgets(Line, sizeof(Line), Receiver) || std::string(Line) != "READY\n")
	{
		std::cerr << "The receiving process did not start" << std::endl;
		return 1;
	}

	{
		WeftaServer Server;
		if (!Server.Create(Topic))
		{
			return 1;
		}
		while (!Server.IsDataSendable())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		// One small round first, so both sides are connected and warm.
		Server.SendData(WeftaMessage::ObjectData, MeshInfo, MakeMesh(1 << 20));
		std::fgets(Line, sizeof(Line), Receiver);

		// The first round of a size meets fresh memory on both sides; later rounds reuse it.
		std::printf("%-10s %14s %16s %16s %10s %12s %8s\n", "payload", "SendData (ms)", "first e2e (ms)",
			"best e2e (ms)", "link GB/s", "memcpy GB/s", "ratio");
		for (const std::size_t Size : Sizes)
		{
			const SurfaceMesh Mesh = MakeMesh(Size);
			const std::size_t Bytes = PayloadBytes(Mesh);
			double FirstEndToEnd = 0.0;
			double BestEndToEnd = 1e300;
			double BestSend = 1e300;
			for (int Round = 0; Round < Repeat; ++Round)
			{
				const int64_t Start = NowNanoseconds();
				if (!Server.SendData(WeftaMessage::ObjectData, MeshInfo, Mesh))
				{
					std::cerr << "SendData failed" << std::endl;
					return 1;
				}
				const int64_t Sent = NowNanoseconds();
				long long Arrived = 0;
				std::size_t Vertices = 0;
				if (!std::fgets(Line, sizeof(Line), Receiver) ||
					std::sscanf(Line, "RECEIVED %zu %lld", &Vertices, &Arrived) != 2 ||
					Vertices != Mesh.Surfaces[0].Positions.size())
				{
					std::cerr << "The mesh did not arrive whole" << std::endl;
					return 1;
				}
				if (Round == 0)
				{
					FirstEndToEnd = double(Arrived - Start);
				}
				BestEndToEnd = std::min(BestEndToEnd, double(Arrived - Start));
				BestSend = std::min(BestSend, double(Sent - Start));
			}
			const double LinkRate = double(Bytes) / BestEndToEnd;
			const double MemcpyRate = MemcpyGigabytesPerSecond(Bytes);
			std::printf("%6zu MiB %14.1f %16.1f %16.1f %10.2f %12.2f %7.3fx\n", Size >> 20, BestSend / 1e6,
				FirstEndToEnd / 1e6, BestEndToEnd / 1e6, LinkRate, MemcpyRate, LinkRate / MemcpyRate);
			std::fflush(stdout);
		}
	}
	::pclose(Receiver);
	Finalize();
	return 0;
}
