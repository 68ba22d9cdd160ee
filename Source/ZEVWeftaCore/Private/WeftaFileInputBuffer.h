// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace ZevWeftaCore
{
/**
 * Buffered, seekable reading from an open file descriptor that it does not own, behind a
 * std::istream. Large reads go straight into the caller's memory. Reads past the end of the file
 * come up short, which makes a decoder fail cleanly even when the file shrinks while it is read.
 */
class FileInputBuffer : public std::streambuf
{
public:
	explicit FileInputBuffer(int InFileDescriptor);

	FileInputBuffer(const FileInputBuffer&) = delete;
	FileInputBuffer& operator=(const FileInputBuffer&) = delete;

protected:
	int_type underflow() override;
	std::streamsize xsgetn(char_type* Destination, std::streamsize Count) override;
	pos_type seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which) override;
	pos_type seekpos(pos_type Position, std::ios_base::openmode Which) override;

private:
	/** Reads up to Count bytes at the file offset; fewer only at the end of the file or on an error. */
	std::size_t readAt(char* Destination, std::size_t Count, off_type Offset);
	off_type currentPosition() const { return windowStart + (gptr() - eback()); }
	void resetWindow(off_type Position);

	int fileDescriptor = -1;
	std::vector<char> window;
	/** File offset of the first byte in the buffer. */
	off_type windowStart = 0;
};
} // namespace ZevWeftaCore
