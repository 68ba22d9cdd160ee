// Copyright ZEV. All Rights Reserved.

// Update in the Wefta editor window, as the demo runs it: the peer serves the sample scene at a
// scale, the editor host opens the window and presses Update, and the host's figures are read
// from its output: per object, the time from pressing Update (or from the previous object being
// filed) until the value reached the game thread carried and decoded, and from then until its
// preview components were filed (build and scene). Beside them, measured here on the same
// payloads: the decode alone (so the transfer is what remains) and a memcpy of each payload. The
// run is a fresh host process, so it is the first Update of a session; the host's peak memory is
// printed too. Goals: the sample scene under 100 ms, a garment of about 1 M triangles under 2 s,
// with the build at most 20 times the memcpy of its payload (build and scene together is what
// the host can see from outside the window, so that figure bounds the build from above).
//
//     WeftaEditorUpdateBenchmark [SCALE...]     (default: 1 and 330, a garment of 1,003,260 triangles)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "WeftaEncoding.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaSampleScene.h"

using namespace ZevWeftaCore;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ZevTestSupport::FChildProcess;

namespace
{
std::vector<char> EncodePayload(const SurfaceMesh& Mesh)
{
	PayloadOutputBuffer Buffer;
	std::ostream Stream(&Buffer);
	cereal::BinaryOutputArchive Archive(Stream);
	Write(Archive, Mesh);
	return std::vector<char>(Buffer.Data(), Buffer.Data() + Buffer.Size());
}

double MillisecondsSince(Clock::time_point Start)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

/** The best of a few runs: the machine's noise only ever adds. */
template <typename Body>
double BestMilliseconds(Body&& RunOnce, int Runs = 3)
{
	double Best = 1e30;
	for (int Run = 0; Run < Runs; ++Run)
	{
		const Clock::time_point Start = Clock::now();
		RunOnce();
		Best = std::min(Best, MillisecondsSince(Start));
	}
	return Best;
}

struct FPayloadFigures
{
	size_t Bytes = 0;
	double DecodeMs = 0.0;
	double MemcpyMs = 0.0;
	int64_t Triangles = 0;
};

FPayloadFigures MeasurePayload(const SurfaceMesh& Mesh)
{
	FPayloadFigures Figures;
	const std::vector<char> Payload = EncodePayload(Mesh);
	Figures.Bytes = Payload.size();
	Figures.Triangles = int64_t(ZevWeftaSample::Summarize(Mesh).Triangles);
	Figures.DecodeMs = BestMilliseconds([&Payload] {
		PayloadInputBuffer Buffer(Payload.data(), Payload.size());
		std::istream Stream(&Buffer);
		cereal::BinaryInputArchive Archive(Stream);
		SurfaceMesh Decoded;
		Read(Archive, Decoded);
	});
	std::vector<char> Copy(Payload.size(), 1);
	Figures.MemcpyMs = BestMilliseconds([&] {
		std::memcpy(Copy.data(), Payload.data(), Payload.size());
	});
	return Figures;
}

/** "  Garment: transfer and decode 89 ms, build and scene 3779 ms" of the host's output. */
bool ReadHostFigures(const std::string& Output, const std::string& Object, double& OutCarried, double& OutBuilt)
{
	const std::regex Line("  " + Object + ": transfer and decode ([0-9]+) ms, build and scene ([0-9]+) ms");
	std::smatch Match;
	if (!std::regex_search(Output, Match, Line))
	{
		return false;
	}
	OutCarried = std::stod(Match[1]);
	OutBuilt = std::stod(Match[2]);
	return true;
}

bool RunScale(int Scale)
{
	std::string Folder = (std::filesystem::temp_directory_path() / "zevupdate-XXXXXX").string();
	if (::mkdtemp(Folder.data()) == nullptr)
	{
		std::perror("mkdtemp");
		return false;
	}
	::setenv("ZEV_ECAL_RENDEZVOUS_DIR", Folder.c_str(), 1);

	std::printf("Scale %d\n", Scale);
	FChildProcess Peer(WEFTA_PEER_PATH, {"--scale", std::to_string(Scale)});
	if (!Peer.WaitForLineContaining("Serving the sample scene", 120s))
	{
		std::fprintf(stderr, "the peer did not start:\n%s\n", Peer.GetOutput().c_str());
		return false;
	}
	FChildProcess Host(WEFTA_EDITOR_HOST_PATH,
		{"--project", Folder + "/Project", "--timeout", "120", "--script", "open,update"},
		ZevTestSupport::EChildErrors::ToTestErrors);
	const std::optional<int> Exit = Host.WaitForExit(600s);
	// The host is reaped: its children's figures are its own.
	rusage Usage{};
	::getrusage(RUSAGE_CHILDREN, &Usage);
	Peer.Signal(SIGTERM);
	Peer.WaitForExit(60s);
	std::error_code Ignored;
	std::filesystem::remove_all(Folder, Ignored);
	if (Exit != 0)
	{
		std::fprintf(stderr, "the host failed:\n%s\n", Host.GetOutput().c_str());
		return false;
	}

	const std::smatch Total = [&Host] {
		std::smatch Match;
		std::regex_search(Host.GetOutput(), Match,
			std::regex("Update: the garment and the avatar are in the window after ([0-9]+) ms"));
		return Match;
	}();
	std::printf("  Update to both filed: %s ms (first Update of a fresh host); peak memory of the programs run so far "
				"%.0f MB\n",
		Total.empty() ? "?" : Total[1].str().c_str(), double(Usage.ru_maxrss) / 1024.0);
	const std::pair<const char*, SurfaceMesh> Objects[] = {
		{"Garment", ZevWeftaSample::BuildSampleGarment(Scale)}, {"Avatar", ZevWeftaSample::BuildSampleAvatar(Scale)}};
	for (const auto& [Name, Mesh] : Objects)
	{
		double Carried = 0.0;
		double Built = 0.0;
		if (!ReadHostFigures(Host.GetOutput(), Name, Carried, Built))
		{
			std::fprintf(stderr, "the host printed no figures for the %s:\n%s\n", Name, Host.GetOutput().c_str());
			return false;
		}
		const FPayloadFigures Payload = MeasurePayload(Mesh);
		std::printf("  %s: %lld triangles, payload %.1f MB: transfer %.0f ms, decode %.0f ms, build and scene %.0f ms "
					"(memcpy of the payload %.2f ms, build and scene %.0f x that)\n",
			Name, static_cast<long long>(Payload.Triangles), double(Payload.Bytes) / 1e6,
			std::max(0.0, Carried - Payload.DecodeMs), Payload.DecodeMs, Built, Payload.MemcpyMs,
			Built / std::max(Payload.MemcpyMs, 1e-3));
	}
	return true;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	std::vector<int> Scales;
	for (int Index = 1; Index < ArgumentCount; ++Index)
	{
		Scales.push_back(std::atoi(Arguments[Index]));
	}
	if (Scales.empty())
	{
		Scales = {1, 330};
	}
	for (const int Scale : Scales)
	{
		if (Scale < 1 || !RunScale(Scale))
		{
			return 1;
		}
	}
	return 0;
}
