// Copyright ZEV. All Rights Reserved.

// The editor's peak memory while the client component receives one large surface mesh: how far
// the process's peak resident set rises above its resident set before the receive, up to the
// moment the component's event fires on the game thread, in multiples of the mesh's payload.
// Run by hand:
//
//   ZEVComponentReceiveMemory [MIB]        (default 512)
//
// The design application's side runs in a child process, forked before the engine starts, so
// that only the receiving side is measured.

#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "WeftaMiddleware.h"
#include "WeftaServer.h"
#include "ZEVWeftaClientComponent.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace ZevWeftaCore;

namespace
{
// Per vertex: a position and the three indices of one triangle.
constexpr std::size_t BytesPerVertex = sizeof(Vec3) + 3 * sizeof(int32_t);

SurfaceMesh MakeMesh(std::size_t PayloadBytes)
{
	const std::size_t Vertices = PayloadBytes / BytesPerVertex;
	SurfaceMesh Mesh;
	Surface& Part = Mesh.Surfaces.emplace_back();
	Part.Positions.resize(Vertices);
	for (std::size_t Vertex = 0; Vertex < Vertices; ++Vertex)
	{
		Part.Positions[Vertex] = {float(Vertex), 1.0f, 2.0f};
	}
	SurfaceGroup& Group = Part.Groups.emplace_back();
	Group.Indices.resize(Vertices * 3);
	for (std::size_t Index = 0; Index < Group.Indices.size(); ++Index)
	{
		Group.Indices[Index] = int32_t(Index % Vertices);
	}
	return Mesh;
}

/** A field of /proc/self/status in bytes ("VmRSS", "VmHWM"). */
long long StatusBytes(const std::string& Field)
{
	std::ifstream Status("/proc/self/status");
	std::string Line;
	while (std::getline(Status, Line))
	{
		if (Line.rfind(Field + ":", 0) == 0)
		{
			return std::atoll(Line.c_str() + Field.size() + 1) * 1024;
		}
	}
	return -1;
}

/** Starts the peak resident set afresh from the current one. */
bool ResetPeak()
{
	std::ofstream ClearRefs("/proc/self/clear_refs");
	ClearRefs << "5";
	return bool(ClearRefs.flush());
}

[[noreturn]] void Serve(const std::string& Topic, std::size_t PayloadBytes)
{
	const SurfaceMesh Mesh = MakeMesh(PayloadBytes);
	Initialize();
	WeftaServer Server;
	if (!Server.Create(Topic))
	{
		std::fprintf(stderr, "the server could not open the link\n");
		std::_Exit(1);
	}
	const double Deadline = FPlatformTime::Seconds() + 60.0;
	while (!Server.IsDataSendable() && FPlatformTime::Seconds() < Deadline)
	{
		FPlatformProcess::Sleep(0.001f);
	}
	if (!Server.SendData(
			WeftaMessage::ObjectData, ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, Mesh))
	{
		std::fprintf(stderr, "the mesh was not sent\n");
	}
	// Stays until the receiving side ends it, so that the link stays up while the mesh travels.
	for (;;)
	{
		::pause();
	}
}
}

int main(int ArgumentCount, char** Arguments)
{
	const std::size_t MiB = ArgumentCount > 1 ? std::strtoull(Arguments[1], nullptr, 10) : 512;
	const std::size_t PayloadBytes = MiB * 1024 * 1024;
	const std::string Topic = "ZEVComponentReceiveMemory_" + std::to_string(::getpid());

	const pid_t Server = ::fork();
	if (Server == 0)
	{
		Serve(Topic, PayloadBytes);
	}

	char ProjectFolder[] = "/tmp/zev-memory-project-XXXXXX";
	FEngineLoop EngineLoop;
	if (::mkdtemp(ProjectFolder) == nullptr || EngineLoop.PreInit(*FString(ProjectFolder)) != 0)
	{
		std::fprintf(stderr, "the engine did not start\n");
		::kill(Server, SIGKILL);
		return 1;
	}
	FApp::SetUseFixedTimeStep(true);

	TStrongObjectPtr<UZEVWeftaClientComponent> Component(NewObject<UZEVWeftaClientComponent>(
		GetTransientPackage(), FName(TEXT("ZEVWeftaClientComponent")), RF_Transient));
	long long PeakAtEvent = -1;
	std::size_t VerticesReceived = 0;
	Component->OnSurfaceMeshReceived.AddLambda([&](int32, const SurfaceMesh& Mesh) {
		PeakAtEvent = StatusBytes("VmHWM");
		VerticesReceived = Mesh.Surfaces.empty() ? 0 : Mesh.Surfaces[0].Positions.size();
	});

	const bool bPeakReset = ResetPeak();
	const long long Before = StatusBytes("VmRSS");
	Component->Create(FString(Topic.c_str()));
	const double Deadline = FPlatformTime::Seconds() + 300.0;
	while (PeakAtEvent < 0 && FPlatformTime::Seconds() < Deadline)
	{
		EngineLoop.Tick();
		FPlatformProcess::Sleep(0.001f);
	}
	Component->Destroy();
	::kill(Server, SIGKILL);
	::waitpid(Server, nullptr, 0);
	EngineLoop.Exit();
	std::error_code Ignored;
	std::filesystem::remove_all(ProjectFolder, Ignored);

	if (PeakAtEvent < 0 || !bPeakReset)
	{
		std::fprintf(stderr, "%s\n", bPeakReset ? "no mesh arrived" : "the peak resident set cannot be reset here");
		return 1;
	}
	const double Rise = double(PeakAtEvent - Before);
	std::printf("payload %.0f MiB (%zu vertices arrived): resident %.0f MiB before, peak %.0f MiB at the event, "
				"rise %.0f MiB = %.2f x the payload\n",
		double(PayloadBytes) / (1 << 20), VerticesReceived, double(Before) / (1 << 20), double(PeakAtEvent) / (1 << 20),
		Rise / (1 << 20), Rise / double(PayloadBytes));
	return 0;
}
