// Copyright ZEV. All Rights Reserved.

#include <cstring>
#include <ostream>

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
// Each case gets a fresh buffer with no header and a 64-byte payload limit, and writes one string
// through a cereal archive. Whether the write fits decides whether it must succeed with the full
// size or throw cereal::Exception.
TEST(PayloadOutputBuffer, RefusesWritesBeyondItsLimit)
{
	// A string of N characters encodes to 8 + N bytes.
	const struct
	{
		std::size_t Characters;
		bool bFits;
	} Cases[] = {{55, true}, {56, true}, {57, false}, {4096, false}};
	// Worked sizes: 55 characters make 63 bytes and 56 make exactly 64, so a payload equal to the
	// limit is still accepted. 57 make 65 and are refused, and 4096 are far past the limit.
	for (const auto& Case : Cases)
	{
		PayloadOutputBuffer Buffer(0, 64);
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		if (Case.bFits)
		{
			EXPECT_NO_THROW(Write(Archive, std::string(Case.Characters, 'x'))) << Case.Characters;
			EXPECT_EQ(Buffer.Size(), 8 + Case.Characters);
		}
		else
		{
			EXPECT_THROW(Write(Archive, std::string(Case.Characters, 'x')), cereal::Exception) << Case.Characters;
			// The 8 bytes counted here are the length that went in before the characters. The
			// characters are refused as a whole, so no partial run of them stays behind.
			EXPECT_EQ(Buffer.Size(), 8u) << "the refused write leaves nothing of itself";
		}
	}
}

// The limit is one byte smaller than the encoded mesh alone, so the record, which also carries an
// ObjectTypeInfo, cannot fit. The refusal surfaces as cereal::Exception rather than a short or
// silent write.
TEST(PayloadOutputBuffer, OversizedMeshFailsToEncode)
{
	const FilledValue<SurfaceMesh> Filled;
	PayloadOutputBuffer Buffer(35, Filled.Expected.size() - 1);
	std::ostream Stream(&Buffer);
	cereal::BinaryOutputArchive Archive(Stream);
	EXPECT_THROW(WriteSurfaceMeshRecord(Archive, ObjectTypeInfo{}, Filled.Value), cereal::Exception);
	// Reserve reports whether the given payload size would fit under the limit. The full mesh size
	// is one byte over, so it answers false.
	EXPECT_FALSE(Buffer.Reserve(Filled.Expected.size()));
}

TEST(PayloadOutputBuffer, KeepsHeaderBytesFreeInFrontOfThePayload)
{
	const FilledValue<MeshAnimation> Filled;
	// The limit counts the payload only, not the header.
	PayloadOutputBuffer Buffer(35, Filled.Expected.size());
	ASSERT_EQ(Buffer.HeaderSize(), 35u);
	// The header region starts zero-filled, so bytes the caller never writes go out as zeros.
	EXPECT_EQ(std::string(Buffer.HeaderData(), 35), std::string(35, '\0'));
	// The 6 bytes are the five letters plus the literal's terminating NUL. That leaves 29 of the
	// 35 header bytes zero.
	std::memcpy(Buffer.HeaderData(), "WFCOM", 6);

	std::ostream Stream(&Buffer);
	cereal::BinaryOutputArchive Archive(Stream);
	Write(Archive, Filled.Value);

	// The frame is the header followed directly by the payload. Data() points 35 bytes into the
	// frame, so FrameData() can be sent as one block with no copy.
	EXPECT_EQ(Buffer.FrameSize(), 35 + Filled.Expected.size());
	EXPECT_EQ(Buffer.Data(), Buffer.FrameData() + 35);
	const std::string Frame(Buffer.FrameData(), Buffer.FrameSize());
	// 6 + 29 = 35 header bytes, then the payload exactly as encoded.
	EXPECT_EQ(Frame, std::string("WFCOM", 6) + std::string(29, '\0') + Filled.Expected);
}

