// Copyright ZEV. All Rights Reserved.

// Fur for one fabric at the groom's vertex limit: 16,777,215 strand vertices of 8 segments, every
// map present (512 x 512 RGBA8 each), curl and both bends on. Placement and the hair description are
// timed as the first call in this fresh process, beside memcpy of as many bytes as the hair
// description holds into a fresh destination (the same page faults). Goal: under 1 s on one core
// (at least 17 M strand vertices a second) and peak memory at most 3x the hair description's size.
//
// Usage: ZEVWeftaEditorFurStrandsBenchmark [grid side in quads, default 300]

#include "CoreMinimal.h"
#include "HairDescription.h"
#include "Utils/ZEVWeftaEditorFur.h"

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace UE::ZEVWeftaEditor::Fur;
using Clock = std::chrono::steady_clock;

constexpr int32 MapSide = 512;

/** This thread's processor time: on a busy machine it leaves out the time others had the core. */
double ThreadCpuSeconds()
{
	timespec Now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
	return (double)Now.tv_sec + (double)Now.tv_nsec * 1.0e-9;
}

/** Wall-clock seconds of Work; its processor seconds go to OutCpuSeconds. */
double Seconds(const std::function<void()>& Work, double* OutCpuSeconds = nullptr)
{
	const double CpuStart = ThreadCpuSeconds();
	const Clock::time_point Start = Clock::now();
	Work();
	const double Elapsed = std::chrono::duration<double>(Clock::now() - Start).count();
	if (OutCpuSeconds)
	{
		*OutCpuSeconds = ThreadCpuSeconds() - CpuStart;
	}
	return Elapsed;
}

/** A /proc/self/status value in bytes (VmRSS now, VmHWM the peak so far). */
int64 StatusBytes(const char* Key)
{
	std::ifstream Status("/proc/self/status");
	std::string Line;
	while (std::getline(Status, Line))
	{
		if (Line.rfind(Key, 0) == 0)
		{
			return std::strtoll(Line.c_str() + std::strlen(Key) + 1, nullptr, 10) * 1024;
		}
	}
	return 0;
}

/**
 * FNV-1a over every value the hair description holds and the generator's next draw: a reworked
 * generator must print the same figure as the one before it.
 */
uint64_t OutputChecksum(const FHairDescription& Description)
{
	uint64_t Hash = 0xCBF29CE484222325ull;
	const auto Add = [&Hash](const void* Data, size_t Bytes) {
		for (size_t Index = 0; Index < Bytes; ++Index)
		{
			Hash = (Hash ^ static_cast<const uint8_t*>(Data)[Index]) * 0x100000001B3ull;
		}
	};
	const TStrandAttributesConstRef<int> Counts =
		Description.StrandAttributes().GetAttributesRef<int>(HairAttribute::Strand::VertexCount);
	const TVertexAttributesConstRef<FVector3f> Positions =
		Description.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Position);
	const TVertexAttributesConstRef<FVector3f> Colors =
		Description.VertexAttributes().GetAttributesRef<FVector3f>(HairAttribute::Vertex::Color);
	const TVertexAttributesConstRef<float> Widths =
		Description.VertexAttributes().GetAttributesRef<float>(HairAttribute::Vertex::Width);
	if (Description.GetNumStrands() > 0)
	{
		Add(&Counts[FStrandID(0)], sizeof(int) * Description.GetNumStrands());
	}
	if (Description.GetNumVertices() > 0)
	{
		Add(&Positions[FVertexID(0)], sizeof(FVector3f) * Description.GetNumVertices());
		Add(&Colors[FVertexID(0)], sizeof(FVector3f) * Description.GetNumVertices());
		Add(&Widths[FVertexID(0)], sizeof(float) * Description.GetNumVertices());
	}
	const int NextDraw = std::rand();
	Add(&NextDraw, sizeof(NextDraw));
	return Hash;
}

/**
 * The draws the fur took from srand(Seed), found by drawing again from the seed until the draws
 * that followed the fur come up (NumFollowing of them, taken right after it), and the time those
 * draws take alone: a floor no rework of the fur goes below while it draws from the C library.
 */
int64 ReplayDraws(unsigned Seed, const int (&Following)[4], double& OutSeconds, double& OutCpuSeconds)
{
	int64 Draws = 0;
	OutSeconds = Seconds(
		[&] {
		std::srand(Seed);
		int Recent[4] = {};
		for (;;)
		{
			Recent[Draws++ % 4] = std::rand();
			if (Draws >= 4 && Recent[(Draws - 4) % 4] == Following[0] && Recent[(Draws - 3) % 4] == Following[1] &&
				Recent[(Draws - 2) % 4] == Following[2] && Recent[(Draws - 1) % 4] == Following[3])
			{
				return;
			}
		}
		},
		&OutCpuSeconds);
	return Draws - 4;
}

