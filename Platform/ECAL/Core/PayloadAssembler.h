#pragma once

#include "WireFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace ZevEcal
{
/**
 * Joins the chunks of large samples, per publisher, into one buffer. A chunk that does not
 * continue its publisher's sample (one was lost, or the subscriber joined mid-sample) discards
 * that sample. The largest buffer is kept for the next sample, so repeated large samples land
 * in memory that is already mapped.
 */
class FPayloadAssembler
{
public:
	struct FPayload
	{
		char* Data = nullptr;
		size_t Size = 0;
	};

	/** Adds a chunk; returns the whole sample when this chunk completes it. */
	FPayload Add(const FChunkHeader& Header, const void* Data, size_t Size);

	/** Hands the buffer of the sample last returned by Add back for reuse. */
	void Recycle(uint64_t PublisherId);

	/** Drops the partial samples of publishers for which Keep is false. */
	void DropPartialsUnless(const std::function<bool(uint64_t PublisherId)>& Keep);

private:
	struct FBuffer
	{
		std::unique_ptr<char[]> Data;
		size_t Capacity = 0;
	};

	struct FPartial
	{
		int64_t Clock = 0;
		uint64_t TotalSize = 0;
		uint64_t Received = 0;
		FBuffer Buffer;
	};

	FBuffer TakeBuffer(size_t Size);
	void KeepBuffer(FBuffer&& Buffer);

	std::map<uint64_t, FPartial> Partials;
	FBuffer Spare;
};
} // namespace ZevEcal
