#pragma once

#include <zmq.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace ZevEcal
{
/**
 * The buffers of a publisher's chunks in flight. ZeroMQ frees a chunk on its I/O thread once
 * every subscriber's connection has taken it, possibly after the publisher is gone, so the chunks
 * share ownership of this object. Full-size chunk buffers go back to a bounded pool: reusing
 * memory that is already mapped saves the page faults that make large sends slow.
 */
class FSendBuffers : public std::enable_shared_from_this<FSendBuffers>
{
public:
	/** Buffers of PooledSize bytes (a full chunk with its header) are pooled. */
	FSendBuffers(size_t MaxPooledChunks, size_t PooledSize);
	~FSendBuffers();

	FSendBuffers(const FSendBuffers&) = delete;
	FSendBuffers& operator=(const FSendBuffers&) = delete;

	/** Starts a sample; it counts as in flight until ZeroMQ has released all of its chunks. */
	std::shared_ptr<void> BeginSample();

	/** Samples whose chunks ZeroMQ still holds. */
	int GetSamplesInFlight() const { return SamplesInFlight.load(); }

	/** A message of Size bytes, owned by the sample, for the caller to fill before sending. */
	zmq::message_t MakeChunk(size_t Size, const std::shared_ptr<void>& Sample);

private:
	struct FChunkLease;

	static void ReleaseChunk(void* Data, void* Hint);

	char* TakeBuffer();
	void ReturnBuffer(char* Buffer);

	std::atomic<int> SamplesInFlight = 0;
	std::mutex PoolMutex;
	std::vector<char*> Pool;
	const size_t MaxPooledChunks;
	const size_t PooledSize;
};
} // namespace ZevEcal
