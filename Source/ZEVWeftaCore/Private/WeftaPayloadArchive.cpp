// Copyright ZEV. All Rights Reserved.

#include "WeftaPayloadArchive.h"

#include <limits>
#include <string>

#include "WeftaEncodingDetail.h"

namespace ZevWeftaCore
{
PayloadInputArchive::PayloadInputArchive(std::istream& InStream)
	: cereal::BinaryInputArchive(InStream)
	, stream(InStream)
{
}

std::optional<uint64_t> PayloadInputArchive::GetBytesLeft()
{
	std::streambuf* const Buffer = stream.rdbuf();
	if (!Buffer)
	{
		return std::nullopt;
	}
	const std::streamoff Current = Buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
	if (Current < 0)
	{
		return std::nullopt;
	}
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
	return *endPosition > Current ? uint64_t(*endPosition - Current) : 0;
}

namespace EncodingDetail
{
bool CheckCount(cereal::BinaryInputArchive& Archive, uint64_t Count, uint64_t MinElementBytes)
{
	if (Count == 0)
	{
		return true;
	}
	if (Count > std::numeric_limits<std::size_t>::max())
	{
		throw cereal::Exception("Count " + std::to_string(Count) + " does not fit in memory");
	}
	PayloadInputArchive* const Payload = dynamic_cast<PayloadInputArchive*>(&Archive);
	const std::optional<uint64_t> BytesLeft = Payload ? Payload->GetBytesLeft() : std::nullopt;
	if (!BytesLeft)
	{
		return false;
	}
	if (Count > *BytesLeft / MinElementBytes)
	{
		throw cereal::Exception("Count " + std::to_string(Count) + " of elements of at least " +
			std::to_string(MinElementBytes) + " bytes exceeds the " + std::to_string(*BytesLeft) +
			" bytes left in the payload");
	}
	return true;
}
} // namespace EncodingDetail
} // namespace ZevWeftaCore
