/*
 * Converts strings between character widths by mapping each type to char, char16_t or char32_t by
 * its size. It then dispatches to the exported UTF-8, UTF-16 and UTF-32 converters.
 * TStringConversion owns the result in a std::basic_string, which StringCast returns by value and
 * the macros read through Get(). Types of equal size are copied unit for unit without re-encoding.
 */
#pragma once

#include "CoreTypes.h"

#include <string>
#include <type_traits>

// Conversions between the character encodings: TCHAR (UTF-16), ANSICHAR and
// UTF8CHAR (both UTF-8 here) and WIDECHAR (UTF-32 on this platform). Invalid
// input becomes '?'. The macros make a temporary that lives until the end of
// the full expression, as in the engine: copy the result before keeping it.
namespace UE::Core::Private
{
CORE_API std::u16string ConvertUtf8ToUtf16(const char* Source, int32 Length);
CORE_API std::string ConvertUtf16ToUtf8(const char16_t* Source, int32 Length);
CORE_API std::u16string ConvertUtf32ToUtf16(const char32_t* Source, int32 Length);
CORE_API std::u32string ConvertUtf16ToUtf32(const char16_t* Source, int32 Length);

// A null pointer counts as length 0, so converting null gives an empty string.
template <typename CharType>
int32 NullTerminatedLength(const CharType* Source)
{
	int32 Length = 0;
	if (Source)
	{
		while (Source[Length])
		{
			++Length;
		}
	}
	return Length;
}

template <typename FromType, typename ToType>
std::basic_string<ToType> ConvertString(const FromType* Source, int32 Length)
{
	using FromUnit =
		std::conditional_t<sizeof(FromType) == 1, char, std::conditional_t<sizeof(FromType) == 2, char16_t, char32_t>>;
	using ToUnit =
		std::conditional_t<sizeof(ToType) == 1, char, std::conditional_t<sizeof(ToType) == 2, char16_t, char32_t>>;
	const FromUnit* From = reinterpret_cast<const FromUnit*>(Source);
	std::basic_string<ToUnit> Converted;
	// Equal sizes mean the same encoding here, as with TCHAR and UTF16CHAR or ANSICHAR and
	// UTF8CHAR, so the units are copied without being checked.
	if constexpr (std::is_same_v<FromUnit, ToUnit>)
	{
		Converted.assign(From, static_cast<SIZE_T>(Length));
	}
	else if constexpr (std::is_same_v<FromUnit, char> && std::is_same_v<ToUnit, char16_t>)
	{
		Converted = ConvertUtf8ToUtf16(From, Length);
	}
	else if constexpr (std::is_same_v<FromUnit, char16_t> && std::is_same_v<ToUnit, char>)
	{
		Converted = ConvertUtf16ToUtf8(From, Length);
	}
	else if constexpr (std::is_same_v<FromUnit, char32_t> && std::is_same_v<ToUnit, char16_t>)
	{
		Converted = ConvertUtf32ToUtf16(From, Length);
	}
	else if constexpr (std::is_same_v<FromUnit, char16_t> && std::is_same_v<ToUnit, char32_t>)
	{
		Converted = ConvertUtf16ToUtf32(From, Length);
	}
	else if constexpr (std::is_same_v<FromUnit, char>)
	{
		// The 1-byte to 4-byte case has no direct converter, so it goes through UTF-16.
		const std::u16string Utf16 = ConvertUtf8ToUtf16(From, Length);
		Converted = ConvertUtf16ToUtf32(Utf16.data(), static_cast<int32>(Utf16.size()));
	}
	else
	{
		// Only the 4-byte to 1-byte case is left, and it also goes through UTF-16.
		const std::u16string Utf16 = ConvertUtf32ToUtf16(From, Length);
		Converted = ConvertUtf16ToUtf8(Utf16.data(), static_cast<int32>(Utf16.size()));
	}
	// The working string uses the standard unit types. When ToType is a different type of the same
	// size, such as TCHAR against char16_t, its units are reinterpreted into a string of ToType.
	if constexpr (std::is_same_v<ToUnit, ToType>)
	{
		return Converted;
	}
	else
	{
		return std::basic_string<ToType>(reinterpret_cast<const ToType*>(Converted.data()), Converted.size());
	}
}
} // namespace UE::Core::Private

