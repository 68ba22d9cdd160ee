// Copyright ZEV. All Rights Reserved.

// Wide strings travel as UTF-16 code units whatever the width of wchar_t.

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
TEST(WideStringEncoding, UnpairedSurrogateFailsTheRead)
{
	const std::vector<std::vector<uint16_t>> Cases = {
		{0xD800},
		{0xDC00},
		{0xD83D, 0x0041},
		{0x0041, 0xDBFF},
		{0xDE00, 0xD83D},
		{0xD83D, 0xD83D, 0xDE00},
	};
	for (const std::vector<uint16_t>& Units : Cases)
	{
		ByteWriter Bytes;
		Bytes.U64(Units.size());
		for (const uint16_t Unit : Units)
		{
			Bytes.U16(Unit);
		}
		std::wstring Decoded;
		EXPECT_THROW(Decode(Bytes.Bytes, Decoded), cereal::Exception) << "first unit " << std::hex << Units.front();
	}
}

TEST(WideStringEncoding, CharacterWithoutUtf16FormFailsTheWrite)
{
	if constexpr (sizeof(wchar_t) != 4)
	{
		GTEST_SKIP() << "only 32-bit wchar_t can hold such characters";
	}
	const std::wstring Cases[] = {
		std::wstring(1, static_cast<wchar_t>(0xD800)),
		std::wstring(1, static_cast<wchar_t>(0xDFFF)),
		std::wstring(L"ok") + static_cast<wchar_t>(0x110000),
	};
	for (const std::wstring& Value : Cases)
	{
		PayloadOutputBuffer Buffer;
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		EXPECT_THROW(Write(Archive, Value), cereal::Exception)
			<< "last character " << static_cast<uint32_t>(Value.back());
		EXPECT_EQ(Buffer.Size(), 0u) << "nothing of the string is written";
	}
}

TEST(WideStringEncoding, EdgesOfTheBasicPlaneAndBeyondRoundTrip)
{
	const std::wstring Value = std::wstring(L"\uD7FF\uE000\uFFFF") + L"\U00010000\U0010FFFF";
	const std::string Bytes = Encode(Value);
	EXPECT_EQ(Bytes,
		ByteWriter().U64(7).U16(0xD7FF).U16(0xE000).U16(0xFFFF).U16(0xD800).U16(0xDC00).U16(0xDBFF).U16(0xDFFF).Bytes);
	std::wstring Decoded;
	Decode(Bytes, Decoded);
	EXPECT_EQ(Decoded, Value);
}
} // namespace
} // namespace ZevWeftaCoreTests
