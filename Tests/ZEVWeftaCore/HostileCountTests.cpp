// Copyright ZEV. All Rights Reserved.

// Counts read from a payload are not trusted with memory: a count its bytes cannot hold fails
// before anything is allocated when the stream can tell what it holds, and memory grows only
// step by step with the data when it cannot. File-backed payloads decode like in-memory ones.

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
constexpr uint64_t HostileCount = uint64_t(1) << 40;

/** A stream buffer over bytes that cannot seek, like a pipe. */
class NonSeekableBuffer : public std::streambuf
{
public:
	explicit NonSeekableBuffer(std::string InBytes)
		: bytes(std::move(InBytes))
	{
		setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
	}

private:
	std::string bytes;
};

struct HostileCase
{
	const char* Name;
	std::string Bytes;
	std::function<void(cereal::BinaryInputArchive&)> ReadValue;
};

template <typename T>
std::function<void(cereal::BinaryInputArchive&)> Reader()
{
	return [](cereal::BinaryInputArchive& Archive) {
		T Value;
		Read(Archive, Value);
	};
}

std::vector<HostileCase> HostileCases()
{
	const std::string Tail(64, '\x01');
	return {
		{"byte vector", ByteWriter().I32(0).F32(1).F32(1).U64(HostileCount).Bytes + Tail, Reader<Image>()},
		{"Vec3 vector", ByteWriter().Text("name").I32(5).I32(1).I32(0).I32(0).U64(HostileCount).Bytes + Tail,
			Reader<Surface>()},
		{"vector of structs", ByteWriter().U64(HostileCount).Bytes + Tail, Reader<SurfaceMesh>()},
		{"vector of vectors", ByteWriter().U64(0).U64(0).U64(HostileCount).Bytes + Tail, Reader<SurfaceMesh>()},
		{"one list of a vector of vectors", ByteWriter().U64(0).U64(0).U64(1).U64(HostileCount).Bytes + Tail,
			Reader<SurfaceMesh>()},
		{"map", ByteWriter().U64(0).U64(0).U64(0).U64(HostileCount).Bytes + Tail, Reader<SurfaceMesh>()},
		{"string", ByteWriter().I32(-1).Zeros(40).U64(HostileCount).Bytes + Tail, Reader<Joint>()},
		{"wide string", ByteWriter().U64(HostileCount).Bytes + Tail, Reader<std::wstring>()},
		// Just one element more than the bytes left could hold.
		{"count one too large", ByteWriter().I32(0).F32(1).F32(1).U64(65).Bytes + Tail, Reader<Image>()},
	};
}

TEST(HostileCount, FailsBeforeAllocatingWhenTheStreamCanTell)
{
	for (const HostileCase& Case : HostileCases())
	{
		PayloadInputBuffer Buffer(Case.Bytes.data(), Case.Bytes.size());
		std::istream PayloadStream(&Buffer);
		std::istringstream StringStream(Case.Bytes);
		for (std::istream* Stream : {&PayloadStream, static_cast<std::istream*>(&StringStream)})
		{
			PayloadInputArchive Archive(*Stream);
			ScopedAllocationProbe Probe;
			EXPECT_THROW(Case.ReadValue(Archive), cereal::Exception) << Case.Name;
			// Only the exception's message may be allocated.
			EXPECT_LT(Probe.LargestAllocation(), 1024u) << Case.Name;
		}
	}
}

TEST(HostileCount, GrowsInBoundedStepsWhenTheStreamCannotTell)
{
	for (const HostileCase& Case : HostileCases())
	{
		NonSeekableBuffer Buffer(Case.Bytes);
		std::istream NonSeekableStream(&Buffer);
		PayloadInputArchive PayloadArchive(NonSeekableStream);
		std::istringstream StringStream(Case.Bytes);
		cereal::BinaryInputArchive PlainArchive(StringStream);
		for (cereal::BinaryInputArchive* Archive :
			{static_cast<cereal::BinaryInputArchive*>(&PayloadArchive), &PlainArchive})
		{
			ScopedAllocationProbe Probe;
			EXPECT_THROW(Case.ReadValue(*Archive), cereal::Exception) << Case.Name;
			EXPECT_LE(Probe.LargestAllocation(), 2u << 20) << Case.Name;
		}
	}
}

TEST(HostileCount, ProbeSeesTheAllocationsOfAValidPayload)
{
	// Guards the two tests above against passing only because the probe sees nothing.
	Image Original{ImagePixelFormat::Rgba8, 512, 512, std::vector<uint8_t>(512 * 512 * 4, 7)};
	const std::string Bytes = Encode(Original);
	Image Decoded;
	ScopedAllocationProbe Probe;
	Decode(Bytes, Decoded);
	EXPECT_GE(Probe.LargestAllocation(), Original.Pixels.size());
	EXPECT_EQ(Decoded, Original);
}

TEST(HostileCount, ValidPayloadLargerThanOneStepDecodesFromAStreamThatCannotTell)
{
	// More pixels, and more surfaces, than one growth step holds, neither a multiple of it.
	SurfaceMesh Original;
	Original.Images[3] = Image{ImagePixelFormat::Rgba16, 1, 1, std::vector<uint8_t>((3u << 20) + 7)};
	for (std::size_t Index = 0; Index < Original.Images[3].Pixels.size(); ++Index)
	{
		Original.Images[3].Pixels[Index] = static_cast<uint8_t>(Index * 31);
	}
	Original.Surfaces.resize(20000);
	for (std::size_t Index = 0; Index < Original.Surfaces.size(); ++Index)
	{
		Original.Surfaces[Index].Name = std::to_string(Index);
	}
	NonSeekableBuffer Buffer(Encode(Original));
	std::istream Stream(&Buffer);
	PayloadInputArchive Archive(Stream);
	SurfaceMesh Decoded;
	Read(Archive, Decoded);
	EXPECT_TRUE(Decoded == Original);
}

TEST(HostileCount, FileBackedPayloadDecodes)
{
	const ObjectTypeInfo Info{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData};
	FilledValue<SurfaceMesh> Filled;
	Filled.Value.Images[1 << 20] = Image{ImagePixelFormat::Rgba8, 256, 256, std::vector<uint8_t>(256 * 256 * 4, 9)};
	const std::string Path = ::testing::TempDir() + "wefta_encoding_test_" + std::to_string(::getpid()) + ".dat";
	{
		std::ofstream File(Path, std::ios::binary | std::ios::trunc);
		cereal::BinaryOutputArchive Archive(File);
		WriteSurfaceMeshRecord(Archive, Info, Filled.Value);
	}
	{
		// Opened the way a receiver opens a temporary file: read and write, binary, not truncated.
		std::fstream File(Path, std::ios::in | std::ios::out | std::ios::binary);
		ASSERT_TRUE(File.is_open());
		PayloadInputArchive Archive(File);
		ObjectTypeInfo DecodedInfo;
		SurfaceMesh DecodedMesh;
		Read(Archive, DecodedInfo);
		Read(Archive, DecodedMesh);
		EXPECT_EQ(DecodedInfo, Info);
		EXPECT_TRUE(DecodedMesh == Filled.Value);
	}
	std::remove(Path.c_str());
}
} // namespace
} // namespace ZevWeftaCoreTests