/** Resets the peak so far to the resident size now. */
void ResetPeak()
{
	std::ofstream("/proc/self/clear_refs") << "5";
}

ZevWeftaCore::Image MakeMap(uint8_t Low, uint8_t High, int32 Salt)
{
	ZevWeftaCore::Image Image;
	Image.Width = Image.Height = (float)MapSide;
	Image.Pixels.resize((size_t)MapSide * MapSide * 4);
	for (size_t Index = 0; Index < Image.Pixels.size(); ++Index)
	{
		Image.Pixels[Index] = (uint8_t)(Low + (Index * 2654435761u + Salt) % (High - Low + 1));
	}
	return Image;
}

/** A gently waved grid of Side x Side quads, two triangles each, with a unit UV square. */
FZEVFurFabric MakeFabric(int32 Side)
{
	FZEVFurFabric Fabric;
	for (int32 Y = 0; Y <= Side; ++Y)
	{
		for (int32 X = 0; X <= Side; ++X)
		{
			const float U = (float)X / Side;
			const float V = (float)Y / Side;
			Fabric.Positions.Add(FVector3f(100.0f * U, 100.0f * V, 3.0f * std::sin(10.0f * U)));
			Fabric.Normals.Add(FVector3f(-0.3f * std::cos(10.0f * U), 0.0f, 1.0f));
			Fabric.TangentsX.Add(FVector3f(1.0f, 0.0f, 0.3f * std::cos(10.0f * U)));
			Fabric.TangentsY.Add(FVector3f(0.0f, 1.0f, 0.0f));
			Fabric.UVs.Add(FVector2f(U, V));
		}
	}
	for (int32 Y = 0; Y < Side; ++Y)
	{
		for (int32 X = 0; X < Side; ++X)
		{
			const int32 Corner = Y * (Side + 1) + X;
			Fabric.Indices.Append(
				{Corner, Corner + 1, Corner + Side + 1, Corner + 1, Corner + Side + 2, Corner + Side + 1});
		}
	}
	return Fabric;
}

ZevWeftaCore::FurSettings MakeSettings()
{
	ZevWeftaCore::FurSettings Settings;
	ZevWeftaCore::Transform Tiling;
	Tiling.Part2 = ZevWeftaCore::Vec3{2.0f, 2.0f, 1.0f};
	Tiling.Part3 = ZevWeftaCore::Vec4{0.0f, 0.0f, 0.0f, 1.0f};
	const int32 Keys[] = {0, 1, 1, 2, 3, 3, 3, 4, 5};
	ZevWeftaCore::FurMapSlot* Slots[] = {&Settings.ColorMap, &Settings.LengthMap, &Settings.WidthMap,
		&Settings.DensityMap, &Settings.CurlMap, &Settings.Map5, &Settings.Map6, &Settings.Map7, &Settings.Map8};
	for (int32 Slot = 0; Slot < 9; ++Slot)
	{
		Slots[Slot]->ImageKey = Keys[Slot];
		Slots[Slot]->UVTransform = Tiling;
	}
	Settings.Color = ZevWeftaCore::Vec4{0.6f, 0.4f, 0.3f, 1.0f};
	Settings.Length = 2.0f;
	Settings.Width = 0.02f;
	Settings.Segments = 8.0f;
	Settings.Param1 = 0.5f;
	Settings.Param2 = 2.0f;
	Settings.Param4 = 0.5f;
	Settings.Direction = ZevWeftaCore::Vec3{0.0f, -1.0f, -0.5f};
	Settings.CurlRadius = 0.1f;
	Settings.CurlTurns = 1.5f;
	Settings.CurlVariation = 0.3f;
	Settings.LengthVariation = 0.2f;
	Settings.WidthVariation = 0.2f;
	return Settings;
}

/** The largest density whose fur stays within the vertex limit. */
float DensityAtTheLimit(const FZEVFurFabric& Fabric, ZevWeftaCore::FurSettings Settings)
{
	float Low = 0.0f;
	float High = 1.0e6f;
	for (int32 Step = 0; Step < 80; ++Step)
	{
		Settings.Density = 0.5f * (Low + High);
		(MeasureFurFabric(Fabric, Settings).IsOverVertexLimit() ? High : Low) = Settings.Density;
	}
	return Low;
}
} // namespace

