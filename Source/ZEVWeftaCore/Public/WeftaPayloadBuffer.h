// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstddef>
#include <streambuf>

namespace ZevWeftaCore
{
/**
 * Largest buffer the link keeps from one message to the next, so that warm rounds of ordinary
 * payloads find their memory ready. A larger one (a send buffer, a decoded object) is released
 * after use: keeping it would double what a large Update leaves behind.
 */
inline constexpr std::size_t KeptBufferLimit = std::size_t(64) << 20;

/**
 * Growable, contiguous in-memory payload behind a std::ostream.
 *
 * A number of leading bytes (zeroed) can be kept free in front of the payload for a frame header,
 * so a sender encodes once and sends header and payload as one block without copying the payload
 * again. The payload is limited to a maximum size: a write that would exceed it, or that cannot get
 * the memory to grow, is refused as a whole (a short write), which makes a cereal archive writing
 * into the stream throw cereal::Exception.
 */
class ZEVWEFTACORE_API PayloadOutputBuffer : public std::streambuf
{
public:
	/** Largest payload the link builds in memory. */
	static constexpr std::size_t DefaultMaxSize = 2147483647;

	explicit PayloadOutputBuffer(std::size_t InHeaderSize = 0, std::size_t InMaxSize = DefaultMaxSize);
	~PayloadOutputBuffer() override;

	PayloadOutputBuffer(const PayloadOutputBuffer&) = delete;
	PayloadOutputBuffer& operator=(const PayloadOutputBuffer&) = delete;

	/** The payload written so far; valid until the next write. */
	const char* Data() const { return storage + headerSize; }
	std::size_t Size() const { return size; }

	/** The leading bytes kept free for a header, zero until the caller fills them. */
	char* HeaderData() { return storage; }
	std::size_t HeaderSize() const { return headerSize; }

	/** Header and payload as one contiguous block. */
	const char* FrameData() const { return storage; }
	std::size_t FrameSize() const { return headerSize + size; }

	std::size_t GetMaxSize() const { return maxSize; }

	/** Bytes of memory held, header included. */
	std::size_t Capacity() const { return capacity; }

	/** Makes room for a payload of the given size; false when it exceeds the limit or memory is short. */
	bool Reserve(std::size_t PayloadCapacity);

	/** Drops the payload but keeps the memory and the header bytes, so the buffer can be reused. */
	void Clear() { size = 0; }

protected:
	std::streamsize xsputn(const char_type* Source, std::streamsize Count) override;
	int_type overflow(int_type Char) override;
	pos_type seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which) override;
	pos_type seekpos(pos_type Position, std::ios_base::openmode Which) override;

private:
	bool ensureCapacity(std::size_t PayloadSize);

	char* storage = nullptr;
	std::size_t capacity = 0;
	std::size_t headerSize = 0;
	std::size_t size = 0;
	std::size_t maxSize = DefaultMaxSize;
	/** Payload bytes written at least once since the memory was allocated: beyond them it is fresh. */
	std::size_t touchedSize = 0;
};

/**
 * Counts the bytes written to it without storing them: an encoding through it tells the size of
 * its payload before any memory is asked for.
 */
class ZEVWEFTACORE_API PayloadCountingBuffer : public std::streambuf
{
public:
	std::size_t Size() const { return size; }

protected:
	std::streamsize xsputn(const char_type* Source, std::streamsize Count) override;
	int_type overflow(int_type Char) override;

private:
	std::size_t size = 0;
};

/**
 * Writes into a fixed span of memory it does not own, from its start. A write beyond the span is
 * refused (a short write), which makes a cereal archive writing into the stream throw
 * cereal::Exception.
 */
class ZEVWEFTACORE_API PayloadSpanBuffer : public std::streambuf
{
public:
	PayloadSpanBuffer(char* Data, std::size_t Size);

	PayloadSpanBuffer(const PayloadSpanBuffer&) = delete;
	PayloadSpanBuffer& operator=(const PayloadSpanBuffer&) = delete;

	/** Bytes written so far. */
	std::size_t Size() const { return static_cast<std::size_t>(pptr() - pbase()); }
};

/**
 * Read-only, seekable view over payload bytes it does not own, behind a std::istream. The bytes
 * must outlive the buffer.
 *
 * A PayloadInputArchive made on a stream over this buffer copies blocks straight out of the bytes;
 * for that the buffer is made, used and destroyed on one thread.
 */
class ZEVWEFTACORE_API PayloadInputBuffer : public std::streambuf
{
public:
	PayloadInputBuffer(const void* InData, std::size_t InSize);
	~PayloadInputBuffer() override;

	PayloadInputBuffer(const PayloadInputBuffer&) = delete;
	PayloadInputBuffer& operator=(const PayloadInputBuffer&) = delete;

	/** The buffer behind Buffer when it is a PayloadInputBuffer of this thread, else null. */
	static PayloadInputBuffer* FindOnThisThread(const std::streambuf* Buffer);

	/** The next byte to read. */
	const char* ReadPosition() const { return gptr(); }
	std::size_t BytesLeft() const { return static_cast<std::size_t>(egptr() - gptr()); }
	/** Moves the read position on; Bytes must not exceed BytesLeft. */
	void Skip(std::size_t Bytes) { setg(eback(), gptr() + Bytes, egptr()); }

protected:
	pos_type seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode Which) override;
	pos_type seekpos(pos_type Position, std::ios_base::openmode Which) override;
};
} // namespace ZevWeftaCore
