// Copyright ZEV. All Rights Reserved.

#include "WeftaFileStreamBuffer.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace ZevWeftaCore
{
namespace
{
// This is 64 KiB, used by both the read and the write buffer. Requests at least this large bypass
// the buffer.
constexpr std::size_t BufferSize = std::size_t(64) << 10;
} // namespace

FileReadBuffer::FileReadBuffer(PlatformFile& InFile)
	: file(InFile)
	, buffer(BufferSize)
{
	emptyAt(0);
}

void FileReadBuffer::Reset()
{
	emptyAt(0);
}

uint64_t FileReadBuffer::position() const
{
	return bufferOffset + static_cast<uint64_t>(gptr() - eback());
}

void FileReadBuffer::emptyAt(uint64_t Offset)
{
	bufferOffset = Offset;
	setg(buffer.data(), buffer.data(), buffer.data());
}

FileReadBuffer::int_type FileReadBuffer::underflow()
{
	if (gptr() < egptr())
	{
		return traits_type::to_int_type(*gptr());
	}
	const uint64_t Offset = position();
	std::size_t Read = 0;
	// A closed file, a failed read and end of file all show as eof. The empty get area stays at
	// Offset, so a later read retries there.
	if (!file.IsOpen() || !file.ReadAt(Offset, buffer.data(), buffer.size(), Read) || Read == 0)
	{
		emptyAt(Offset);
		return traits_type::eof();
	}
	bufferOffset = Offset;
	setg(buffer.data(), buffer.data(), buffer.data() + Read);
	return traits_type::to_int_type(*gptr());
}

// Loops until Count bytes are in or a read fails. Each round either copies buffered bytes, refills
// for a remainder smaller than the buffer, or reads a larger remainder straight into Destination.
std::streamsize FileReadBuffer::xsgetn(char_type* Destination, std::streamsize Count)
{
	std::streamsize Done = 0;
	while (Done < Count)
	{
		const std::streamsize Buffered = egptr() - gptr();
		if (Buffered > 0)
		{
			const std::streamsize Step = std::min(Buffered, Count - Done);
			std::memcpy(Destination + Done, gptr(), static_cast<std::size_t>(Step));
			gbump(static_cast<int>(Step));
			Done += Step;
			continue;
		}
		const std::size_t Left = static_cast<std::size_t>(Count - Done);
		if (Left < buffer.size())
		{
			if (traits_type::eq_int_type(underflow(), traits_type::eof()))
			{
				break;
			}
			continue;
		}
		// A large read goes straight to its destination.
		const uint64_t Offset = position();
		std::size_t Read = 0;
		if (!file.IsOpen() || !file.ReadAt(Offset, Destination + Done, Left, Read) || Read == 0)
		{
			break;
		}
		Done += static_cast<std::streamsize>(Read);
		// After a direct read the buffer is left empty at the offset just past it, so position()
		// stays correct.
		emptyAt(Offset + Read);
	}
	return Done;
}

FileReadBuffer::pos_type FileReadBuffer::seekoff(
	off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which)
{
	const pos_type Failed = pos_type(off_type(-1));
	if ((Which & std::ios_base::in) == 0)
	{
		return Failed;
	}
	off_type Base = 0;
	if (Direction == std::ios_base::cur)
	{
		Base = static_cast<off_type>(position());
	}
	else if (Direction == std::ios_base::end)
	{
		// A closed file or an unknown size makes a seek from the end fail.
		const std::optional<uint64_t> Size = file.IsOpen() ? file.GetSize() : std::nullopt;
		if (!Size)
		{
			return Failed;
		}
		Base = static_cast<off_type>(*Size);
	}
	const off_type Target = Base + Offset;
	if (Target < 0)
	{
		return Failed;
	}
	const uint64_t Wanted = static_cast<uint64_t>(Target);
	// A target inside the buffered range, end included, only moves gptr. Any other target empties
	// the buffer at that offset, and nothing is read until the next request.
	if (Wanted >= bufferOffset && Wanted <= bufferOffset + static_cast<uint64_t>(egptr() - eback()))
	{
		setg(eback(), eback() + (Wanted - bufferOffset), egptr());
	}
	else
	{
		emptyAt(Wanted);
	}
	return pos_type(Target);
}

FileReadBuffer::pos_type FileReadBuffer::seekpos(pos_type Position, std::ios_base::openmode Which)
{
	return seekoff(off_type(Position), std::ios_base::beg, Which);
}

FileWriteBuffer::FileWriteBuffer(PlatformFile& InFile)
	: file(InFile)
	, buffer(BufferSize)
{
	setp(buffer.data(), buffer.data() + buffer.size());
}

bool FileWriteBuffer::Flush()
{
	// Once a write has failed, pending bytes are dropped unwritten and every later Flush returns
	// false. The put area is reset either way.
	const std::size_t Pending = static_cast<std::size_t>(pptr() - pbase());
	if (Pending > 0 && !bFailed)
	{
		bFailed = !file.Write(pbase(), Pending);
	}
	setp(buffer.data(), buffer.data() + buffer.size());
	return !bFailed;
}

FileWriteBuffer::int_type FileWriteBuffer::overflow(int_type Char)
{
	// Called when the put area is full, or with eof to force a flush. The buffer is emptied first
	// so the character has room.
	if (!Flush())
	{
		return traits_type::eof();
	}
	if (!traits_type::eq_int_type(Char, traits_type::eof()))
	{
		*pptr() = traits_type::to_char_type(Char);
		pbump(1);
	}
	// not_eof turns an eof argument into a success value, as the streambuf contract requires.
	return traits_type::not_eof(Char);
}

std::streamsize FileWriteBuffer::xsputn(const char_type* Source, std::streamsize Count)
{
	// Handles three cases: the data fits behind what is buffered; it is at least the buffer size
	// and is written directly after a flush; or it is smaller and fits in the buffer just emptied.
	if (Count <= epptr() - pptr())
	{
		std::memcpy(pptr(), Source, static_cast<std::size_t>(Count));
		pbump(static_cast<int>(Count));
		return Count;
	}
	if (!Flush())
	{
		return 0;
	}
	if (static_cast<std::size_t>(Count) >= buffer.size())
	{
		bFailed = !file.Write(Source, static_cast<std::size_t>(Count));
		// A failed direct write reports zero bytes put, which makes std::ostream::write set
		// badbit.
		return bFailed ? 0 : Count;
	}
	std::memcpy(pptr(), Source, static_cast<std::size_t>(Count));
	pbump(static_cast<int>(Count));
	return Count;
}

int FileWriteBuffer::sync()
{
	// Lets a flush of the owning std::ostream push the buffer to the file. It returns -1 on
	// failure, as std::streambuf expects.
	return Flush() ? 0 : -1;
}
} // namespace ZevWeftaCore
