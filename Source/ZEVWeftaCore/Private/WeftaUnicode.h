// Copyright ZEV. All Rights Reserved.

#pragma once

// UTF-16 surrogates, shared by the wire form of wide strings and the conversion of paths.

#include <cstdint>

namespace ZevWeftaCore::Unicode
{
inline constexpr uint32_t HighSurrogateFirst = 0xD800;
inline constexpr uint32_t LowSurrogateFirst = 0xDC00;
inline constexpr uint32_t SurrogateLast = 0xDFFF;
inline constexpr uint32_t FirstSupplementary = 0x10000;
inline constexpr uint32_t LastCodePoint = 0x10FFFF;

inline bool IsHighSurrogate(uint32_t Unit)
{
	return Unit >= HighSurrogateFirst && Unit < LowSurrogateFirst;
}

inline bool IsLowSurrogate(uint32_t Unit)
{
	return Unit >= LowSurrogateFirst && Unit <= SurrogateLast;
}

inline bool IsSurrogate(uint32_t Unit)
{
	return Unit >= HighSurrogateFirst && Unit <= SurrogateLast;
}

/** The character of a high and a low surrogate. */
inline uint32_t CombineSurrogates(uint32_t High, uint32_t Low)
{
	return FirstSupplementary + ((High - HighSurrogateFirst) << 10) + (Low - LowSurrogateFirst);
}

/** The high surrogate of a character from U+10000 on. */
inline uint16_t HighSurrogateOf(uint32_t Char)
{
	return static_cast<uint16_t>(HighSurrogateFirst + ((Char - FirstSupplementary) >> 10));
}

/** The low surrogate of a character from U+10000 on. */
inline uint16_t LowSurrogateOf(uint32_t Char)
{
	return static_cast<uint16_t>(LowSurrogateFirst + ((Char - FirstSupplementary) & 0x3FF));
}
} // namespace ZevWeftaCore::Unicode
