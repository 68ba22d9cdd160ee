/*
 * Provides case-sensitive and case-insensitive C-string routines as static members of TCString,
 * templated on the character type. FCString, FCStringAnsi and FCStringWide name the three
 * instantiations. The routines walk null-terminated buffers directly. All four comparison
 * functions share the private Compare template, which lowers case only in its IgnoreCase
 * instantiation. Number conversions forward to the parse functions declared here and narrow the
 * result where the return type is smaller.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <limits>

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd,
};
}

namespace UE::Core::Private
{
// Number parsing works on the ASCII prefix of a string, as the C library does.
CORE_API int64 ParseSignedInteger(const TCHAR* Str, TCHAR** End, int32 Base);
CORE_API uint64 ParseUnsignedInteger(const TCHAR* Str, TCHAR** End, int32 Base);
CORE_API double ParseDouble(const TCHAR* Str, TCHAR** End);
CORE_API int64 ParseSignedInteger(const ANSICHAR* Str, ANSICHAR** End, int32 Base);
CORE_API uint64 ParseUnsignedInteger(const ANSICHAR* Str, ANSICHAR** End, int32 Base);
CORE_API double ParseDouble(const ANSICHAR* Str, ANSICHAR** End);
} // namespace UE::Core::Private

// C string helpers over null-terminated strings of one character type.
template <typename T>
struct TCString
{
	using CharType = T;
	using FCharType = TChar<T>;

	static int32 Strlen(const CharType* String)
	{
		// Counts characters before the terminator, so an empty string gives 0; the pointer must
		// not be null.
		int32 Length = 0;
		while (String[Length])
		{
			++Length;
		}
		return Length;
	}

	static int32 Strcmp(const CharType* String1, const CharType* String2)
	{
		// NoLimit makes the compare run until the strings differ or both end.
		return Compare<ESearchCase::CaseSensitive>(String1, String2, NoLimit);
	}
	static int32 Strncmp(const CharType* String1, const CharType* String2, SIZE_T Count)
	{
		return Compare<ESearchCase::CaseSensitive>(String1, String2, Count);
	}
	static int32 Stricmp(const CharType* String1, const CharType* String2)
	{
		return Compare<ESearchCase::IgnoreCase>(String1, String2, NoLimit);
	}
	static int32 Strnicmp(const CharType* String1, const CharType* String2, SIZE_T Count)
	{
		return Compare<ESearchCase::IgnoreCase>(String1, String2, Count);
	}

	static const CharType* Strstr(const CharType* String, const CharType* Find)
	{
		// Tries each starting position with a compare bounded to FindLen characters, so "hello"
		// with "llo" returns a pointer to index 2. An empty Find matches at the first position,
		// and for an empty String the final line returns String too.
		const int32 FindLen = Strlen(Find);
		for (; *String; ++String)
		{
			if (Strncmp(String, Find, FindLen) == 0)
			{
				return String;
			}
		}
		return FindLen == 0 ? String : nullptr;
	}

	static const CharType* Stristr(const CharType* String, const CharType* Find)
	{
		const int32 FindLen = Strlen(Find);
		for (; *String; ++String)
		{
			if (Strnicmp(String, Find, FindLen) == 0)
			{
				return String;
			}
		}
		return FindLen == 0 ? String : nullptr;
	}

	static const CharType* Strchr(const CharType* String, CharType Char)
	{
		// The match is tested before the terminator, so searching for 0 returns a pointer to the
		// terminator rather than null.
		for (;; ++String)
		{
			if (*String == Char)
			{
				return String;
			}
			if (*String == 0)
			{
				return nullptr;
			}
		}
	}

	static const CharType* Strrchr(const CharType* String, CharType Char)
	{
		// Scans to the end, keeping the latest match.
		const CharType* Last = nullptr;
		for (;; ++String)
		{
			if (*String == Char)
			{
				Last = String;
			}
			if (*String == 0)
			{
				return Last;
			}
		}
	}

	static CharType* Strcpy(CharType* Dest, const CharType* Src)
	{
		CharType* Out = Dest;
		// Copies the terminator too, so Dest needs room for Strlen(Src)+1 characters.
		while ((*Out++ = *Src++) != 0)
		{
		}
		return Dest;
	}

	static int32 Atoi(const CharType* String)
	{
		// A null end pointer discards where parsing stopped, and the int64 result is narrowed to
		// int32.
		return static_cast<int32>(UE::Core::Private::ParseSignedInteger(String, nullptr, 10));
	}
	static int64 Atoi64(const CharType* String) { return UE::Core::Private::ParseSignedInteger(String, nullptr, 10); }
	static float Atof(const CharType* String)
	{
		return static_cast<float>(UE::Core::Private::ParseDouble(String, nullptr));
	}
	static double Atod(const CharType* String) { return UE::Core::Private::ParseDouble(String, nullptr); }
	static int32 Strtoi(const CharType* Start, CharType** End, int32 Base)
	{
		return static_cast<int32>(UE::Core::Private::ParseSignedInteger(Start, End, Base));
	}
	static int64 Strtoi64(const CharType* Start, CharType** End, int32 Base)
	{
		return UE::Core::Private::ParseSignedInteger(Start, End, Base);
	}
	static uint64 Strtoui64(const CharType* Start, CharType** End, int32 Base)
	{
		return UE::Core::Private::ParseUnsignedInteger(Start, End, Base);
	}

	// "True", "Yes", "On" (any case) and non-zero numbers are true.
	static bool ToBool(const CharType* String)
	{
		// Spelling the words character by character gives one definition that works for every
		// CharType.
		static constexpr CharType True[] = {'t', 'r', 'u', 'e', 0};
		static constexpr CharType Yes[] = {'y', 'e', 's', 0};
		static constexpr CharType On[] = {'o', 'n', 0};
		if (Stricmp(String, True) == 0 || Stricmp(String, Yes) == 0 || Stricmp(String, On) == 0)
		{
			return true;
		}
		// Anything else goes to Atoi, so "2" is true and "0" is false.
		return Atoi(String) != 0;
	}

	// An optional sign, digits and at most one decimal point; at least one digit.
	static bool IsNumeric(const CharType* Str)
	{
		// One leading sign is allowed. "+", "." and the empty string fail because they have no
		// digit, "1.2.3" fails at the second dot, and "1e5" fails at the letter.
		if (*Str == '-' || *Str == '+')
		{
			++Str;
		}
		bool bHasDot = false;
		bool bHasDigit = false;
		for (; *Str; ++Str)
		{
			if (*Str == '.')
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (FCharType::IsDigit(*Str))
			{
				bHasDigit = true;
			}
			else
			{
				return false;
			}
		}
		return bHasDigit;
	}

private:
	// The largest SIZE_T, so an unbounded compare ends only at a difference or the terminators.
	static constexpr SIZE_T NoLimit = std::numeric_limits<SIZE_T>::max();

	// Compares up to Count characters, up to the first that differ or the terminator of both.
	template <ESearchCase::Type SearchCase>
	static int32 Compare(const CharType* String1, const CharType* String2, SIZE_T Count)
	{
		// Returns only -1, 0 or 1, never a character difference. "abc" against "abd" differs at
		// index 2 and gives -1, and "ab" against "abc" compares 0 with 'c' and also gives -1. A
		// Count of 0 returns 0 without reading either string.
		for (; Count > 0; --Count, ++String1, ++String2)
		{
			// The case choice depends only on the template argument, so the case-sensitive
			// instantiation never lowers characters.
			const CharType Char1 = SearchCase == ESearchCase::IgnoreCase ? FCharType::ToLower(*String1) : *String1;
			const CharType Char2 = SearchCase == ESearchCase::IgnoreCase ? FCharType::ToLower(*String2) : *String2;
			const uint32 C1 = FCharType::ToUnsigned(Char1);
			const uint32 C2 = FCharType::ToUnsigned(Char2);
			if (C1 != C2)
			{
				return C1 < C2 ? -1 : 1;
			}
			// The characters already matched, so C1 being 0 means both strings ended together.
			if (C1 == 0)
			{
				return 0;
			}
		}
		return 0;
	}
};

using FCString = TCString<TCHAR>;
using FCStringAnsi = TCString<ANSICHAR>;
using FCStringWide = TCString<WIDECHAR>;
