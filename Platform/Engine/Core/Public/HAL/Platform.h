/*
 * Fixes the engine's build switches for a Linux editor build and maps its fixed-width integer,
 * character and pointer-sized names onto the standard C++ types.
 */
#pragma once

// Platform types of the engine, as they are on Linux: TCHAR is a UTF-16 code unit.

#include <cstddef>
#include <cstdint>

#define PLATFORM_WINDOWS 0
#define PLATFORM_LINUX 1
#define PLATFORM_MAC 0
#define PLATFORM_LITTLE_ENDIAN 1
#define WITH_EDITOR 1
#define WITH_EDITORONLY_DATA 1

typedef std::uint8_t uint8;
typedef std::uint16_t uint16;
typedef std::uint32_t uint32;
typedef std::uint64_t uint64;
typedef std::int8_t int8;
typedef std::int16_t int16;
typedef std::int32_t int32;
typedef std::int64_t int64;

typedef char ANSICHAR;
// On Linux wchar_t is 32 bits wide, so WIDECHAR and TCHAR are different types and their strings
// are not interchangeable.
typedef wchar_t WIDECHAR;
typedef char16_t TCHAR;
typedef char UTF8CHAR;
typedef char16_t UTF16CHAR;
typedef char32_t UTF32CHAR;

typedef std::size_t SIZE_T;
typedef std::ptrdiff_t SSIZE_T;
typedef std::uintptr_t UPTRINT;
typedef std::intptr_t PTRINT;

#define TEXT_PASTE(x) u##x
// The extra macro level lets an argument expand before pasting, so TEXT(LOCTEXT_NAMESPACE) gives a
// u"..." literal of the macro's string rather than the token uLOCTEXT_NAMESPACE.
#define TEXT(x) TEXT_PASTE(x)

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))
#define UE_NODISCARD [[nodiscard]]
#define LINE_TERMINATOR TEXT("\n")
enum
{
	INDEX_NONE = -1
};
