/*
 * Parses signed, unsigned and floating-point numbers from wide or narrow strings by copying the
 * leading ASCII run into a std::string and handing it to strtoll, strtoull or strtod. The end
 * pointer is mapped back into the caller's string by the offset the C parser reached, which holds
 * because the copy has one char per source character.
 */
#include "Misc/CString.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace
{
// Copies the leading ASCII characters, which is all the C library's parsers can read.
template <typename CharType>
std::string AsciiPrefix(const CharType* Str)
{
	std::string Result;
	if (Str)
	{
		// Copying stops at the first non-ASCII character, so "12€" parses as 12 with the end at
		// '€'; a null Str gives an empty copy and a value of 0.
		for (; *Str && TChar<CharType>::ToUnsigned(*Str) < 0x80u; ++Str)
		{
			Result.push_back(static_cast<char>(*Str));
		}
	}
	return Result;
}

template <typename CharType>
void SetEnd(const CharType* Str, CharType** End, const std::string& Prefix, const char* PrefixEnd)
{
	// The offset is counted in the copy: for "  42x" strtoll skips the spaces and stops 4
	// characters in, so *End points at 'x'.
	if (End)
	{
		*End = const_cast<CharType*>(Str + (PrefixEnd - Prefix.c_str()));
	}
}

template <typename CharType>
int64 ParseSigned(const CharType* Str, CharType** End, int32 Base)
{
	const std::string Prefix = AsciiPrefix(Str);
	char* PrefixEnd = nullptr;
	// errno is not read, so overflow yields strtoll's saturated LLONG_MAX or LLONG_MIN with no
	// other signal.
	const long long Value = std::strtoll(Prefix.c_str(), &PrefixEnd, Base);
	SetEnd(Str, End, Prefix, PrefixEnd);
	return static_cast<int64>(Value);
}

template <typename CharType>
uint64 ParseUnsigned(const CharType* Str, CharType** End, int32 Base)
{
	const std::string Prefix = AsciiPrefix(Str);
	char* PrefixEnd = nullptr;
	// strtoull accepts a leading minus and negates modulo 2^64, so "-1" gives
	// 18446744073709551615.
	const unsigned long long Value = std::strtoull(Prefix.c_str(), &PrefixEnd, Base);
	SetEnd(Str, End, Prefix, PrefixEnd);
	return static_cast<uint64>(Value);
}

template <typename CharType>
double ParseFloating(const CharType* Str, CharType** End)
{
	const std::string Prefix = AsciiPrefix(Str);
	char* PrefixEnd = nullptr;
	// strtod also reads forms such as "inf", "nan" and hexadecimal floats.
	const double Value = std::strtod(Prefix.c_str(), &PrefixEnd);
	SetEnd(Str, End, Prefix, PrefixEnd);
	return Value;
}
} // namespace

namespace UE::Core::Private
{
int64 ParseSignedInteger(const TCHAR* Str, TCHAR** End, int32 Base)
{
	// The TCHAR and ANSICHAR overloads share the same templates.
	return ParseSigned(Str, End, Base);
}

uint64 ParseUnsignedInteger(const TCHAR* Str, TCHAR** End, int32 Base)
{
	return ParseUnsigned(Str, End, Base);
}

double ParseDouble(const TCHAR* Str, TCHAR** End)
{
	return ParseFloating(Str, End);
}

int64 ParseSignedInteger(const ANSICHAR* Str, ANSICHAR** End, int32 Base)
{
	return ParseSigned(Str, End, Base);
}

uint64 ParseUnsignedInteger(const ANSICHAR* Str, ANSICHAR** End, int32 Base)
{
	return ParseUnsigned(Str, End, Base);
}

double ParseDouble(const ANSICHAR* Str, ANSICHAR** End)
{
	return ParseFloating(Str, End);
}
} // namespace UE::Core::Private