int main(int ArgCount, char** Args)
{
	const int32 Side = ArgCount > 1 ? std::atoi(Args[1]) : 300;
	FImageMap Images;
	Images.emplace(0, MakeMap(0, 255, 1));
	Images.emplace(1, MakeMap(128, 255, 2));
	Images.emplace(2, MakeMap(255, 255, 3));
	Images.emplace(3, MakeMap(0, 255, 4));
	Images.emplace(4, MakeMap(96, 160, 5));
	Images.emplace(5, MakeMap(100, 155, 6));
	const FZEVFurFabric Fabric = MakeFabric(Side);
	ZevWeftaCore::FurSettings Settings = MakeSettings();
	Settings.Density = DensityAtTheLimit(Fabric, Settings);

	constexpr unsigned Seed = 1;
	std::srand(Seed);
	const int64 RssBefore = StatusBytes("VmRSS:");
	ResetPeak();
	FHairDescription Description;
	FZEVFurFabricMeasure Measure;
	TArray<FurStrandRecord> Records;
	const double MeasureSeconds = Seconds([&] {
		Measure = MeasureFurFabric(Fabric, Settings);
	});
	double PlaceCpu = 0.0;
	double BuildCpu = 0.0;
	double CopyCpu = 0.0;
	const double PlaceSeconds = Seconds(
		[&] {
		Records = PlaceFurStrands(Fabric, Measure, Settings, Images);
		},
		&PlaceCpu);
	bool bBuilt = false;
	const double BuildSeconds = Seconds(
		[&] {
		bBuilt = BuildHairDescription(Description, Records, FVector3f::ZeroVector);
		},
		&BuildCpu);
	const int64 PeakDuring = StatusBytes("VmHWM:");
	const int64 RecordBytes = (int64)Records.Num() * (int64)sizeof(FurStrandRecord);
	Records.Empty();

	const int64 Vertices = Description.GetNumVertices();
	const int64 OutputBytes = Vertices * (2 * (int64)sizeof(FVector3f) + (int64)sizeof(float)) +
		(int64)Description.GetNumStrands() * (int64)sizeof(int);
	std::unique_ptr<uint8_t[]> Source(new uint8_t[OutputBytes]);
	std::memset(Source.get(), 1, OutputBytes);
	std::unique_ptr<uint8_t[]> Target;
	const double CopySeconds = Seconds(
		[&] {
		Target.reset(new uint8_t[OutputBytes]);
		std::memcpy(Target.get(), Source.get(), OutputBytes);
		},
		&CopyCpu);

	const uint64_t Checksum = OutputChecksum(Description);
	int Following[4] = {};
	for (int& Draw : Following)
	{
		Draw = std::rand();
	}
	double DrawSeconds = 0.0;
	double DrawCpu = 0.0;
	// The checksum took the first draw after the fur.
	const int64 Draws = ReplayDraws(Seed, Following, DrawSeconds, DrawCpu) - 1;
	const double TotalSeconds = MeasureSeconds + PlaceSeconds + BuildSeconds;
	std::printf("fabric: %d triangles, density %.3f, %lld strands placed, %lld strand vertices (limit %lld)%s\n",
		Fabric.Indices.Num() / 3, Settings.Density, (long long)Description.GetNumStrands(), (long long)Vertices,
		(long long)FurVertexLimit, bBuilt ? "" : " NOT BUILT");
	std::printf("measure %.3f s, place %.3f s, build %.3f s: total %.3f s, %.1f M strand vertices/s\n", MeasureSeconds,
		PlaceSeconds, BuildSeconds, TotalSeconds, Vertices / TotalSeconds / 1.0e6);
	std::printf("processor time: place %.3f s, build %.3f s, total %.3f s; memcpy %.3f s; rand() draws alone %.3f s\n",
		PlaceCpu, BuildCpu, PlaceCpu + BuildCpu, CopyCpu, DrawCpu);
	std::printf("hair description %.1f MiB; memcpy of the same bytes into a fresh buffer %.3f s (%.1fx)\n",
		OutputBytes / 1048576.0, CopySeconds, TotalSeconds / CopySeconds);
	std::printf("strand records %.1f MiB; peak memory above the start %.1f MiB = %.2fx the hair description\n",
		RecordBytes / 1048576.0, (PeakDuring - RssBefore) / 1048576.0, (double)(PeakDuring - RssBefore) / OutputBytes);
	std::printf("rand(): %lld draws, %.3f s alone; output and next draw checksum %016llx\n", (long long)Draws,
		DrawSeconds, (unsigned long long)Checksum);
	return Vertices > 0 && Target[OutputBytes - 1] == 1 ? 0 : 1;
}
