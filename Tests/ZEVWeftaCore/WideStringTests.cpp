// Copyright ZEV. All Rights Reserved.

// Wide strings travel as UTF-16 code units whatever the width of wchar_t.

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
// Builds the expected wire bytes by hand: a U64 count of UTF-16 code units, then each unit as a
// U16; for {0x61, 0xDFFF} that is a count of 2 followed by the two units.
std::string EncodeUnits(const std::vector<uint16_t>& Units)
{
	ByteWriter Bytes;
	Bytes.U64(Units.size());
	for (const uint16_t Unit : Units)
	{
		Bytes.U16(Unit);
	}
	return Bytes.Bytes;
}

// A Windows peer's wide strings (file paths among them) are code units that need not be valid
// UTF-16; a surrogate without its partner must arrive and go back exactly as it was sent.
TEST(WideStringEncoding, UnpairedSurrogatesTravelUnchanged)
{
	struct FCase
	{
		const char* Name;
		std::vector<uint16_t> Units;
		std::wstring Expected;
	};
	// The last case depends on the width of wchar_t: with 32-bit wchar_t the second high surrogate
	// and the low one after it combine into U+1F600 (0x10000 + (0x3D << 10) + 0x200), while the
	// first stays alone; with 16-bit wchar_t all three units pass through as they are.
	const bool bWide32 = sizeof(wchar_t) == 4;
	const FCase Cases[] = {
		{"a lone high surrogate", {0xD800}, std::wstring(1, wchar_t(0xD800))},
		{"a lone low surrogate", {0xDC00}, std::wstring(1, wchar_t(0xDC00))},
		{"a high surrogate before a letter", {0xD83D, 0x0041}, std::wstring{wchar_t(0xD83D), L'A'}},
		{"a high surrogate at the end", {0x0041, 0xDBFF}, std::wstring{L'A', wchar_t(0xDBFF)}},
		{"a pair in the wrong order", {0xDE00, 0xD83D}, std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)}},
		{"two high surrogates, the second paired", {0xD83D, 0xD83D, 0xDE00},
			bWide32 ? std::wstring{wchar_t(0xD83D), wchar_t(0x1F600)}
					: std::wstring{wchar_t(0xD83D), wchar_t(0xD83D), wchar_t(0xDE00)}},
	};
	for (const FCase& Case : Cases)
	{
		const std::string Bytes = EncodeUnits(Case.Units);
		std::wstring Decoded;
		// The decode must accept unpaired surrogates, and encoding the result must give back the
		// same bytes, so the round trip holds in both directions.
		ASSERT_NO_THROW(Decode(Bytes, Decoded)) << Case.Name;
		EXPECT_EQ(Decoded, Case.Expected) << Case.Name;
		EXPECT_EQ(Encode(Decoded), Bytes) << Case.Name;
	}
}

TEST(WideStringEncoding, OnlyACharacterBeyondUtf16FailsTheWrite)
{
	// A 16-bit wchar_t always fits in one code unit, so only a 32-bit one can hold a value that
	// UTF-16 cannot express.
	if constexpr (sizeof(wchar_t) != 4)
	{
		GTEST_SKIP() << "only 32-bit wchar_t can hold such characters";
	}
	// The first value just above U+10FFFF, the largest positive 32-bit value, and -1, which prints
	// as 0xFFFFFFFF through uint32_t.
	const std::wstring Cases[] = {
		std::wstring(1, static_cast<wchar_t>(0x110000)),
		std::wstring(L"ok") + static_cast<wchar_t>(0x7FFFFFFF),
		std::wstring(L"ok") + static_cast<wchar_t>(-1),
	};
	for (const std::wstring& Value : Cases)
	{
		PayloadOutputBuffer Buffer;
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		EXPECT_THROW(Write(Archive, Value), cereal::Exception)
			<< "last character " << static_cast<uint32_t>(Value.back());
		// The write must fail before any byte goes out, the length prefix included, so the archive
		// is left untouched.
		EXPECT_EQ(Buffer.Size(), 0u) << "nothing of the string is written";
	}
	EXPECT_EQ(Encode(std::wstring{L'a', wchar_t(0xDFFF)}), EncodeUnits({0x61, 0xDFFF}))
		<< "a lone surrogate is written as its code unit";
}

TEST(WideStringEncoding, EdgesOfTheBasicPlaneAndBeyondRoundTrip)
{
	const std::wstring Value = std::wstring(L"\uD7FF\uE000\uFFFF") + L"\U00010000\U0010FFFF";
	const std::string Bytes = Encode(Value);
	// The count is 7 with either width of wchar_t: the three basic-plane units, then U+10000 as
	// D800 DC00 and U+10FFFF as DBFF DFFF.
	EXPECT_EQ(Bytes,
		ByteWriter().U64(7).U16(0xD7FF).U16(0xE000).U16(0xFFFF).U16(0xD800).U16(0xDC00).U16(0xDBFF).U16(0xDFFF).Bytes);
	std::wstring Decoded;
	Decode(Bytes, Decoded);
	EXPECT_EQ(Decoded, Value);
}
} // namespace
} // namespace ZevWeftaCoreTests
