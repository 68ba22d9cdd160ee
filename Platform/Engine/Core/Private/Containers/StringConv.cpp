/*
 * Converts between UTF-8, UTF-16 and UTF-32 without failing. Each Read step decodes one code point
 * and advances Index, and each Append step encodes one. Malformed input, lone surrogates and
 * values above 0x10FFFF become '?'. Each converter takes an explicit Length, carries on past zero
 * characters and reserves Length output units up front.
 */
#include "Containers/StringConv.h"

namespace
{
constexpr char32_t BogusCodePoint = U'?';

bool IsHighSurrogate(char32_t C)
{
	return C >= 0xD800 && C <= 0xDBFF;
}

bool IsLowSurrogate(char32_t C)
{
	return C >= 0xDC00 && C <= 0xDFFF;
}

void AppendUtf16(std::u16string& Out, char32_t CodePoint)
{
	// Invalid values are replaced before encoding, so the output never holds a lone surrogate.
	if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
	{
		CodePoint = BogusCodePoint;
	}
	if (CodePoint >= 0x10000)
	{
		// U+1F600 becomes 0xF600 here, giving a high unit of 0xD800 + 0x3D = 0xD83D and a low unit
		// of 0xDC00 + 0x200 = 0xDE00.
		CodePoint -= 0x10000;
		Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
		Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
	}
	else
	{
		Out.push_back(static_cast<char16_t>(CodePoint));
	}
}

// Picks one to four bytes by size without validating. Its values come from ReadUtf16, which are at
// most 0x10FFFF and never surrogates. U+00E9 takes two bytes: 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29
// = 0xA9.
void AppendUtf8(std::string& Out, char32_t CodePoint)
{
	if (CodePoint < 0x80)
	{
		Out.push_back(static_cast<char>(CodePoint));
	}
	else if (CodePoint < 0x800)
	{
		Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
		Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
	}
	else if (CodePoint < 0x10000)
	{
		Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
		Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
	}
	else
	{
		Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
		Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
	}
}

// Reads one code point from UTF-16, joining surrogate pairs; a lone surrogate is bogus.
char32_t ReadUtf16(const char16_t* Source, int32 Length, int32& Index)
{
	const char32_t C = Source[Index++];
	if (IsHighSurrogate(C))
	{
		if (Index < Length && IsLowSurrogate(Source[Index]))
		{
			const char32_t Low = Source[Index++];
			// 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
			return 0x10000 + ((C - 0xD800) << 10) + (Low - 0xDC00);
		}
		return BogusCodePoint;
	}
	if (IsLowSurrogate(C))
	{
		return BogusCodePoint;
	}
	return C;
}

// Reads one code point from UTF-8; malformed, overlong and truncated sequences
// are bogus and consume one byte.
char32_t ReadUtf8(const char* Source, int32 Length, int32& Index)
{
	const uint8 Lead = static_cast<uint8>(Source[Index]);
	if (Lead < 0x80)
	{
		++Index;
		return Lead;
	}
	int32 NumTrail = 0;
	char32_t CodePoint = 0;
	char32_t MinCodePoint = 0;
	if ((Lead & 0xE0) == 0xC0)
	{
		NumTrail = 1;
		CodePoint = Lead & 0x1F;
		MinCodePoint = 0x80;
	}
	else if ((Lead & 0xF0) == 0xE0)
	{
		NumTrail = 2;
		CodePoint = Lead & 0x0F;
		MinCodePoint = 0x800;
	}
	else if ((Lead & 0xF8) == 0xF0)
	{
		NumTrail = 3;
		CodePoint = Lead & 0x07;
		MinCodePoint = 0x10000;
	}
	else
	{
		++Index;
		return BogusCodePoint;
	}
	// Index + NumTrail is the position of the last trail byte, which must lie inside the input, so
	// a lone 0xC3 as the final byte is bogus.
	if (Index + NumTrail >= Length)
	{
		++Index;
		return BogusCodePoint;
	}
	for (int32 Trail = 1; Trail <= NumTrail; ++Trail)
	{
		const uint8 Byte = static_cast<uint8>(Source[Index + Trail]);
		if ((Byte & 0xC0) != 0x80)
		{
			// Only the lead byte is consumed on failure, so the next call starts again on the byte
			// after it.
			++Index;
			return BogusCodePoint;
		}
		CodePoint = (CodePoint << 6) | (Byte & 0x3F);
	}
	// Rejects overlong forms, such as 0xC0 0x80 (value 0, below the minimum 0x80), as well as
	// values above 0x10FFFF and encoded surrogates.
	if (CodePoint < MinCodePoint || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
	{
		++Index;
		return BogusCodePoint;
	}
	Index += NumTrail + 1;
	return CodePoint;
}
} // namespace

namespace UE::Core::Private
{
std::u16string ConvertUtf8ToUtf16(const char* Source, int32 Length)
{
	std::u16string Result;
	// Each step reads at least as many bytes as it writes UTF-16 units, so the output never
	// exceeds this reservation.
	Result.reserve(static_cast<SIZE_T>(Length));
	for (int32 Index = 0; Index < Length;)
	{
		AppendUtf16(Result, ReadUtf8(Source, Length, Index));
	}
	return Result;
}

std::string ConvertUtf16ToUtf8(const char16_t* Source, int32 Length)
{
	std::string Result;
	// One UTF-16 unit can become up to three UTF-8 bytes, so the result may grow past this
	// reservation.
	Result.reserve(static_cast<SIZE_T>(Length));
	for (int32 Index = 0; Index < Length;)
	{
		AppendUtf8(Result, ReadUtf16(Source, Length, Index));
	}
	return Result;
}

std::u16string ConvertUtf32ToUtf16(const char32_t* Source, int32 Length)
{
	std::u16string Result;
	Result.reserve(static_cast<SIZE_T>(Length));
	for (int32 Index = 0; Index < Length; ++Index)
	{
		// UTF-32 values are not decoded; AppendUtf16 replaces any that are out of range or
		// surrogates.
		AppendUtf16(Result, Source[Index]);
	}
	return Result;
}

std::u32string ConvertUtf16ToUtf32(const char16_t* Source, int32 Length)
{
	std::u32string Result;
	Result.reserve(static_cast<SIZE_T>(Length));
	for (int32 Index = 0; Index < Length;)
	{
		Result.push_back(ReadUtf16(Source, Length, Index));
	}
	return Result;
}
} // namespace UE::Core::Private
