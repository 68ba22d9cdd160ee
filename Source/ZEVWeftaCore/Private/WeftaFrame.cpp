// Copyright ZEV. All Rights Reserved.

#include "WeftaFrame.h"

#include <cstring>

namespace ZevWeftaCore
{
namespace
{
// Writes the lowest byte first, whatever the host byte order. Value 0x0102 with Size 2 gives the
// bytes 0x02 then 0x01.
void WriteLittleEndian(char* Destination, uint64_t Value, std::size_t Size)
{
	for (std::size_t Index = 0; Index < Size; ++Index)
	{
		Destination[Index] = static_cast<char>(static_cast<uint8_t>(Value >> (8 * Index)));
	}
}

uint64_t ReadLittleEndian(const unsigned char* Source, std::size_t Size)
{
	uint64_t Value = 0;
	for (std::size_t Index = 0; Index < Size; ++Index)
	{
		Value |= uint64_t(Source[Index]) << (8 * Index);
	}
	return Value;
}
} // namespace

// Destination needs FrameHeaderSize bytes. The length field holds header plus payload, so a
// 10-byte payload is recorded as FrameHeaderSize + 10. The bytes from FrameReservedOffset to the
// header's end are zeroed.
void WriteFrameHeader(char* Destination, WeftaMessage Message, std::size_t PayloadSize, bool bFileReference)
{
	std::memcpy(Destination, FrameMagic, FrameMagicSize);
	WriteLittleEndian(Destination + FrameMessageOffset, static_cast<uint32_t>(Message), 4);
	WriteLittleEndian(Destination + FrameTotalLengthOffset, uint64_t(FrameHeaderSize + PayloadSize), 8);
	Destination[FrameFileFlagOffset] = bFileReference ? 1 : 0;
	std::memset(Destination + FrameReservedOffset, 0, FrameHeaderSize - FrameReservedOffset);
}

std::optional<FrameHeader> ParseFrameHeader(const void* Data, std::size_t Size)
{
	// A header is parsed only if there are FrameHeaderSize bytes and the magic matches. Nothing
	// else is checked here.
	if (Data == nullptr || Size < FrameHeaderSize)
	{
		return std::nullopt;
	}
	const unsigned char* const Bytes = static_cast<const unsigned char*>(Data);
	if (std::memcmp(Bytes, FrameMagic, FrameMagicSize) != 0)
	{
		return std::nullopt;
	}
	FrameHeader Header;
	// The value passes through uint32_t and then int32_t, so a negative message value written as
	// its two's-complement bits comes back negative: 0xFFFFFFFF gives -1.
	Header.Message = static_cast<WeftaMessage>(
		static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(Bytes + FrameMessageOffset, 4))));
	Header.TotalLength = static_cast<int64_t>(ReadLittleEndian(Bytes + FrameTotalLengthOffset, 8));
	Header.bFileReference = Bytes[FrameFileFlagOffset] != 0;
	return Header;
}
} // namespace ZevWeftaCore
