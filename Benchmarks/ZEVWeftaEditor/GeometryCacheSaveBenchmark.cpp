// Copyright ZEV. All Rights Reserved.

// Saving a garment of about 100,000 triangles animated over 300 frames (about 360 MB of frame data)
// as a geometry cache, timed per frame beside memcpy of one frame's bytes in the same process. The
// goal is at most 20x that memcpy per frame. Peak resident memory is printed before and after, with
// the bytes the cache's samples encode to: beyond those, memory must not grow with the frame count.
//
// Usage: ZEVWeftaEditorGeometryCacheSaveBenchmark [frames, default 300] [grid side, default 224]

#include "Async/ParallelFor.h"
#include "CoreMinimal.h"
#include "GeometryCache.h"
#include "GeometryCacheCodecBase.h"
#include "GeometryCacheTrackStreamable.h"
#include "Templates/Casts.h"
#include "UObject/BulkBlobs.h"
#include "UObject/UObjectGlobals.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVRuntimeUtils.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

/** Processor time of the whole process (all its threads), in seconds: beside wall-clock time it shows what a busy machine adds. */
double ProcessSeconds()
{
	rusage Usage{};
	getrusage(RUSAGE_SELF, &Usage);
	return double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
		double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
}

double PeakResidentMiB()
{
	rusage Usage{};
	getrusage(RUSAGE_SELF, &Usage);
	return static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

/** A square cloth of Side x Side quads, two triangles each, ten centimetres apart, facing +Z. */
ZevWeftaCore::SurfaceMesh MakeCloth(int32 Side)
{
	ZevWeftaCore::SurfaceMesh Mesh;
	ZevWeftaCore::Surface& Surface = Mesh.Surfaces.emplace_back();
	const int32 Row = Side + 1;
	for (int32 Y = 0; Y <= Side; ++Y)
	{
		for (int32 X = 0; X <= Side; ++X)
		{
			Surface.Positions.push_back({10.0f * X, 10.0f * Y, 0.0f});
			Surface.Normals.push_back({0.0f, 0.0f, 1.0f});
			Surface.UVs.push_back({float(X) / Side, float(Y) / Side});
		}
	}
	ZevWeftaCore::SurfaceGroup& Group = Surface.Groups.emplace_back();
	for (int32 Y = 0; Y < Side; ++Y)
	{
		for (int32 X = 0; X < Side; ++X)
		{
			const int32 Corner = Y * Row + X;
			Group.Indices.insert(Group.Indices.end(), {Corner, Corner + 1, Corner + Row});
			Group.Indices.insert(Group.Indices.end(), {Corner + 1, Corner + Row + 1, Corner + Row});
		}
	}
	return Mesh;
}

/** The cloth waving: each frame a travelling wave along X, with its normals. */
ZevWeftaCore::MeshAnimation MakeWave(ZevWeftaCore::SurfaceMesh Mesh, int32 Frames)
{
	ZevWeftaCore::MeshAnimation Anim;
	const ZevWeftaCore::Surface& Surface = Mesh.Surfaces[0];
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		ZevWeftaCore::MeshFrame& Out = Anim.Frames.emplace_back();
		Out.Time = Frame / 30.0;
		Out.Positions.reserve(Surface.Positions.size());
		Out.Normals.reserve(Surface.Positions.size());
		for (const ZevWeftaCore::Vec3& Rest : Surface.Positions)
		{
			const float Phase = Rest.X * 0.01f + Frame * 0.2f;
			const float Slope = 0.2f * std::cos(Phase);
			const float Length = std::sqrt(1.0f + Slope * Slope);
			Out.Positions.push_back({Rest.X, Rest.Y, 20.0f * std::sin(Phase)});
			Out.Normals.push_back({-Slope / Length, 0.0f, 1.0f / Length});
		}
	}
	Anim.Mesh = std::move(Mesh);
	return Anim;
}

/** The median time of memcpy of one frame's positions and normals into buffers written before. */
double MemcpyOneFrame(const ZevWeftaCore::MeshFrame& Frame)
{
	const size_t Bytes = Frame.Positions.size() * sizeof(ZevWeftaCore::Vec3);
	std::vector<uint8> Destination(2 * Bytes, 1);
	std::vector<double> Times;
	for (int32 Run = 0; Run < 50; ++Run)
	{
		const Clock::time_point Start = Clock::now();
		std::memcpy(Destination.data(), Frame.Positions.data(), Bytes);
		std::memcpy(Destination.data() + Bytes, Frame.Normals.data(), Bytes);
		Times.push_back(std::chrono::duration<double>(Clock::now() - Start).count());
	}
	volatile uint8 Sink = Destination[Bytes];
	(void)Sink;
	std::sort(Times.begin(), Times.end());
	return Times[Times.size() / 2];
}

/** The median time of Work over a few runs. */
template <typename WorkType>
double MedianSeconds(const WorkType& Work)
{
	std::vector<double> Times;
	for (int32 Run = 0; Run < 9; ++Run)
	{
		const Clock::time_point Start = Clock::now();
		Work();
		Times.push_back(std::chrono::duration<double>(Clock::now() - Start).count());
	}
	std::sort(Times.begin(), Times.end());
	return Times[Times.size() / 2];
}

