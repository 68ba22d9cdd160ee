// Copyright ZEV. All Rights Reserved.

// The texture set of a received mesh with four 4096 x 4096 RGBA8 pictures (256 MiB of pixels),
// timed beside memcpy of the same bytes in the same process: the first call in the fresh process,
// then warm calls that replace the textures in place. The floor is one copy and one swap pass;
// the goal is at most 3x memcpy into a fresh destination, which pays the same page faults as the
// new texture sources. Peak resident memory is printed after each step.
//
// Usage: ZEVWeftaEditorTextureSetBenchmark [warm runs, default 5]

#include "CoreMinimal.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "ZEVEditorUtilsTestAccess.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr size_t ImageCount = 4;
constexpr size_t ImageSide = 4096;
constexpr size_t ImageBytes = ImageSide * ImageSide * 4;

ZevWeftaCore::SurfaceMesh MakeMesh()
{
	ZevWeftaCore::SurfaceMesh Mesh;
	for (size_t Key = 0; Key < ImageCount; ++Key)
	{
		ZevWeftaCore::Image& Img = Mesh.Images[static_cast<int32_t>(Key)];
		Img.Format = ZevWeftaCore::ImagePixelFormat::Rgba8;
		Img.Width = Img.Height = static_cast<float>(ImageSide);
		Img.Pixels.resize(ImageBytes);
		for (size_t Index = 0; Index < ImageBytes; ++Index)
		{
			Img.Pixels[Index] = static_cast<uint8_t>(Index * 31 + Key);
		}
	}
	// One normal map, as a garment usually has.
	Mesh.Materials[1].Channels[ZevWeftaCore::MaterialChannel::Normal].ImageKey = 3;
	return Mesh;
}

double Seconds(const std::function<void()>& Work)
{
	const Clock::time_point Start = Clock::now();
	Work();
	return std::chrono::duration<double>(Clock::now() - Start).count();
}

double Median(std::vector<double> Values)
{
	std::sort(Values.begin(), Values.end());
	return Values[Values.size() / 2];
}

double PeakResidentMiB()
{
	rusage Usage{};
	getrusage(RUSAGE_SELF, &Usage);
	return static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

/** Copies every picture into destinations allocated for the copy, untouched before it. */
double MemcpyIntoFreshBuffers(const ZevWeftaCore::SurfaceMesh& Mesh)
{
	std::vector<std::unique_ptr<uint8[]>> Buffers;
	const double Time = Seconds([&] {
		for (const auto& [Key, Img] : Mesh.Images)
		{
			Buffers.emplace_back(new uint8[Img.Pixels.size()]);
			std::memcpy(Buffers.back().get(), Img.Pixels.data(), Img.Pixels.size());
		}
	});
	volatile uint8 Sink = Buffers.back()[ImageBytes - 1];
	(void)Sink;
	return Time;
}

/** Copies every picture into destinations that were written before. */
double MemcpyIntoTouchedBuffers(const ZevWeftaCore::SurfaceMesh& Mesh, std::vector<std::vector<uint8>>& Buffers)
{
	return Seconds([&] {
		size_t Index = 0;
		for (const auto& [Key, Img] : Mesh.Images)
		{
			std::memcpy(Buffers[Index++].data(), Img.Pixels.data(), Img.Pixels.size());
		}
	});
}

double BuildTextureSet(const ZevWeftaCore::SurfaceMesh& Mesh)
{
	size_t Made = 0;
	const double Time = Seconds([&] {
		const TMap<uint32, TObjectPtr<UTexture2D>> Textures =
			FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("BenchMesh"));
		for (const TPair<uint32, TObjectPtr<UTexture2D>>& Entry : Textures)
		{
			Made += Entry.Value != nullptr ? 1 : 0;
		}
	});
	if (Made != ImageCount)
	{
		std::fprintf(stderr, "expected %zu textures, got %zu\n", ImageCount, Made);
		std::exit(1);
	}
	return Time;
}

void PrintLine(const char* What, double Time, double Baseline)
{
	const double MiB = static_cast<double>(ImageCount * ImageBytes) / (1024.0 * 1024.0);
	std::printf("%-44s %8.1f ms %8.0f MiB/s %6.2fx memcpy (fresh)   peak RSS %7.0f MiB\n", What, Time * 1000.0,
		MiB / Time, Time / Baseline, PeakResidentMiB());
}
} // namespace

int main(int Argc, char** Argv)
{
	const int WarmRuns = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 5;
	const ZevWeftaCore::SurfaceMesh Mesh = MakeMesh();
	std::printf("%zu pictures of %zu x %zu RGBA8, %zu MiB; peak RSS with the mesh alone %.0f MiB\n", ImageCount,
		ImageSide, ImageSide, ImageCount * ImageBytes >> 20, PeakResidentMiB());

	// First call in the fresh process: class lookups, new objects, new sources.
	const double FirstSet = BuildTextureSet(Mesh);
	std::printf("texture set, first call: %.1f ms, peak RSS %.0f MiB (mesh and textures)\n", FirstSet * 1000.0,
		PeakResidentMiB());
	const double FirstMemcpy = MemcpyIntoFreshBuffers(Mesh);
	PrintLine("memcpy into fresh buffers, first", FirstMemcpy, FirstMemcpy);
	PrintLine("texture set, first call", FirstSet, FirstMemcpy);

	std::vector<double> SetTimes;
	std::vector<double> FreshTimes;
	std::vector<double> TouchedTimes;
	std::vector<std::vector<uint8>> Touched(ImageCount, std::vector<uint8>(ImageBytes, 1));
	for (int Run = 0; Run < WarmRuns; ++Run)
	{
		SetTimes.push_back(BuildTextureSet(Mesh));
		FreshTimes.push_back(MemcpyIntoFreshBuffers(Mesh));
		TouchedTimes.push_back(MemcpyIntoTouchedBuffers(Mesh, Touched));
	}
	const double WarmFresh = Median(FreshTimes);
	PrintLine("memcpy into fresh buffers, warm (median)", WarmFresh, WarmFresh);
	PrintLine("memcpy into touched buffers, warm (median)", Median(TouchedTimes), WarmFresh);
	PrintLine("texture set, warm, replacing in place (median)", Median(SetTimes), WarmFresh);
	std::printf("goal: texture set at most 3x memcpy into fresh buffers: first %.2fx, warm %.2fx "
				"(%.2fx memcpy into touched buffers)\n",
		FirstSet / FirstMemcpy, Median(SetTimes) / WarmFresh, Median(SetTimes) / Median(TouchedTimes));

	ForEachObjectWithOuter(GetTransientPackage(), [](UObject* Object) {
		Object->ClearFlags(RF_Standalone);
	});
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	return 0;
}
