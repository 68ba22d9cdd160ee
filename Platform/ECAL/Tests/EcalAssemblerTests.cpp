// The subscriber's reassembly of chunked samples: memory follows the bytes that arrived, not the
// size a header announces, and what is kept between samples is bounded.

#include "../Core/PayloadAssembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using ZevEcal::ChunkSize;
using ZevEcal::FChunkHeader;
using ZevEcal::FPayloadAssembler;

constexpr size_t MiB = size_t(1) << 20;

FChunkHeader MakeHeader(uint64_t PublisherId, uint64_t TotalSize, uint64_t Offset)
{
	FChunkHeader Header;
	Header.PublisherId = PublisherId;
	Header.Clock = 1;
	Header.TotalSize = TotalSize;
	Header.Offset = Offset;
	return Header;
}

// Feeds a whole sample whose byte at offset i is (i * 7 + i / 4096) mod 256; returns the result.
FPayloadAssembler::FPayload Feed(FPayloadAssembler& Assembler, uint64_t PublisherId, size_t TotalSize)
{
	std::vector<unsigned char> Chunk(ChunkSize);
	FPayloadAssembler::FPayload Payload;
	for (size_t Offset = 0; Offset < TotalSize; Offset += ChunkSize)
	{
		const size_t Size = std::min(ChunkSize, TotalSize - Offset);
		for (size_t Index = 0; Index < Size; ++Index)
		{
			const size_t At = Offset + Index;
			Chunk[Index] = static_cast<unsigned char>(At * 7 + At / 4096);
		}
		Payload = Assembler.Add(MakeHeader(PublisherId, TotalSize, Offset), Chunk.data(), Size);
	}
	return Payload;
}

TEST(EcalAssemblerTest, AnnouncedSizeIsNotReservedAhead)
{
	FPayloadAssembler Assembler;
	const std::vector<char> Chunk(ChunkSize, 'x');
	// Sixteen gibibytes announced by each of a hundred publishers, one chunk sent by each.
	for (uint64_t PublisherId = 1; PublisherId <= 100; ++PublisherId)
	{
		const FPayloadAssembler::FPayload Payload =
			Assembler.Add(MakeHeader(PublisherId, uint64_t(16) << 30, 0), Chunk.data(), Chunk.size());
		EXPECT_EQ(Payload.Data, nullptr);
	}
	EXPECT_LE(Assembler.GetHeldBytes(), 100 * 4 * MiB);
}

TEST(EcalAssemblerTest, GrowingSampleArrivesIntactAndKeptMemoryIsCapped)
{
	FPayloadAssembler Assembler;
	const size_t TotalSize = 200 * MiB + 12345;
	const FPayloadAssembler::FPayload Payload = Feed(Assembler, 7, TotalSize);
	ASSERT_NE(Payload.Data, nullptr);
	ASSERT_EQ(Payload.Size, TotalSize);
	size_t Mismatches = 0;
	for (size_t At = 0; At < TotalSize; At += 4093)
	{
		Mismatches += static_cast<unsigned char>(Payload.Data[At]) != static_cast<unsigned char>(At * 7 + At / 4096);
	}
	EXPECT_EQ(Mismatches, 0u);
	EXPECT_EQ(static_cast<unsigned char>(Payload.Data[TotalSize - 1]),
		static_cast<unsigned char>((TotalSize - 1) * 7 + (TotalSize - 1) / 4096));

	Assembler.Recycle(7);
	EXPECT_GT(Assembler.GetHeldBytes(), 0u);
	EXPECT_LE(Assembler.GetHeldBytes(), FPayloadAssembler::MaxKeptBytes);
}

TEST(EcalAssemblerTest, SampleAfterAKeptBufferArrivesIntact)
{
	// The second sample starts in the kept buffer and outgrows it.
	FPayloadAssembler Assembler;
	ASSERT_NE(Feed(Assembler, 3, 80 * MiB).Data, nullptr);
	Assembler.Recycle(3);
	const size_t TotalSize = 150 * MiB + 1;
	const FPayloadAssembler::FPayload Payload = Feed(Assembler, 3, TotalSize);
	ASSERT_NE(Payload.Data, nullptr);
	for (const size_t At : {size_t(0), 64 * MiB - 1, 64 * MiB, 100 * MiB + 17, TotalSize - 1})
	{
		EXPECT_EQ(static_cast<unsigned char>(Payload.Data[At]), static_cast<unsigned char>(At * 7 + At / 4096)) << At;
	}
}
} // namespace