// With no limit given, the buffer only grows. The numbers 0 to 299999 take 1,688,890 digits plus
// 300,000 commas, which is 1,988,890 bytes and forces many reallocations.
TEST(PayloadOutputBuffer, GrowingKeepsEverythingWritten)
{
	PayloadOutputBuffer Buffer(3);
	std::ostream Stream(&Buffer);
	std::string Expected;
	for (int Index = 0; Index < 300000; ++Index)
	{
		const std::string Piece = std::to_string(Index);
		Stream.write(Piece.data(), static_cast<std::streamsize>(Piece.size()));
		Stream.put(',');
		Expected += Piece + ',';
	}
	ASSERT_TRUE(Stream.good());
	EXPECT_EQ(std::string(Buffer.Data(), Buffer.Size()), Expected);
	// The header bytes must survive every reallocation unchanged, here as the three zeros they
	// started as.
	EXPECT_EQ(std::string(Buffer.HeaderData(), 3), std::string(3, '\0'));
}

// The output buffer only reports its current end. tellp asks for a zero move from the current
// position and gets 6, while any real move fails with streampos(-1).
TEST(PayloadOutputBuffer, ReportsItsEndAsPositionAndCannotSeekElsewhere)
{
	PayloadOutputBuffer Buffer;
	std::ostream Stream(&Buffer);
	Stream.write("abcdef", 6);
	EXPECT_EQ(Stream.tellp(), std::streampos(6));
	EXPECT_EQ(Buffer.pubseekoff(0, std::ios_base::end, std::ios_base::out), std::streampos(6));
	EXPECT_EQ(Buffer.pubseekoff(-2, std::ios_base::cur, std::ios_base::out), std::streampos(-1));
	EXPECT_EQ(Buffer.pubseekpos(0, std::ios_base::out), std::streampos(-1));
	// After the refused seeks the write lands right after "f", which shows the failures left the
	// position at the end.
	Stream.write("g", 1);
	EXPECT_EQ(std::string(Buffer.Data(), Buffer.Size()), "abcdefg");
}

// Clear drops the payload but keeps the header bytes. The same buffer and stream can then frame a
// new payload behind an unchanged header.
TEST(PayloadOutputBuffer, ClearKeepsTheHeaderForReuse)
{
	PayloadOutputBuffer Buffer(4);
	std::memcpy(Buffer.HeaderData(), "HDR!", 4);
	std::ostream Stream(&Buffer);
	Stream.write("first payload", 13);
	Buffer.Clear();
	Stream.write("second", 6);
	EXPECT_EQ(std::string(Buffer.FrameData(), Buffer.FrameSize()), "HDR!second");
}

// Seeks on the input buffer are checked against its 10 bytes; the end itself, 10, is a valid
// position. Traced in order: beg 3 gives 3, then cur +2 gives 5, end 0 gives 10, and end -4 gives
// 6. Then cur -7 from 6 would be -1, end +1 would be 11 and beg -1 would be -1, so those three are
// refused.
TEST(PayloadInputBuffer, SeeksWithinItsBytesOnly)
{
	const std::string Bytes = "0123456789";
	PayloadInputBuffer Buffer(Bytes.data(), Bytes.size());
	const struct
	{
		std::streamoff Offset;
		std::ios_base::seekdir Direction;
		std::streamoff Expected;
	} Cases[] = {
		{3, std::ios_base::beg, 3},
		{2, std::ios_base::cur, 5},
		{0, std::ios_base::end, 10},
		{-4, std::ios_base::end, 6},
		{-7, std::ios_base::cur, -1},
		{1, std::ios_base::end, -1},
		{-1, std::ios_base::beg, -1},
	};
	std::streamoff Position = 0;
	for (const auto& Case : Cases)
	{
		const std::streamoff Result = Buffer.pubseekoff(Case.Offset, Case.Direction, std::ios_base::in);
		EXPECT_EQ(Result, Case.Expected) << Case.Offset << " from " << Case.Direction;
		// Tracks the last accepted position so that each refused seek can be checked to leave it
		// unchanged. After all cases it is 6.
		Position = Result >= 0 ? Result : Position;
		EXPECT_EQ(Buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in), Position)
			<< "a refused seek keeps the position";
	}
	char Read[4] = {};
	// From position 6 the remaining four bytes are "6789". A further read at the end returns 0
	// bytes rather than failing.
	EXPECT_EQ(Buffer.sgetn(Read, 4), 4);
	EXPECT_EQ(std::string(Read, 4), "6789");
	EXPECT_EQ(Buffer.sgetn(Read, 1), 0);
	// An absolute seek back into the range still works after reaching the end.
	EXPECT_EQ(Buffer.pubseekpos(2, std::ios_base::in), std::streampos(2));
	EXPECT_EQ(Buffer.sgetc(), '2');
}
} // namespace
} // namespace ZevWeftaCoreTests
