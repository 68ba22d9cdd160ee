// Copyright ZEV. All Rights Reserved.

#include "WeftaFileInputBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace ZevWeftaCore
{
namespace
{
// This is one mebibyte of buffer. It also sets the size from which xsgetn bypasses the buffer.
constexpr std::size_t WindowSize = std::size_t(1) << 20;
// This is the value std::streambuf uses to report a failed seek.
const std::streambuf::pos_type InvalidPosition = std::streambuf::pos_type(std::streambuf::off_type(-1));
} // namespace

FileInputBuffer::FileInputBuffer(int InFileDescriptor)
    : fileDescriptor(InFileDescriptor)
    , window(WindowSize)
{
	// Starts with an empty get area at offset 0, so the first read goes through underflow or
	// xsgetn and fetches from the file.
	resetWindow(0);
}

void FileInputBuffer::resetWindow(off_type Position)
{
	windowStart = Position;
	setg(window.data(), window.data(), window.data());
}

std::size_t FileInputBuffer::readAt(char* Destination, std::size_t Count, off_type Offset)
{
	std::size_t Done = 0;
	while (Done < Count)
	{
		// pread may return fewer bytes than asked, so the loop reads again at the advanced offset.
		// An interrupted call is retried; zero (end of file) or any other error ends the loop with
		// a short count.
		const ssize_t Read = ::pread(fileDescriptor, Destination + Done, Count - Done, Offset + off_type(Done));
		if (Read < 0 && errno == EINTR)
		{
			continue;
		}
		if (Read <= 0)
		{
			break;
		}
		Done += std::size_t(Read);
	}
	return Done;
}

FileInputBuffer::int_type FileInputBuffer::underflow()
{
	if (gptr() < egptr())
	{
		return traits_type::to_int_type(*gptr());
	}
	// Taken before setg, while gptr still marks the end of the old window, so the new window
	// begins exactly where reading stopped.
	const off_type Position = currentPosition();
	const std::size_t Read = readAt(window.data(), window.size(), Position);
	windowStart = Position;
	setg(window.data(), window.data(), window.data() + Read);
	// A short read leaves a window smaller than its vector. Only zero bytes counts as end of file.
	return Read == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::streamsize FileInputBuffer::xsgetn(char_type* Destination, std::streamsize Count)
{
	if (Count <= 0)
	{
		return 0;
	}
	std::size_t Wanted = std::size_t(Count);
	const std::size_t Buffered = std::min(Wanted, std::size_t(egptr() - gptr()));
	std::memcpy(Destination, gptr(), Buffered);
	gbump(static_cast<int>(Buffered));
	std::size_t Done = Buffered;
	if (Done == Wanted)
	{
		return Count;
	}
	// Example: with 100 bytes buffered and 3 MiB asked, the 100 bytes are copied above and the
	// rest is read straight into Destination. The empty window is then placed just past the bytes
	// read directly, which number Done minus Buffered.
	if (Wanted - Done >= window.size())
	{
		const off_type Position = currentPosition();
		Done += readAt(Destination + Done, Wanted - Done, Position);
		resetWindow(Position + off_type(Done - Buffered));
		return std::streamsize(Done);
	}
	// Otherwise one refill is enough, since what is left is smaller than the window. The refill
	// comes up short only at the end of the file.
	if (traits_type::eq_int_type(underflow(), traits_type::eof()))
	{
		return std::streamsize(Done);
	}
	const std::size_t More = std::min(Wanted - Done, std::size_t(egptr() - gptr()));
	std::memcpy(Destination + Done, gptr(), More);
	gbump(static_cast<int>(More));
	return std::streamsize(Done + More);
}

FileInputBuffer::pos_type FileInputBuffer::seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which)
{
	if (!(Which & std::ios_base::in))
	{
		return InvalidPosition;
	}
	off_type Base = 0;
	if (Direction == std::ios_base::cur)
	{
		Base = currentPosition();
	}
	else if (Direction == std::ios_base::end)
	{
		struct stat Status;
		if (::fstat(fileDescriptor, &Status) != 0)
		{
			return InvalidPosition;
		}
		Base = off_type(Status.st_size);
	}
	const off_type Target = Base + Offset;
	if (Target < 0)
	{
		return InvalidPosition;
	}
	// Position queries and seeks inside the buffered window keep the buffered bytes.
	const off_type WindowEnd = windowStart + (egptr() - eback());
	// Both ends are included. A target at WindowEnd leaves gptr at egptr, so the next underflow
	// reads from exactly that offset.
	if (Target >= windowStart && Target <= WindowEnd)
	{
		setg(eback(), eback() + (Target - windowStart), egptr());
	}
	else
	{
		resetWindow(Target);
	}
	return pos_type(Target);
}

FileInputBuffer::pos_type FileInputBuffer::seekpos(pos_type Position, std::ios_base::openmode Which)
{
	return seekoff(off_type(Position), std::ios_base::beg, Which);
}
} // namespace ZevWeftaCore
