// Copyright ZEV. All Rights Reserved.

// End-to-end time of a large surface mesh over the link: from the server's SendData to the moment
// the client's callback, in another process, holds the decoded mesh. Run by hand:
//
//   WeftaLinkBenchmark [--sizes MIB,MIB,...] [--repeat N]        (default 256,1024 and 3)
//
// Every size is sent as a bare mesh and as a skinned one (one to four influences per vertex, as an
// avatar carries), each case to a freshly started receiving process from a freshly created server,
// so the first round meets fresh memory on both sides, as the first Update of an editor run does.
// Reported per case, beside a memcpy of the same number of bytes in the same run: the first and the
// best round, the receiving process's peak resident memory (VmHWM) and its resident memory after
// the first and the last round, and what the sending process keeps after the first round. Both
// clocks are CLOCK_MONOTONIC, which is one clock for all processes of the machine.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "WeftaClient.h"
#include "WeftaEncoding.h"
#include "WeftaMiddleware.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaServer.h"

using namespace ZevWeftaCore;

namespace
{
// Per vertex: position, normal, tangent, UV (44 bytes) and two triangles of indices (24 bytes).
constexpr std::size_t BytesPerVertex = 44 + 24;
// A skinned vertex adds its influence count and on average 2.5 influences of 8 bytes.
constexpr std::size_t SkinBytesPerVertex = 8 + 20;
const ObjectTypeInfo MeshInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
constexpr double MiB = 1024.0 * 1024.0;

int64_t NowNanoseconds()
{
	timespec Time;
	clock_gettime(CLOCK_MONOTONIC, &Time);
	return int64_t(Time.tv_sec) * 1000000000 + Time.tv_nsec;
}

/** A field of /proc/self/status in bytes (VmRSS, VmHWM). */
std::size_t ProcessMemory(const char* Field)
{
	std::ifstream Status("/proc/self/status");
	std::string Line;
	const std::string Prefix = std::string(Field) + ":";
	while (std::getline(Status, Line))
	{
		if (Line.compare(0, Prefix.size(), Prefix) == 0)
		{
			return std::stoull(Line.substr(Prefix.size())) * 1024;
		}
	}
	return 0;
}

std::size_t EncodedSize(const SurfaceMesh& Mesh)
{
	PayloadCountingBuffer Counter;
	std::ostream Stream(&Counter);
	cereal::BinaryOutputArchive Archive(Stream);
	WriteSurfaceMeshRecord(Archive, MeshInfo, Mesh);
	return Counter.Size();
}

/** One surface whose encoding takes about Bytes bytes; skinned, every vertex has one to four influences. */
SurfaceMesh MakeMesh(std::size_t Bytes, bool bSkinned)
{
	const std::size_t Vertices = Bytes / (BytesPerVertex + (bSkinned ? SkinBytesPerVertex : 0));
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
	if (bSkinned)
	{
		Mesh.Joints.resize(64);
		Mesh.SkinInfluences.resize(Vertices);
		for (std::size_t Vertex = 0; Vertex < Vertices; ++Vertex)
		{
			const std::size_t Count = 1 + Vertex % 4;
			for (std::size_t Index = 0; Index < Count; ++Index)
			{
				Mesh.SkinInfluences[Vertex].push_back(
					{static_cast<int32_t>((Vertex + Index) % 64), 1.0f / float(Count)});
			}
		}
	}
	return Mesh;
}

std::size_t InfluenceCount(const SurfaceMesh& Mesh)
{
	std::size_t Count = 0;
	for (const std::vector<SkinInfluence>& Influences : Mesh.SkinInfluences)
	{
		Count += Influences.size();
	}
	return Count;
}

struct MemcpyRates
{
	/** Into a destination already touched, best of three. */
	double Warm = 0.0;
	/** Into fresh memory, as the first round writes. */
	double Cold = 0.0;
};

MemcpyRates MeasureMemcpy(std::size_t Bytes)
{
	std::unique_ptr<char[]> Source(new char[Bytes]);
	std::memset(Source.get(), 1, Bytes);
	MemcpyRates Rates;
	std::unique_ptr<char[]> Destination(new char[Bytes]);
	int64_t Start = NowNanoseconds();
	std::memcpy(Destination.get(), Source.get(), Bytes);
	Rates.Cold = double(Bytes) / double(NowNanoseconds() - Start);
	for (int Round = 0; Round < 3; ++Round)
	{
		Start = NowNanoseconds();
		std::memcpy(Destination.get(), Source.get(), Bytes);
		Rates.Warm = std::max(Rates.Warm, double(Bytes) / double(NowNanoseconds() - Start));
	}
	// Keep the copies from being optimised away.
	if (Destination[Bytes / 2] != 1)
	{
		std::abort();
	}
	return Rates;
}

/**
 * The receiving side. Prints the time at which each mesh's callback runs, with its vertex and
 * influence counts, and its memory whenever a scene status arrives: messages are handled in order
 * on one thread, so a status sent after a mesh finds that mesh's handling complete.
 */
int RunReceiver(const std::string& Topic)
{
	WeftaClient Client;
	if (!Client.Create(Topic))
	{
		return 1;
	}
	Client.AddSurfaceMeshReceiveCallback([](const ObjectTypeInfo&, const SurfaceMesh& Mesh) {
		const int64_t Now = NowNanoseconds();
		std::printf("RECEIVED %zu %zu %lld\n", Mesh.Surfaces.empty() ? 0 : Mesh.Surfaces[0].Positions.size(),
			InfluenceCount(Mesh), static_cast<long long>(Now));
		std::fflush(stdout);
	});
	Client.AddObjectInfoReceiveCallback([](const SceneStatus&) {
		std::printf("MEMORY %zu %zu\n", ProcessMemory("VmHWM"), ProcessMemory("VmRSS"));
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

struct ReceiverMemory
{
	std::size_t Peak = 0;
	std::size_t Resident = 0;
};

/** Sends a scene status and reads the receiver's memory, which it reports once the messages before it are handled. */
bool ReadReceiverMemory(WeftaServer& Server, FILE* Receiver, ReceiverMemory& Memory)
{
	char Line[256];
	return Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus{}) &&
		std::fgets(Line, sizeof(Line), Receiver) &&
		std::sscanf(Line, "MEMORY %zu %zu", &Memory.Peak, &Memory.Resident) == 2;
}

struct CaseResult
{
	double FirstNanoseconds = 0.0;
	double BestNanoseconds = 1e300;
	ReceiverMemory Before;
	ReceiverMemory AfterFirst;
	ReceiverMemory AfterLast;
	std::size_t SenderKept = 0;
};

/** One case: a fresh receiving process, a fresh server, Repeat rounds of the same mesh. */
bool RunCase(const std::string& SelfPath, const SurfaceMesh& Mesh, int Repeat, CaseResult& Result)
{
	const std::string Topic =
		"WeftaLinkBenchmark_" + std::to_string(::getpid()) + "_" + std::to_string(NowNanoseconds());
	FILE* Receiver = ::popen((SelfPath + " --receiver " + Topic).c_str(), "r");
	char Line[256];
	if (Receiver == nullptr || !std::fgets(Line, sizeof(Line), Receiver) || std::string(Line) != "READY\n")
	{
		std::cerr << "The receiving process did not start" << std::endl;
		return false;
	}
	bool bWhole = true;
	{
		WeftaServer Server;
		if (!Server.Create(Topic))
		{
			return false;
		}
		while (!Server.IsDataSendable())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		// A small message first shows that the link delivers before anything is timed.
		bWhole = ReadReceiverMemory(Server, Receiver, Result.Before);
		for (int Round = 0; bWhole && Round < Repeat; ++Round)
		{
			const std::size_t SenderBefore = ProcessMemory("VmRSS");
			const int64_t Start = NowNanoseconds();
			long long Arrived = 0;
			std::size_t Vertices = 0;
			std::size_t Influences = 0;
			bWhole = Server.SendData(WeftaMessage::ObjectData, MeshInfo, Mesh) &&
				std::fgets(Line, sizeof(Line), Receiver) &&
				std::sscanf(Line, "RECEIVED %zu %zu %lld", &Vertices, &Influences, &Arrived) == 3 &&
				Vertices == Mesh.Surfaces[0].Positions.size() && Influences == InfluenceCount(Mesh);
			const double Elapsed = double(Arrived - Start);
			if (Round == 0)
			{
				Result.FirstNanoseconds = Elapsed;
				const std::size_t SenderAfter = ProcessMemory("VmRSS");
				Result.SenderKept = SenderAfter > SenderBefore ? SenderAfter - SenderBefore : 0;
			}
			Result.BestNanoseconds = std::min(Result.BestNanoseconds, Elapsed);
			bWhole = bWhole && ReadReceiverMemory(Server, Receiver, Round == 0 ? Result.AfterFirst : Result.AfterLast);
		}
		if (Repeat == 1)
		{
			Result.AfterLast = Result.AfterFirst;
		}
	}
	::pclose(Receiver);
	if (!bWhole)
	{
		std::cerr << "The mesh did not arrive whole" << std::endl;
	}
	return bWhole;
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

	char SelfPath[4096] = {};
	if (::readlink("/proc/self/exe", SelfPath, sizeof(SelfPath) - 1) <= 0)
	{
		return 1;
	}
	// Ratios are to the warm memcpy; the receiver's memory is in MiB and in multiples of the payload.
	std::printf("%-8s %9s %9s %9s %7s %7s %7s %7s %15s %15s %15s %9s\n", "case", "payload", "first ms", "best ms",
		"first", "best", "memcpy", "cold", "recv peak", "recv after 1st", "recv after last", "sender");
	std::printf("%-8s %9s %9s %9s %7s %7s %7s %7s %15s %15s %15s %9s\n", "", "MiB", "", "", "x mcpy", "x mcpy", "GB/s",
		"GB/s", "MiB (x pay)", "MiB (x pay)", "MiB (x pay)", "kept MiB");
	for (const std::size_t Size : Sizes)
	{
		for (const bool bSkinned : {false, true})
		{
			const SurfaceMesh Mesh = MakeMesh(Size, bSkinned);
			const std::size_t Bytes = EncodedSize(Mesh);
			CaseResult Result;
			if (!RunCase(SelfPath, Mesh, Repeat, Result))
			{
				Finalize();
				return 1;
			}
			const MemcpyRates Memcpy = MeasureMemcpy(Bytes);
			const double Payload = double(Bytes);
			const auto Ratio = [&](double Nanoseconds) {
				return Payload / Nanoseconds / Memcpy.Warm;
			};
			const auto Memory = [&](std::size_t Value, char* Text) {
				std::snprintf(Text, 32, "%.0f (%.2f)", double(Value) / MiB, double(Value) / Payload);
			};
			char Peak[32], AfterFirst[32], AfterLast[32];
			Memory(Result.AfterLast.Peak, Peak);
			Memory(Result.AfterFirst.Resident, AfterFirst);
			Memory(Result.AfterLast.Resident, AfterLast);
			std::printf("%-8s %9.0f %9.1f %9.1f %7.3f %7.3f %7.2f %7.2f %15s %15s %15s %9.0f\n",
				bSkinned ? "skinned" : "bare", Payload / MiB, Result.FirstNanoseconds / 1e6,
				Result.BestNanoseconds / 1e6, Ratio(Result.FirstNanoseconds), Ratio(Result.BestNanoseconds),
				Memcpy.Warm, Memcpy.Cold, Peak, AfterFirst, AfterLast, double(Result.SenderKept) / MiB);
			std::fflush(stdout);
		}
	}
	Finalize();
	return 0;
}
