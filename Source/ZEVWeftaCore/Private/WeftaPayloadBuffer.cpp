// Copyright ZEV. All Rights Reserved.

#include "WeftaPayloadBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "WeftaPlatformMemory.h"
#include "WeftaThreadRegistry.h"

namespace ZevWeftaCore
{
namespace
{
// -1 is the standard stream-buffer value for a failed seek.
const std::streambuf::pos_type InvalidPosition = std::streambuf::pos_type(std::streambuf::off_type(-1));
}

PayloadOutputBuffer::PayloadOutputBuffer(std::size_t InHeaderSize, std::size_t InMaxSize)
	: headerSize(InHeaderSize)
	, maxSize(InMaxSize)
{
	// The storage layout is the header followed by the payload. The header room is zeroed and
	// allocated up front, so capacity and every later size computation include headerSize.
	if (headerSize > 0)
	{
		storage = static_cast<char*>(std::calloc(headerSize, 1));
		if (!storage)
		{
			throw std::bad_alloc();
		}
		capacity = headerSize;
	}
}

PayloadOutputBuffer::~PayloadOutputBuffer()
{
	std::free(storage);
}

// PayloadCapacity counts payload bytes only; anything over maxSize is refused without allocating.
bool PayloadOutputBuffer::Reserve(std::size_t PayloadCapacity)
{
	return PayloadCapacity <= maxSize && ensureCapacity(PayloadCapacity);
}

// realloc rather than new[] and copy: glibc moves large blocks with mremap, so growing a
// payload of hundreds of megabytes costs no copy.
bool PayloadOutputBuffer::ensureCapacity(std::size_t PayloadSize)
{
	const std::size_t Required = headerSize + PayloadSize;
	if (Required <= capacity)
	{
		return true;
	}
	const std::size_t Limit = headerSize + maxSize;
	// Growth doubles the capacity, is at least 4096 bytes and at least what is required, and is
	// capped at header plus maxSize. With a 35-byte header and a capacity of 35, writing 10 bytes
	// needs 45, and 4096 is chosen. If realloc fails for that size, the loop retries with exactly
	// Required; a failed realloc leaves storage untouched.
	const std::size_t Preferred = std::min(Limit, std::max({Required, capacity * 2, std::size_t(4096)}));
	for (const std::size_t Candidate : {Preferred, Required})
	{
		if (char* Grown = static_cast<char*>(std::realloc(storage, Candidate)))
		{
			storage = Grown;
			capacity = Candidate;
			return true;
		}
	}
	return false;
}

std::streamsize PayloadOutputBuffer::xsputn(const char_type* Source, std::streamsize Count)
{
	if (Count <= 0)
	{
		return 0;
	}
	const std::size_t Bytes = static_cast<std::size_t>(Count);
	// Since size never exceeds maxSize, maxSize - size cannot wrap, and checking it before adding
	// avoids overflow. Returning 0 makes the write come up short, which cereal reports by
	// throwing.
	if (Bytes > maxSize - size || !ensureCapacity(size + Bytes))
	{
		return 0;
	}
	char* const Destination = storage + headerSize + size;
	// touchedSize records the furthest byte ever written, so after the buffer is reused only pages
	// beyond it are prefaulted. For example, with touchedSize 100 and size 90, a 20-byte write
	// gives Fresh = min(20, 110 - 100) = 10, and the last 10 bytes are prefaulted.
	if (size + Bytes > touchedSize)
	{
		const std::size_t Fresh = std::min(Bytes, size + Bytes - touchedSize);
		PlatformMemory::PrefaultForWriting(Destination + (Bytes - Fresh), Fresh);
		touchedSize = size + Bytes;
	}
	std::memcpy(Destination, Source, Bytes);
	size += Bytes;
	return Count;
}

PayloadOutputBuffer::int_type PayloadOutputBuffer::overflow(int_type Char)
{
	if (traits_type::eq_int_type(Char, traits_type::eof()))
	{
		// An eof argument is a flush request, and there is nothing to flush, so it succeeds.
		return traits_type::not_eof(Char);
	}
	const char_type Byte = traits_type::to_char_type(Char);
	return xsputn(&Byte, 1) == 1 ? Char : traits_type::eof();
}

// The payload only grows at its end, so the only position there is to seek to is its end:
// this answers position queries (tellp) and refuses everything else.
PayloadOutputBuffer::pos_type PayloadOutputBuffer::seekoff(
	off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which)
{
	if (!(Which & std::ios_base::out))
	{
		return InvalidPosition;
	}
	const off_type End = static_cast<off_type>(size);
	// Both cur and end are measured from the end, which is also the current position. With size
	// 50, an offset of 0 from cur answers 50, and an offset of -1 from end gives 49, which is
	// refused.
	const off_type Target = (Direction == std::ios_base::beg ? 0 : End) + Offset;
	return Target == End ? pos_type(End) : InvalidPosition;
}

PayloadOutputBuffer::pos_type PayloadOutputBuffer::seekpos(pos_type Position, std::ios_base::openmode Which)
{
	return seekoff(off_type(Position), std::ios_base::beg, Which);
}

// Stores nothing and accepts every byte, so the total equals what an encoding would write.
std::streamsize PayloadCountingBuffer::xsputn(const char_type*, std::streamsize Count)
{
	if (Count > 0)
	{
		size += static_cast<std::size_t>(Count);
	}
	return Count;
}

PayloadCountingBuffer::int_type PayloadCountingBuffer::overflow(int_type Char)
{
	if (!traits_type::eq_int_type(Char, traits_type::eof()))
	{
		++size;
	}
	return traits_type::not_eof(Char);
}

// The stream buffer's own put area does the writing: copies into it, refusing what does not fit.
PayloadSpanBuffer::PayloadSpanBuffer(char* Data, std::size_t Size)
{
	// A write beyond Data + Size reaches the default overflow, which returns eof, so the write
	// comes up short instead of running past the span.
	setp(Data, Data + Size);
}

PayloadInputBuffer::PayloadInputBuffer(const void* InData, std::size_t InSize)
{
	// The get area covers the whole payload; nothing ever writes through it.
	char* Begin = const_cast<char*>(static_cast<const char*>(InData));
	// Only the get pointers are set, so nothing is copied and the caller's memory must outlive
	// this buffer.
	setg(Begin, Begin, Begin + InSize);
	// Registration lets PayloadInputArchive find this buffer from its stream's rdbuf pointer on
	// the same thread.
	ThreadRegistry<PayloadInputBuffer>::Add(this);
}

PayloadInputBuffer::~PayloadInputBuffer()
{
	ThreadRegistry<PayloadInputBuffer>::Remove(this);
}

PayloadInputBuffer* PayloadInputBuffer::FindOnThisThread(const std::streambuf* Buffer)
{
	return Buffer ? ThreadRegistry<PayloadInputBuffer>::Find(Buffer) : nullptr;
}

PayloadInputBuffer::pos_type PayloadInputBuffer::seekoff(
	off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which)
{
	if (!(Which & std::ios_base::in))
	{
		return InvalidPosition;
	}
	// Targets must fall within [0, Size]. With Size 100 and the read position at 40, an offset of
	// 10 from cur gives 50, and an offset of 1 from end is refused.
	const off_type Size = egptr() - eback();
	off_type Base = 0;
	if (Direction == std::ios_base::cur)
	{
		Base = gptr() - eback();
	}
	else if (Direction == std::ios_base::end)
	{
		Base = Size;
	}
	const off_type Target = Base + Offset;
	if (Target < 0 || Target > Size)
	{
		return InvalidPosition;
	}
	// Only the read pointer moves; the start and end of the get area stay fixed.
	setg(eback(), eback() + Target, egptr());
	return pos_type(Target);
}

PayloadInputBuffer::pos_type PayloadInputBuffer::seekpos(pos_type Position, std::ios_base::openmode Which)
{
	return seekoff(off_type(Position), std::ios_base::beg, Which);
}
} // namespace ZevWeftaCore
