// Copyright ZEV. All Rights Reserved.

#pragma once

// The fixed header in front of every payload on the link: magic "WFCOM" and a zero byte, the
// message id (int32), the total length (int64, header included), the file flag (one byte: the
// payload is the path of a temporary file that holds the real payload) and 16 reserved zero bytes,
// all little-endian and packed.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "WeftaEnums.h"

namespace ZevWeftaCore
{
inline constexpr std::size_t FrameHeaderSize = 35;
inline constexpr std::size_t FrameMagicSize = 6;
inline constexpr char FrameMagic[FrameMagicSize] = {'W', 'F', 'C', 'O', 'M', '\0'};

inline constexpr std::size_t FrameMessageOffset = 6;
inline constexpr std::size_t FrameTotalLengthOffset = 10;
inline constexpr std::size_t FrameFileFlagOffset = 18;
inline constexpr std::size_t FrameReservedOffset = 19;

/** Name of the file that carries a payload too large to build in memory. */
inline constexpr const char* TemporaryFileName = "temp_wefta_object.dat";

struct FrameHeader
{
	WeftaMessage Message = WeftaMessage::None;
	int64_t TotalLength = 0;
	bool bFileReference = false;
};

/** Writes a complete header into the FrameHeaderSize bytes at Destination. */
ZEVWEFTACORE_API void WriteFrameHeader(
	char* Destination, WeftaMessage Message, std::size_t PayloadSize, bool bFileReference);

/**
 * The header of a received frame, or nothing when the data is shorter than a header or does not
 * start with the magic. The total length and the reserved bytes are not checked: a peer that gets
 * them wrong still gets its message through.
 */
ZEVWEFTACORE_API std::optional<FrameHeader> ParseFrameHeader(const void* Data, std::size_t Size);
} // namespace ZevWeftaCore
