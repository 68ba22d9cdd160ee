// Copyright ZEV. All Rights Reserved.

#include "WeftaPayloadArchive.h"

#include <limits>
#include <string>

#include "WeftaEncodingDetail.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaThreadRegistry.h"

namespace ZevWeftaCore
{
PayloadInputArchive::PayloadInputArchive(std::istream& InStream)
	: cereal::BinaryInputArchive(InStream)
	, stream(InStream)
	, payloadInMemory(PayloadInputBuffer::FindOnThisThread(InStream.rdbuf()))
{
	// Registered so that helpers holding only the cereal base can find this archive through
	// FindOnThisThread. The destructor removes it again, so a lookup succeeds only while the
	// archive lives, and only on the thread that made it.
	ThreadRegistry<PayloadInputArchive>::Add(this);
}

PayloadInputArchive::~PayloadInputArchive()
{
	ThreadRegistry<PayloadInputArchive>::Remove(this);
}

PayloadInputArchive* PayloadInputArchive::FindOnThisThread(const cereal::BinaryInputArchive& Archive)
{
	return ThreadRegistry<PayloadInputArchive>::Find(&Archive);
}

std::optional<uint64_t> PayloadInputArchive::GetBytesLeft()
{
	if (payloadInMemory)
	{
		return payloadInMemory->BytesLeft();
	}
	std::streambuf* const Buffer = stream.rdbuf();
	if (!Buffer)
	{
		return std::nullopt;
	}
	// For any other stream buffer the position comes from seeking; a negative answer means the
	// stream cannot seek, and the size is reported as unknown.
	const std::streamoff Current = Buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
	if (Current < 0)
	{
		return std::nullopt;
	}
	// The end is looked up once per archive and cached. The buffer is then seeked back, because
	// the lookup moved the read position; if it cannot return, further reads would be wrong, so
	// this throws.
	if (!bEndLookedUp)
	{
		bEndLookedUp = true;
		const std::streamoff End = Buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
		if (End >= 0)
		{
			endPosition = End;
		}
		if (std::streamoff(Buffer->pubseekpos(Current, std::ios_base::in)) != Current)
		{
			throw cereal::Exception("Failed to return to the read position after looking up the end of the payload");
		}
	}
	if (!endPosition)
	{
		return std::nullopt;
	}
	// A read position past the end yields 0 rather than a wrapped-around count.
	return *endPosition > Current ? uint64_t(*endPosition - Current) : 0;
}

namespace EncodingDetail
{
PayloadInputBuffer* FindPayloadInMemory(const cereal::BinaryInputArchive& Archive)
{
	const PayloadInputArchive* const Payload = PayloadInputArchive::FindOnThisThread(Archive);
	return Payload ? Payload->GetPayloadInMemory() : nullptr;
}

void ThrowCountExceedsPayload(uint64_t Count, uint64_t MinElementBytes, uint64_t BytesLeft)
{
	throw cereal::Exception("Count " + std::to_string(Count) + " of elements of at least " +
		std::to_string(MinElementBytes) + " bytes exceeds the " + std::to_string(BytesLeft) +
		" bytes left in the payload");
}

void ThrowShortRead(std::size_t Wanted, std::size_t Left)
{
	throw cereal::Exception(
		"Failed to read " + std::to_string(Wanted) + " bytes from input stream! Read " + std::to_string(Left));
}

bool CheckCount(cereal::BinaryInputArchive& Archive, uint64_t Count, uint64_t MinElementBytes)
{
	if (Count == 0)
	{
		return true;
	}
	// A count larger than size_t could never be allocated, so it is refused before anything is
	// sized from it.
	if (Count > std::numeric_limits<std::size_t>::max())
	{
		throw cereal::Exception("Count " + std::to_string(Count) + " does not fit in memory");
	}
	PayloadInputArchive* const Payload = PayloadInputArchive::FindOnThisThread(Archive);
	const std::optional<uint64_t> BytesLeft = Payload ? Payload->GetBytesLeft() : std::nullopt;
	// False means the bound could not be checked because the size is unknown, not that the count
	// is wrong.
	if (!BytesLeft)
	{
		return false;
	}
	// Dividing rather than multiplying cannot overflow. For example, with 10 bytes left and 4-byte
	// elements, 10 / 4 = 2, so a count of 3 throws.
	if (Count > *BytesLeft / MinElementBytes)
	{
		ThrowCountExceedsPayload(Count, MinElementBytes, *BytesLeft);
	}
	return true;
}
} // namespace EncodingDetail
} // namespace ZevWeftaCore
