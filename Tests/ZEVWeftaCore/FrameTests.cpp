// Copyright ZEV. All Rights Reserved.

// The 35-byte frame header: its bytes, and which received data counts as a frame.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"
#include "FrameTestUtils.h"
#include "WeftaFrame.h"

namespace ZevWeftaCoreTests
{
namespace
{
TEST(FrameHeader, IsMagicIdLengthFlagAndZeroes)
{
	char Header[FrameHeaderSize];
	// Prefilled with 0x55 so the comparison proves that every byte is written, including the zero
	// tail.
	std::fill(std::begin(Header), std::end(Header), '\x55');
	// A payload length wider than 32 bits shows that the length is written as a full 64-bit value.
	WriteFrameHeader(Header, WeftaMessage::UsdUpdate, 0x0102030405, true);

	const std::string Expected =
		ByteWriter().U8('W').U8('F').U8('C').U8('O').U8('M').U8(0).I32(5).U64(0x0102030405 + 35).U8(1).Zeros(16).Bytes;
	ASSERT_EQ(Expected.size(), FrameHeaderSize);
	EXPECT_EQ(std::string(Header, FrameHeaderSize), Expected);
}

TEST(FrameHeader, ReadsBackWhatWasWritten)
{
	for (const bool bFile : {false, true})
	{
		std::string Frame(FrameHeaderSize + 3, 'p');
		WriteFrameHeader(Frame.data(), WeftaMessage::ObjectData, 3, bFile);
		const std::optional<FrameHeader> Header = ParseFrameHeader(Frame.data(), Frame.size());
		ASSERT_TRUE(Header.has_value());
		EXPECT_EQ(Header->Message, WeftaMessage::ObjectData);
		// 35 header bytes plus the 3-byte payload.
		EXPECT_EQ(Header->TotalLength, 38);
		EXPECT_EQ(Header->bFileReference, bFile);
	}
}

TEST(FrameHeader, AcceptsByMagicAndSizeAlone)
{
	for (const FFrameAcceptanceCase& Case : FrameAcceptanceCases())
	{
		EXPECT_EQ(ParseFrameHeader(Case.Bytes.data(), Case.Bytes.size()).has_value(), Case.bAccepted) << Case.Name;
	}
	// A null pointer is rejected whatever size comes with it.
	EXPECT_FALSE(ParseFrameHeader(nullptr, 100).has_value());
}
} // namespace
} // namespace ZevWeftaCoreTests
