// Copyright ZEV. All Rights Reserved.

#include "WeftaTextConversion.h"

#include <cstdio>
#include <type_traits>

#include "WeftaUnicode.h"

namespace ZevWeftaCore
{
namespace
{
using namespace Unicode;

// Lone surrogates that stand for the bytes of a name that are not UTF-8.
constexpr uint32_t EscapedByteFirst = 0xDC80;
// Escaped bytes run from 0x80 to 0xFF as U+DC00 plus the byte, for example byte 0xE9 as U+DCE9;
// bytes below 0x80 always decode as ASCII, so they are never escaped.
constexpr uint32_t EscapedByteLast = 0xDCFF;

/** Calls Visit with each character of Text, a surrogate pair of a 16-bit wchar_t taken as one. */
template <typename Visitor>
void ForEachCharacter(const std::wstring& Text, Visitor&& Visit)
{
	for (std::size_t Index = 0; Index < Text.size(); ++Index)
	{
		uint32_t Char = static_cast<uint32_t>(Text[Index]);
		if constexpr (sizeof(wchar_t) == 2)
		{
			Char &= 0xFFFF;
			// A high surrogate at the end of Text, or one not followed by a low surrogate, is
			// visited alone as its own code unit, and so is a lone low surrogate.
			if (IsHighSurrogate(Char) && Index + 1 < Text.size())
			{
				const uint32_t Next = static_cast<uint32_t>(Text[Index + 1]) & 0xFFFF;
				if (IsLowSurrogate(Next))
				{
					Char = CombineSurrogates(Char, Next);
					++Index;
				}
			}
		}
		Visit(Char);
	}
}

void AppendUtf8(std::string& Out, uint32_t Char)
{
	if (Char < 0x80)
	{
		Out.push_back(static_cast<char>(Char));
	}
	else if (Char < 0x800)
	{
		Out.push_back(static_cast<char>(0xC0 | (Char >> 6)));
		Out.push_back(static_cast<char>(0x80 | (Char & 0x3F)));
	}
	else if (Char < FirstSupplementary)
	{
		Out.push_back(static_cast<char>(0xE0 | (Char >> 12)));
		Out.push_back(static_cast<char>(0x80 | ((Char >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (Char & 0x3F)));
	}
	else
	{
		Out.push_back(static_cast<char>(0xF0 | (Char >> 18)));
		Out.push_back(static_cast<char>(0x80 | ((Char >> 12) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | ((Char >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (Char & 0x3F)));
	}
}

void AppendWide(std::wstring& Out, uint32_t Char)
{
	// On a 16-bit wchar_t a character from U+10000 needs a pair: U+1F600 gives 0xF600 after
	// subtracting 0x10000, so the high unit is D800+3D=D83D and the low unit is DC00+200=DE00.
	if (sizeof(wchar_t) == 2 && Char >= FirstSupplementary)
	{
		Out.push_back(static_cast<wchar_t>(HighSurrogateOf(Char)));
		Out.push_back(static_cast<wchar_t>(LowSurrogateOf(Char)));
	}
	else
	{
		Out.push_back(static_cast<wchar_t>(Char));
	}
}

/**
 * Decodes one strict UTF-8 sequence at Bytes[Index]: no overlong forms, no surrogates, nothing
 * above U+10FFFF. Returns its length, or 0 when the bytes there are not such a sequence.
 */
std::size_t DecodeUtf8(const std::string& Bytes, std::size_t Index, uint32_t& OutChar)
{
	const auto Byte = [&](std::size_t At) {
		return static_cast<uint32_t>(static_cast<unsigned char>(Bytes[At]));
	};
	const uint32_t Lead = Byte(Index);
	std::size_t Length = 0;
	uint32_t Min = 0;
	if (Lead < 0x80)
	{
		OutChar = Lead;
		return 1;
	}
	// Example: C3 A9 gives lead bits 0x03 and continuation bits 0x29, so (0x03<<6)|0x29 = U+00E9.
	if ((Lead & 0xE0) == 0xC0)
	{
		Length = 2;
		Min = 0x80;
		OutChar = Lead & 0x1F;
	}
	else if ((Lead & 0xF0) == 0xE0)
	{
		Length = 3;
		Min = 0x800;
		OutChar = Lead & 0x0F;
	}
	else if ((Lead & 0xF8) == 0xF0)
	{
		Length = 4;
		Min = FirstSupplementary;
		OutChar = Lead & 0x07;
	}
	else
	{
		return 0;
	}
	// A sequence cut off by the end of Bytes is rejected, so its bytes are escaped one at a time.
	if (Index + Length > Bytes.size())
	{
		return 0;
	}
	for (std::size_t Offset = 1; Offset < Length; ++Offset)
	{
		const uint32_t Next = Byte(Index + Offset);
		if ((Next & 0xC0) != 0x80)
		{
			return 0;
		}
		OutChar = (OutChar << 6) | (Next & 0x3F);
	}
	// Min rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Encoded surrogates are
	// also rejected: ED A0 80 decodes to U+D800.
	if (OutChar < Min || OutChar > LastCodePoint || IsSurrogate(OutChar))
	{
		return 0;
	}
	return Length;
}

/** A wide path needs no conversion. */
[[maybe_unused]] const std::wstring& NativeToWide(const std::wstring& Native)
{
	return Native;
}

/** A narrow path is taken as UTF-8, its other bytes kept as escapes. */
std::wstring NativeToWide(const std::string& Bytes)
{
	std::wstring Wide;
	Wide.reserve(Bytes.size());
	std::size_t Index = 0;
	while (Index < Bytes.size())
	{
		uint32_t Char = 0;
		const std::size_t Length = DecodeUtf8(Bytes, Index, Char);
		if (Length == 0)
		{
			// Only bytes from 0x80 up can fail to decode, so this yields U+DC80 to U+DCFF, exactly
			// the range that WideToPath turns back into bytes.
			AppendWide(Wide, LowSurrogateFirst + static_cast<unsigned char>(Bytes[Index]));
			++Index;
		}
		else
		{
			AppendWide(Wide, Char);
			Index += Length;
		}
	}
	return Wide;
}

void AppendEscape(std::string& Out, uint32_t Char)
{
	switch (Char)
	{
		case '\n':
			Out += "\\n";
			return;
		case '\r':
			Out += "\\r";
			return;
		case '\t':
			Out += "\\t";
			return;
		default:
			break;
	}
	char Text[16];
	std::snprintf(Text, sizeof(Text), Char <= 0xFF ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(Char));
	Out += Text;
}
} // namespace

std::optional<std::filesystem::path> WideToPath(const std::wstring& Wide)
{
	// Where paths are wide, the string is kept as it is, without the range check of the narrow
	// branch.
	if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>)
	{
		return std::filesystem::path(Wide);
	}
	else
	{
		std::string Bytes;
		Bytes.reserve(Wide.size());
		bool bValid = true;
		ForEachCharacter(Wide, [&](uint32_t Char) {
			// This can only happen with a 32-bit wchar_t: on a 16-bit one, combined pairs reach
			// U+10FFFF at most.
			if (Char > LastCodePoint)
			{
				bValid = false;
			}
			else if (Char >= EscapedByteFirst && Char <= EscapedByteLast)
			{
				// Undoes the escape of NativeToWide: U+DCE9 minus 0xDC00 gives back byte 0xE9.
				Bytes.push_back(static_cast<char>(Char - LowSurrogateFirst));
			}
			else
			{
				// Any other lone surrogate keeps its three-byte form, which no UTF-8 name holds.
				AppendUtf8(Bytes, Char);
			}
		});
		if (!bValid)
		{
			return std::nullopt;
		}
		return std::filesystem::path(std::move(Bytes));
	}
}

std::wstring PathToWide(const std::filesystem::path& Path)
{
	// native() is a std::wstring or a std::string depending on the platform, and overload
	// resolution picks the matching NativeToWide.
	return NativeToWide(Path.native());
}

bool IsControlCharacter(uint32_t Char)
{
	return Char < 0x20 || (Char >= 0x7F && Char <= 0x9F);
}

bool ContainsControlCharacter(const std::wstring& Text)
{
	bool bFound = false;
	ForEachCharacter(Text, [&](uint32_t Char) {
		// Every character is visited even after a match. The result is true when any character is
		// a control character.
		bFound = bFound || IsControlCharacter(Char);
	});
	return bFound;
}

std::string ToLogText(const std::wstring& Text)
{
	std::string Out;
	Out.reserve(Text.size());
	ForEachCharacter(Text, [&](uint32_t Char) {
		// Surrogates reaching here are unpaired, because ForEachCharacter has already combined
		// pairs. They are escaped rather than encoded, like values above U+10FFFF, so the log text
		// stays valid UTF-8.
		if (IsControlCharacter(Char) || IsSurrogate(Char) || Char > LastCodePoint)
		{
			AppendEscape(Out, Char);
		}
		else
		{
			AppendUtf8(Out, Char);
		}
	});
	return Out;
}

std::string ToLogText(std::string_view Text)
{
	std::string Out;
	Out.reserve(Text.size());
	for (const char Byte : Text)
	{
		const auto Value = static_cast<unsigned char>(Byte);
		// Only C0 bytes and DEL are escaped. Bytes from 0x80 up, including C1 codes in their UTF-8
		// form, are copied unchanged.
		if (Value < 0x20 || Value == 0x7F)
		{
			AppendEscape(Out, Value);
		}
		else
		{
			Out.push_back(Byte);
		}
	}
	return Out;
}
} // namespace ZevWeftaCore
