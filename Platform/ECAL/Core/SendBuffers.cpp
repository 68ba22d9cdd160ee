/*
 * Hands out ZeroMQ messages whose memory is freed by a callback. Each chunk's lease keeps both the
 * owner and the sample token alive until ZeroMQ lets go. Pool access is locked because the
 * callback runs on ZeroMQ's I/O thread.
 */
#include "SendBuffers.h"

#include <cstdlib>
#include <new>

namespace ZevEcal
{
struct FSendBuffers::FChunkLease
{
	std::shared_ptr<FSendBuffers> Owner;
	std::shared_ptr<void> Sample;
	bool bPooled = false;
};

FSendBuffers::FSendBuffers(size_t InMaxPooledChunks, size_t InPooledSize)
	: MaxPooledChunks(InMaxPooledChunks)
	, PooledSize(InPooledSize)
{
}

FSendBuffers::~FSendBuffers()
{
	for (char* Buffer : Pool)
	{
		std::free(Buffer);
	}
}

std::shared_ptr<void> FSendBuffers::BeginSample()
{
	++SamplesInFlight;
	// The token's deleter runs when the last chunk of the sample is released.
	std::shared_ptr<FSendBuffers> Self = shared_from_this();
	// A null pointer with a deleter: the copies held by leases count the chunks, and the captured
	// Self keeps the counter alive.
	return std::shared_ptr<void>(nullptr, [Self](void*) {
		--Self->SamplesInFlight;
	});
}

zmq::message_t FSendBuffers::MakeChunk(size_t Size, const std::shared_ptr<void>& Sample)
{
	const bool bPooled = Size == PooledSize;
	// Zero bytes still get one byte, so a null result means only that the allocation failed.
	char* Buffer = bPooled ? TakeBuffer() : static_cast<char*>(std::malloc(Size > 0 ? Size : 1));
	if (Buffer == nullptr)
	{
		throw std::bad_alloc();
	}
	auto* Lease = new FChunkLease{shared_from_this(), Sample, bPooled};
	try
	{
		return zmq::message_t(Buffer, Size, &FSendBuffers::ReleaseChunk, Lease);
	}
	catch (...)
	{
		// When the message cannot be made, the buffer and the lease are freed here as ZeroMQ would
		// have freed them.
		ReleaseChunk(Buffer, Lease);
		throw;
	}
}

void FSendBuffers::ReleaseChunk(void* Data, void* Hint)
{
	auto* Lease = static_cast<FChunkLease*>(Hint);
	if (Lease->bPooled)
	{
		Lease->Owner->ReturnBuffer(static_cast<char*>(Data));
	}
	else
	{
		std::free(Data);
	}
	delete Lease;
}

char* FSendBuffers::TakeBuffer()
{
	{
		std::lock_guard Lock(PoolMutex);
		if (!Pool.empty())
		{
			char* Buffer = Pool.back();
			Pool.pop_back();
			return Buffer;
		}
	}
	return static_cast<char*>(std::malloc(PooledSize));
}

void FSendBuffers::ReturnBuffer(char* Buffer)
{
	{
		std::lock_guard Lock(PoolMutex);
		if (Pool.size() < MaxPooledChunks)
		{
			Pool.push_back(Buffer);
			return;
		}
	}
	// Past the pool's bound the buffer is freed, outside the lock.
	std::free(Buffer);
}
} // namespace ZevEcal