/**
 * Where a frame's time goes: its tangent frames alone, the whole sample it writes (tangent frames,
 * packing and bounds), and the codec's encoding of a frame that shares the first sample's topology.
 */
void PrintBreakdown(const ZevWeftaCore::MeshAnimation& Anim, UGeometryCacheTrackStreamable& Track, double Memcpy)
{
	FGeometryCacheMeshData MeshData;
	Track.GetMeshDataAtTime(0.0f, MeshData);
	const ZevWeftaCore::MeshFrame& Frame = Anim.Frames[0];
	const std::vector<ZevWeftaCore::Vec2> UVs = ZEVRuntimeUtils::ToArrVec2(MeshData.TextureCoordinates);
	const std::vector<int32_t> Indices = ZEVRuntimeUtils::ToArrInt(MeshData.Indices);
	TArray<FVector3f> TangentsX;
	TArray<FVector3f> TangentsY;
	const double Tangents = MedianSeconds([&] {
		ZEVRuntimeUtils::ComputeTangentSpace(Frame.Positions, UVs, Frame.Normals, Indices, TangentsY, TangentsX);
	});
	UE::ZEVWeftaEditor::GeometryCache::FZEVFrameSampleWriter Writer(MeshData);
	const double Sample = MedianSeconds([&] {
		Writer.Write(Frame, MeshData);
	});
	TArray<uint8> Encoded;
	const double Encode = MedianSeconds([&] {
		Encoded.Reset();
		Track.GetCodec()->EncodeSample(MeshData, Encoded, false);
	});
	std::printf("a frame's parts: tangent frames %.3f ms (%.1fx memcpy), the whole sample with them %.3f ms (%.1fx), "
				"encoding %.3f ms (%.1fx)\n",
		Tangents * 1000.0, Tangents / Memcpy, Sample * 1000.0, Sample / Memcpy, Encode * 1000.0, Encode / Memcpy);
}

/** The bytes the track's samples are stored in, as its package would save them. */
double EncodedMiB(UGeometryCacheTrackStreamable& Track)
{
	FBulkBlobWriter Blobs;
	Track.SaveBulkBlobs(Blobs);
	uint64 Bytes = 0;
	for (const TPair<FString, TArray<uint8>>& Blob : Blobs.GetBlobs())
	{
		Bytes += (uint64)Blob.Value.Num();
	}
	return double(Bytes) / (1024.0 * 1024.0);
}
} // namespace

int main(int Argc, char** Argv)
{
	const int32 Frames = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 300;
	const int32 Side = Argc > 2 ? std::max(1, std::atoi(Argv[2])) : 224;
	const ZevWeftaCore::MeshAnimation Anim = MakeWave(MakeCloth(Side), Frames);
	const size_t Vertices = Anim.Mesh.Surfaces[0].Positions.size();
	const double FrameMiB = double(2 * Vertices * sizeof(ZevWeftaCore::Vec3)) / (1024.0 * 1024.0);
	std::printf("%d triangles, %zu vertices, %d frames of %.2f MiB (%.0f MiB); peak RSS with the animation %.0f MiB\n",
		2 * Side * Side, Vertices, Frames, FrameMiB, FrameMiB * Frames, PeakResidentMiB());

	const double Memcpy = MemcpyOneFrame(Anim.Frames[0]);
	const double PeakBefore = PeakResidentMiB();
	const double ProcessorStart = ProcessSeconds();
	const Clock::time_point Start = Clock::now();
	ZEVEditorUtils::SaveAsGeometryCache(TEXT("/Game/Bench"), TEXT("Cloth"), Anim);
	const double Total = std::chrono::duration<double>(Clock::now() - Start).count();
	const double Processor = ProcessSeconds() - ProcessorStart;
	const double PeakAfter = PeakResidentMiB();

	UGeometryCache* Cache = FindObject<UGeometryCache>(nullptr, TEXT("/Game/Bench/Cloth.Cloth"));
	UGeometryCacheTrackStreamable* Track =
		Cache && Cache->Tracks.Num() == 1 ? Cast<UGeometryCacheTrackStreamable>(Cache->Tracks[0]) : nullptr;
	if (!Track || Track->GetNumSamples() != Frames)
	{
		std::fprintf(stderr, "the cache did not get one sample per frame\n");
		return 1;
	}
	const double PerFrame = Total / Frames;
	const double Encoded = EncodedMiB(*Track);
	PrintBreakdown(Anim, *Track, Memcpy);
	std::printf("memcpy of one frame: %.3f ms\n", Memcpy * 1000.0);
	std::printf("SaveAsGeometryCache: %.1f ms in all, %.3f ms a frame, %.1fx memcpy (goal 20x); processor time "
				"%.3f ms a frame over %d threads at most\n",
		Total * 1000.0, PerFrame * 1000.0, PerFrame / Memcpy, Processor * 1000.0 / Frames,
		UE::Core::ParallelFor::GetMaxConcurrency());
	std::printf("peak RSS %.0f MiB before, %.0f MiB after: grew %.0f MiB, of which %.0f MiB encoded samples "
				"(%.2f MiB a frame); %.0f MiB beyond them\n",
		PeakBefore, PeakAfter, PeakAfter - PeakBefore, Encoded, Encoded / Frames, PeakAfter - PeakBefore - Encoded);
	return 0;
}
