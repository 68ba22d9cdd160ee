// Copyright ZEV. All Rights Reserved.

// Decoding a payload that lies in memory (a PayloadInputBuffer): blocks are copied straight out of
// the bytes and the skin's influence lists reuse the memory of a decoded value. The result must
// be what the stream path decodes from the same bytes.

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
using FSkin = std::vector<std::vector<SkinInfluence>>;

/** Vertices lists of FirstLength, FirstLength + 1, ... influences, cycling through up to four. */
FSkin MakeSkin(std::size_t Vertices, std::size_t FirstLength, int32_t Bone)
{
	FSkin Skin(Vertices);
	for (std::size_t Vertex = 0; Vertex < Vertices; ++Vertex)
	{
		for (std::size_t Index = 0; Index < (FirstLength + Vertex) % 5; ++Index)
		{
			Skin[Vertex].push_back({Bone + static_cast<int32_t>(Index), 0.25f * static_cast<float>(Index)});
		}
	}
	return Skin;
}

/** The stream path: a plain archive over a string stream, which copies nothing out of memory. */
template <typename T>
void DecodeThroughStream(const std::string& Bytes, T& Value)
{
	std::istringstream Stream(Bytes);
	cereal::BinaryInputArchive Archive(Stream);
	Read(Archive, Value);
}

struct FSkinReuseCase
{
	const char* Name;
	FSkin Before;
	FSkin After;
};

void PrintTo(const FSkinReuseCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

std::string CaseName(const ::testing::TestParamInfo<FSkinReuseCase>& Info)
{
	return Info.param.Name;
}

std::vector<FSkinReuseCase> SkinReuseCases()
{
	return {
		{"FromNothing", {}, MakeSkin(100, 1, 3)},
		{"MoreVertices", MakeSkin(10, 1, 3), MakeSkin(100, 2, 7)},
		{"FewerVertices", MakeSkin(100, 1, 3), MakeSkin(10, 3, 7)},
		{"LongerAndShorterLists", MakeSkin(100, 0, 3), MakeSkin(100, 3, 7)},
		{"ToNothing", MakeSkin(100, 1, 3), {}},
		{"EmptyLists", MakeSkin(100, 1, 3), FSkin(100)},
	};
}

class SkinDecodedOverAnEarlierSkin : public ::testing::TestWithParam<FSkinReuseCase>
{
};

TEST_P(SkinDecodedOverAnEarlierSkin, HoldsExactlyTheNewSkin)
{
	SurfaceMesh Expected;
	Expected.SkinInfluences = GetParam().After;
	const std::string Bytes = Encode(Expected);

	SurfaceMesh InMemory;
	InMemory.SkinInfluences = GetParam().Before;
	Decode(Bytes, InMemory);
	EXPECT_TRUE(InMemory == Expected);

	SurfaceMesh ThroughStream;
	ThroughStream.SkinInfluences = GetParam().Before;
	DecodeThroughStream(Bytes, ThroughStream);
	EXPECT_TRUE(ThroughStream == Expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SkinDecodedOverAnEarlierSkin, ::testing::ValuesIn(SkinReuseCases()), CaseName);

TEST(InMemoryDecode, ASkinOfTheSameShapeReusesEveryList)
{
	SurfaceMesh Original;
	Original.SkinInfluences = MakeSkin(1000, 1, 0);
	SurfaceMesh Changed;
	Changed.SkinInfluences = MakeSkin(1000, 1, 9);
	SurfaceMesh Decoded;
	Decode(Encode(Original), Decoded);

	const std::string Bytes = Encode(Changed);
	ScopedAllocationProbe Probe;
	Decode(Bytes, Decoded);
	EXPECT_EQ(Probe.LargestAllocation(), 0u);
	EXPECT_TRUE(Decoded == Changed);
}

TEST(InMemoryDecode, BlocksAtEveryAlignmentMatchTheStreamPath)
{
	// A name of each length shifts the blocks behind it to each alignment.
	for (std::size_t NameLength = 0; NameLength < 8; ++NameLength)
	{
		Surface Original;
		Original.Name = std::string(NameLength, 'n');
		for (int Index = 0; Index < 1000; ++Index)
		{
			const float Value = static_cast<float>(Index);
			Original.Positions.push_back({Value, -Value, Value * 0.5f});
			Original.UVs.push_back({Value, 1.0f / (Value + 1.0f)});
		}
		Original.Groups.push_back({4, {1, 2, 3, -4}, {5}});
		const std::string Bytes = Encode(Original);

		Surface InMemory;
		Decode(Bytes, InMemory);
		Surface ThroughStream;
		DecodeThroughStream(Bytes, ThroughStream);
		EXPECT_TRUE(InMemory == Original) << "name of " << NameLength;
		EXPECT_TRUE(ThroughStream == Original) << "name of " << NameLength;
	}
}

TEST(InMemoryDecode, ValuesAfterABlockAreReadFromWhereTheBlockEnds)
{
	// The stream reads the scalars, the block copy the vectors: both must share one read position.
	const std::vector<uint8_t> Pixels = {1, 2, 3, 4, 5};
	const std::string Bytes =
		Encode(Image{ImagePixelFormat::Rgba8, 2.0f, 3.0f, Pixels}) + Encode(true) + Encode(std::string("tail"));
	PayloadInputBuffer Buffer(Bytes.data(), Bytes.size());
	std::istream Stream(&Buffer);
	PayloadInputArchive Archive(Stream);
	Image Picture;
	bool bFlag = false;
	std::string Tail;
	Read(Archive, Picture);
	Read(Archive, bFlag);
	Read(Archive, Tail);
	EXPECT_EQ(Picture.Pixels, Pixels);
	EXPECT_TRUE(bFlag);
	EXPECT_EQ(Tail, "tail");
	EXPECT_EQ(Archive.GetBytesLeft(), 0u);
}

TEST(InMemoryDecode, ArchivesAliveAtOnceEachReadTheirOwnPayload)
{
	const SurfaceGroup FirstGroup{1, {1, 2}, {}};
	const SurfaceGroup SecondGroup{2, {3}, {4, 5}};
	const std::string First = Encode(std::string("first")) + Encode(FirstGroup);
	const std::string Second = Encode(std::string("second")) + Encode(SecondGroup);
	PayloadInputBuffer FirstBuffer(First.data(), First.size());
	PayloadInputBuffer SecondBuffer(Second.data(), Second.size());
	std::istream FirstStream(&FirstBuffer);
	std::istream SecondStream(&SecondBuffer);
	PayloadInputArchive FirstArchive(FirstStream);
	PayloadInputArchive SecondArchive(SecondStream);
	std::string FirstText, SecondText;
	SurfaceGroup FirstDecoded, SecondDecoded;
	Read(FirstArchive, FirstText);
	Read(SecondArchive, SecondText);
	Read(FirstArchive, FirstDecoded);
	Read(SecondArchive, SecondDecoded);
	EXPECT_EQ(FirstText, "first");
	EXPECT_EQ(SecondText, "second");
	EXPECT_EQ(FirstDecoded, FirstGroup);
	EXPECT_EQ(SecondDecoded, SecondGroup);
}
} // namespace
} // namespace ZevWeftaCoreTests