// Holds a converted copy of a string.
template <typename FromType, typename ToType>
class TStringConversion
{
public:
	using FromCharType = FromType;
	using ToCharType = ToType;

	// Measures up to the first null; the length form handles text with embedded nulls or no
	// terminator.
	explicit TStringConversion(const FromType* Source)
		: Converted(UE::Core::Private::ConvertString<FromType, ToType>(
			  Source, UE::Core::Private::NullTerminatedLength(Source)))
	{
	}

	TStringConversion(const FromType* Source, int32 SourceLength)
		: Converted(UE::Core::Private::ConvertString<FromType, ToType>(Source, SourceLength))
	{
	}

	// Copies are deleted but moves are allowed, so StringCast can return the object by value.
	TStringConversion(const TStringConversion&) = delete;
	TStringConversion& operator=(const TStringConversion&) = delete;
	TStringConversion(TStringConversion&&) = default;

	// Points into Converted, so it is valid only while this object lives.
	[[nodiscard]] const ToType* Get() const { return Converted.c_str(); }
	// Length in code units of the converted string, without the terminating null.
	[[nodiscard]] int32 Length() const { return static_cast<int32>(Converted.size()); }

private:
	std::basic_string<ToType> Converted;
};

using FTCHARToUTF8 = TStringConversion<TCHAR, UTF8CHAR>;
using FUTF8ToTCHAR = TStringConversion<UTF8CHAR, TCHAR>;
using FTCHARToANSI = TStringConversion<TCHAR, ANSICHAR>;
using FANSIToTCHAR = TStringConversion<ANSICHAR, TCHAR>;
using FTCHARToWChar = TStringConversion<TCHAR, WIDECHAR>;
using FWCharToTCHAR = TStringConversion<WIDECHAR, TCHAR>;
using FTCHARToUTF16 = TStringConversion<TCHAR, UTF16CHAR>;
using FUTF16ToTCHAR = TStringConversion<UTF16CHAR, TCHAR>;
using FTCHARToUTF32 = TStringConversion<TCHAR, UTF32CHAR>;
using FUTF32ToTCHAR = TStringConversion<UTF32CHAR, TCHAR>;

// Converts a string to another character type. StringCast<ToType>(Str).Get()
// is valid for as long as the returned object lives.
template <typename ToType, typename FromType>
[[nodiscard]] TStringConversion<std::remove_cv_t<FromType>, ToType> StringCast(const FromType* Str)
{
	return TStringConversion<std::remove_cv_t<FromType>, ToType>(Str);
}

template <typename ToType, typename FromType>
[[nodiscard]] TStringConversion<std::remove_cv_t<FromType>, ToType> StringCast(const FromType* Str, int32 Len)
{
	return TStringConversion<std::remove_cv_t<FromType>, ToType>(Str, Len);
}

#define TCHAR_TO_ANSI(str) (ANSICHAR*)FTCHARToANSI((const TCHAR*)(str)).Get()
#define ANSI_TO_TCHAR(str) (TCHAR*)FANSIToTCHAR((const ANSICHAR*)(str)).Get()
// Yields ANSICHAR*, the same type as TCHAR_TO_ANSI, since both narrow forms are UTF-8 here.
#define TCHAR_TO_UTF8(str) (ANSICHAR*)FTCHARToUTF8((const TCHAR*)(str)).Get()
#define UTF8_TO_TCHAR(str) (TCHAR*)FUTF8ToTCHAR((const UTF8CHAR*)(str)).Get()
#define TCHAR_TO_WCHAR(str) (WIDECHAR*)FTCHARToWChar((const TCHAR*)(str)).Get()
#define WCHAR_TO_TCHAR(str) (TCHAR*)FWCharToTCHAR((const WIDECHAR*)(str)).Get()
