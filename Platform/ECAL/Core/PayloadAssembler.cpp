/*
 * Rebuilds samples that arrive as consecutive chunks, keeping one partial sample per publisher id.
 * Add starts a partial on offset 0 and appends only chunks that continue it exactly. The finished
 * entry stays in the map, so the returned pointer holds until Recycle, DropPartialsUnless or that
 * publisher's next offset-0 chunk. Every discarded buffer passes through KeepBuffer, and the next
 * sample starts in the spare it keeps.
 */
#include "PayloadAssembler.h"

#include "EcalLog.h"

#include <cstring>
#include <algorithm>
#include <utility>

namespace ZevEcal
{
FPayloadAssembler::FPayload FPayloadAssembler::Add(const FChunkHeader& Header, const void* Data, size_t Size)
{
	if (Header.Offset == 0)
	{
		// A new sample replaces whatever that publisher still held, finished or not.
		const auto Previous = Partials.find(Header.PublisherId);
		if (Previous != Partials.end())
		{
			KeepBuffer(std::move(Previous->second.Buffer));
			Partials.erase(Previous);
		}
		FPartial& Started = Partials[Header.PublisherId];
		Started.Clock = Header.Clock;
		Started.TotalSize = Header.TotalSize;
		Started.Buffer = std::exchange(Spare, FMappedBuffer());
	}

	const auto Found = Partials.find(Header.PublisherId);
	if (Found == Partials.end())
	{
		return {};
	}
	FPartial& Partial = Found->second;
	// Subtracting rather than adding keeps the length test free of overflow, because Received
	// never exceeds TotalSize here.
	if (Partial.Clock != Header.Clock || Partial.TotalSize != Header.TotalSize || Partial.Received != Header.Offset ||
		Size > Partial.TotalSize - Partial.Received)
	{
		KeepBuffer(std::move(Partial.Buffer));
		Partials.erase(Found);
		return {};
	}
	if (!MakeRoom(Partial, Size))
	{
		LogError("dropping a sample of " + std::to_string(Header.TotalSize) + " bytes: out of memory");
		KeepBuffer(std::move(Partial.Buffer));
		Partials.erase(Found);
		return {};
	}
	if (Size > 0)
	{
		std::memcpy(Partial.Buffer.GetData() + Partial.Received, Data, Size);
	}
	Partial.Received += Size;
	if (Partial.Received < Partial.TotalSize)
	{
		return {};
	}
	return FPayload{Partial.Buffer.GetData(), static_cast<size_t>(Partial.TotalSize)};
}

bool FPayloadAssembler::MakeRoom(FPartial& Partial, size_t Size)
{
	// Example: capacity 1 MiB, 1 MiB received, a 256 KiB chunk and 10 MiB announced give Needed
	// 1.25 MiB and a grow to 2 MiB; with 1.5 MiB announced, the grow stops at 1.5 MiB.
	const uint64_t Needed = std::max<uint64_t>(Partial.Received + Size, 1);
	if (Needed <= Partial.Buffer.GetCapacity())
	{
		return true;
	}
	// Doubling keeps the number of resizes small; the announced size only bounds the growth.
	const uint64_t Doubled = std::max<uint64_t>(Partial.Buffer.GetCapacity() * 2, Needed);
	return Partial.Buffer.Grow(static_cast<size_t>(std::min(Doubled, std::max(Partial.TotalSize, Needed))));
}

void FPayloadAssembler::Recycle(uint64_t PublisherId)
{
	const auto Found = Partials.find(PublisherId);
	if (Found != Partials.end())
	{
		KeepBuffer(std::move(Found->second.Buffer));
		Partials.erase(Found);
	}
}

void FPayloadAssembler::DropPartialsUnless(const std::function<bool(uint64_t PublisherId)>& Keep)
{
	for (auto It = Partials.begin(); It != Partials.end();)
	{
		if (Keep(It->first))
		{
			++It;
		}
		else
		{
			KeepBuffer(std::move(It->second.Buffer));
			It = Partials.erase(It);
		}
	}
}

size_t FPayloadAssembler::GetHeldBytes() const
{
	size_t Held = Spare.GetCapacity();
	for (const auto& Entry : Partials)
	{
		Held += Entry.second.Buffer.GetCapacity();
	}
	return Held;
}

void FPayloadAssembler::KeepBuffer(FMappedBuffer&& Buffer)
{
	Buffer.Shrink(MaxKeptBytes);
	// Only the larger of the two buffers is kept; the other goes out of scope here.
	if (Buffer.GetCapacity() > Spare.GetCapacity())
	{
		Spare = std::move(Buffer);
		// Its pages are present: they become huge ones in the background, without a stall.
		Spare.SetHugePages(true);
	}
}
} // namespace ZevEcal
