/*
 * Classifies and case-maps single characters of any character type through one template, with
 * aliases for the TCHAR, wide and ANSI types. Every test first widens the character through
 * ToUnsigned, so results depend only on the code value and not on whether the character type is
 * signed.
 */
#pragma once

#include "CoreTypes.h"

#include <type_traits>

// Character classification. Case mapping and letter/digit tests cover ASCII only,
// so that case-insensitive comparison and hashing agree on every character;
// other characters are left as they are.
template <typename CharType>
struct TChar
{
	static constexpr CharType LineFeed = static_cast<CharType>('\n');
	static constexpr CharType CarriageReturn = static_cast<CharType>('\r');
	static constexpr CharType Tab = static_cast<CharType>('\t');

	static constexpr uint32 ToUnsigned(CharType Char)
	{
		// Going through the unsigned type of the same width stops sign extension: a signed 8-bit
		// 0xE9 (-23) becomes 0xE9, not 0xFFFFFFE9.
		return static_cast<uint32>(static_cast<std::make_unsigned_t<CharType>>(Char));
	}

	// The subtraction wraps below 'A' to a huge unsigned value, so one comparison tests both ends
	// of the range: 'C' (67) - 65 = 2 < 26 is true, while '0' (48) - 65 wraps and is false.
	static constexpr bool IsUpper(CharType Char) { return ToUnsigned(Char) - 'A' < 26u; }
	static constexpr bool IsLower(CharType Char) { return ToUnsigned(Char) - 'a' < 26u; }
	static constexpr bool IsAlpha(CharType Char) { return IsUpper(Char) || IsLower(Char); }
	static constexpr bool IsDigit(CharType Char) { return ToUnsigned(Char) - '0' < 10u; }
	static constexpr bool IsAlnum(CharType Char) { return IsAlpha(Char) || IsDigit(Char); }
	static constexpr bool IsOctDigit(CharType Char) { return ToUnsigned(Char) - '0' < 8u; }
	static constexpr bool IsHexDigit(CharType Char)
	{
		return IsDigit(Char) || ToUnsigned(Char) - 'a' < 6u || ToUnsigned(Char) - 'A' < 6u;
	}
	static constexpr bool IsUnderscore(CharType Char) { return Char == static_cast<CharType>('_'); }
	static constexpr bool IsControl(CharType Char) { return ToUnsigned(Char) < 0x20u || ToUnsigned(Char) == 0x7Fu; }
	static constexpr bool IsPrint(CharType Char) { return ToUnsigned(Char) >= 0x20u && ToUnsigned(Char) < 0x7Fu; }
	static constexpr bool IsGraph(CharType Char) { return ToUnsigned(Char) > 0x20u && ToUnsigned(Char) < 0x7Fu; }
	static constexpr bool IsPunct(CharType Char) { return IsGraph(Char) && !IsAlnum(Char); }

	static constexpr CharType ToUpper(CharType Char)
	{
		return IsLower(Char) ? static_cast<CharType>(ToUnsigned(Char) - 32u) : Char;
	}
	static constexpr CharType ToLower(CharType Char)
	{
		return IsUpper(Char) ? static_cast<CharType>(ToUnsigned(Char) + 32u) : Char;
	}

	static constexpr bool IsLinebreak(CharType Char)
	{
		const uint32 C = ToUnsigned(Char);
		return (C >= 0x0Au && C <= 0x0Du) || C == 0x85u || C == 0x2028u || C == 0x2029u;
	}

	static constexpr bool IsWhitespace(CharType Char)
	{
		const uint32 C = ToUnsigned(Char);
		return C == 0x20u || (C >= 0x09u && C <= 0x0Du) || C == 0x85u || C == 0xA0u || C == 0x1680u ||
			(C >= 0x2000u && C <= 0x200Au) || C == 0x2028u || C == 0x2029u || C == 0x202Fu || C == 0x205Fu ||
			C == 0x3000u;
	}

	// Nothing is checked: 'A' gives 17, so the result is a digit value only when IsDigit holds.
	static constexpr int32 ConvertCharDigitToInt(CharType Char) { return static_cast<int32>(ToUnsigned(Char)) - '0'; }
};

using FChar = TChar<TCHAR>;
using FCharWide = TChar<WIDECHAR>;
using FCharAnsi = TChar<ANSICHAR>;
