// Copyright ZEV. All Rights Reserved.

// Encode and decode throughput of a large surface mesh (1 M vertices in 4 surfaces, 2 M
// triangles, a 4096 x 4096 RGBA8 image) beside a memcpy of the same number of bytes into an
// already-touched destination. Each benchmark reports its bandwidth and its ratio to memcpy. The
// skinned variants decode the same mesh with one to four skin influences per vertex, as an avatar
// carries; their figures are per byte of that larger payload.

#include <chrono>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

#include <benchmark/benchmark.h>

#include "WeftaEncoding.h"
#include "WeftaPayloadBuffer.h"

namespace
{
using namespace ZevWeftaCore;
using Clock = std::chrono::steady_clock;

constexpr std::size_t SurfaceCount = 4;
constexpr std::size_t VerticesPerSurface = (1u << 20) / SurfaceCount;
constexpr std::size_t TrianglesPerSurface = (2u << 20) / SurfaceCount;
constexpr std::size_t ImageSide = 4096;

SurfaceMesh MakeMesh()
{
	SurfaceMesh Mesh;
	for (std::size_t SurfaceIndex = 0; SurfaceIndex < SurfaceCount; ++SurfaceIndex)
	{
		Surface& Part = Mesh.Surfaces.emplace_back();
		Part.Name = "Surface" + std::to_string(SurfaceIndex);
		Part.BaseVertexIndex = static_cast<int32_t>(SurfaceIndex * VerticesPerSurface);
		for (std::size_t Vertex = 0; Vertex < VerticesPerSurface; ++Vertex)
		{
			const float Value = static_cast<float>(Vertex);
			Part.Positions.push_back({Value, Value * 0.5f, Value * 0.25f});
			Part.Normals.push_back({0.0f, 0.0f, 1.0f});
			Part.Tangents.push_back({1.0f, 0.0f, 0.0f});
			Part.UVs.push_back({Value / VerticesPerSurface, 0.5f});
		}
		SurfaceGroup& Group = Part.Groups.emplace_back();
		Group.MaterialId = 1;
		for (std::size_t Index = 0; Index < TrianglesPerSurface * 3; ++Index)
		{
			Group.Indices.push_back(static_cast<int32_t>(Index % VerticesPerSurface));
		}
	}
	Mesh.Materials[1].Id = 1;
	Mesh.Materials[1].Name = "Fabric";
	Image& Texture = Mesh.Images[0];
	Texture.Width = Texture.Height = static_cast<float>(ImageSide);
	Texture.Pixels.resize(ImageSide * ImageSide * 4);
	for (std::size_t Index = 0; Index < Texture.Pixels.size(); ++Index)
	{
		Texture.Pixels[Index] = static_cast<uint8_t>(Index);
	}
	return Mesh;
}

const SurfaceMesh& SampleMesh()
{
	static const SurfaceMesh Mesh = MakeMesh();
	return Mesh;
}

const SurfaceMesh& SkinnedSampleMesh()
{
	static const SurfaceMesh Mesh = [] {
		SurfaceMesh Skinned = MakeMesh();
		Skinned.SkinInfluences.resize(SurfaceCount * VerticesPerSurface);
		for (std::size_t Vertex = 0; Vertex < Skinned.SkinInfluences.size(); ++Vertex)
		{
			for (std::size_t Index = 0; Index <= Vertex % 4; ++Index)
			{
				Skinned.SkinInfluences[Vertex].push_back({static_cast<int32_t>(Index), 0.25f});
			}
		}
		return Skinned;
	}();
	return Mesh;
}

std::vector<char> EncodePayload(const SurfaceMesh& Mesh)
{
	PayloadOutputBuffer Buffer;
	std::ostream Stream(&Buffer);
	cereal::BinaryOutputArchive Archive(Stream);
	Write(Archive, Mesh);
	return std::vector<char>(Buffer.Data(), Buffer.Data() + Buffer.Size());
}

const std::vector<char>& SamplePayload()
{
	static const std::vector<char> Payload = EncodePayload(SampleMesh());
	return Payload;
}

const std::vector<char>& SkinnedSamplePayload()
{
	static const std::vector<char> Payload = EncodePayload(SkinnedSampleMesh());
	return Payload;
}

double MemcpyBytesPerSecond = 0.0;

/** Times the loop of a benchmark, reports GB/s and, once memcpy has run, the ratio to it; returns bytes per second. */
template <typename Body>
double Measure(benchmark::State& State, Body&& RunOnce, std::size_t Bytes = SamplePayload().size())
{
	double Seconds = 0.0;
	for (auto _ : State)
	{
		const Clock::time_point Start = Clock::now();
		RunOnce();
		Seconds += std::chrono::duration<double>(Clock::now() - Start).count();
	}
	const double BytesPerSecond = static_cast<double>(Bytes) * static_cast<double>(State.iterations()) / Seconds;
	State.SetBytesProcessed(static_cast<int64_t>(Bytes) * State.iterations());
	State.counters["GB/s"] = BytesPerSecond / 1e9;
	if (MemcpyBytesPerSecond > 0.0)
	{
		State.counters["x_memcpy"] = BytesPerSecond / MemcpyBytesPerSecond;
	}
	return BytesPerSecond;
}

void Memcpy(benchmark::State& State)
{
	const std::vector<char>& Source = SamplePayload();
	std::vector<char> Destination(Source.size(), 1);
	MemcpyBytesPerSecond = Measure(State, [&] {
		std::memcpy(Destination.data(), Source.data(), Source.size());
		benchmark::ClobberMemory();
	});
}

// A sender that keeps its payload buffer between sends writes into memory it already touched.
void EncodeIntoReusedBuffer(benchmark::State& State)
{
	PayloadOutputBuffer Buffer;
	std::ostream Stream(&Buffer);
	Measure(State, [&] {
		Buffer.Clear();
		cereal::BinaryOutputArchive Archive(Stream);
		Write(Archive, SampleMesh());
		benchmark::DoNotOptimize(Buffer.Data());
	});
}

// A sender that builds a new payload for every send also pays for fresh memory.
void EncodeIntoNewBuffer(benchmark::State& State)
{
	Measure(State, [] {
		PayloadOutputBuffer Buffer;
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		Write(Archive, SampleMesh());
		benchmark::DoNotOptimize(Buffer.Data());
	});
}

void DecodeIntoReusedValue(benchmark::State& State)
{
	const std::vector<char>& Payload = SamplePayload();
	SurfaceMesh Mesh;
	Measure(State, [&] {
		PayloadInputBuffer Buffer(Payload.data(), Payload.size());
		std::istream Stream(&Buffer);
		PayloadInputArchive Archive(Stream);
		Read(Archive, Mesh);
		benchmark::DoNotOptimize(Mesh.Surfaces.data());
	});
}

// The receive path decodes every message into a new value.
void DecodeIntoNewValue(benchmark::State& State)
{
	const std::vector<char>& Payload = SamplePayload();
	Measure(State, [&] {
		PayloadInputBuffer Buffer(Payload.data(), Payload.size());
		std::istream Stream(&Buffer);
		PayloadInputArchive Archive(Stream);
		SurfaceMesh Mesh;
		Read(Archive, Mesh);
		benchmark::DoNotOptimize(Mesh.Surfaces.data());
	});
}

void DecodeSkinnedIntoReusedValue(benchmark::State& State)
{
	const std::vector<char>& Payload = SkinnedSamplePayload();
	SurfaceMesh Mesh;
	Measure(
		State,
		[&] {
		PayloadInputBuffer Buffer(Payload.data(), Payload.size());
		std::istream Stream(&Buffer);
		PayloadInputArchive Archive(Stream);
		Read(Archive, Mesh);
		benchmark::DoNotOptimize(Mesh.SkinInfluences.data());
		},
		Payload.size());
}

void DecodeSkinnedIntoNewValue(benchmark::State& State)
{
	const std::vector<char>& Payload = SkinnedSamplePayload();
	Measure(
		State,
		[&] {
		PayloadInputBuffer Buffer(Payload.data(), Payload.size());
		std::istream Stream(&Buffer);
		PayloadInputArchive Archive(Stream);
		SurfaceMesh Mesh;
		Read(Archive, Mesh);
		benchmark::DoNotOptimize(Mesh.SkinInfluences.data());
		},
		Payload.size());
}
} // namespace

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(EncodeIntoReusedBuffer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(EncodeIntoNewBuffer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DecodeIntoReusedValue)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DecodeIntoNewValue)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DecodeSkinnedIntoReusedValue)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DecodeSkinnedIntoNewValue)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
