// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <streambuf>
#include <vector>

#include "WeftaPlatformFile.h"

namespace ZevWeftaCore
{
/**
 * Reads an open file as a stream, through its handle and never through its path again. Seeks
 * within the file, so that a payload reader can tell how many bytes are left; large reads go
 * straight into the reader's memory.
 */
class FileReadBuffer : public std::streambuf
{
public:
	explicit FileReadBuffer(PlatformFile& InFile);

	/** Back to the start of the file, after the file was opened anew. */
	void Reset();

protected:
	int_type underflow() override;
	std::streamsize xsgetn(char_type* Destination, std::streamsize Count) override;
	pos_type seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which) override;
	pos_type seekpos(pos_type Position, std::ios_base::openmode Which) override;

private:
	uint64_t position() const;
	void emptyAt(uint64_t Offset);

	PlatformFile& file;
	std::vector<char> buffer;
	/** Offset in the file of the buffer's first byte. */
	uint64_t bufferOffset = 0;
};

/** Writes a stream into an open file through its handle; large writes bypass the buffer. */
class FileWriteBuffer : public std::streambuf
{
public:
	explicit FileWriteBuffer(PlatformFile& InFile);

	/** Writes what is buffered. False once the file has refused a write. */
	bool Flush();

protected:
	int_type overflow(int_type Char) override;
	std::streamsize xsputn(const char_type* Source, std::streamsize Count) override;
	int sync() override;

private:
	PlatformFile& file;
	std::vector<char> buffer;
	bool bFailed = false;
};
} // namespace ZevWeftaCore
