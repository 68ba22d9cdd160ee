#pragma once

#include "MappedBuffer.h"
#include "WireFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace ZevEcal
{
/**
 * Joins the chunks of large samples, per publisher, into one buffer. Each chunk is written once,
 * at its place; the buffer grows with the bytes that have arrived, never ahead of them on the
 * strength of the size a header announces. A chunk that does not continue its publisher's sample
 * (one was lost, or the subscriber joined mid-sample) discards that sample. One spare buffer of
 * at most MaxKeptBytes is kept for the next sample.
 */
class FPayloadAssembler
{
public:
	/** The most memory kept between samples. */
	static constexpr size_t MaxKeptBytes = size_t(64) << 20;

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

	/** Memory held for partial samples and the spare buffer. */
	size_t GetHeldBytes() const;

private:
	struct FPartial
	{
		int64_t Clock = 0;
		uint64_t TotalSize = 0;
		uint64_t Received = 0;
		FMappedBuffer Buffer;
	};

	bool MakeRoom(FPartial& Partial, size_t Size);
	void KeepBuffer(FMappedBuffer&& Buffer);

	std::map<uint64_t, FPartial> Partials;
	FMappedBuffer Spare;
};
} // namespace ZevEcal
