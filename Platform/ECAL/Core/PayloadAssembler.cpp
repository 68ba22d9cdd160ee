#include "PayloadAssembler.h"

#include "EcalLog.h"

#include <cstring>
#include <new>
#include <utility>

namespace ZevEcal
{
FPayloadAssembler::FPayload FPayloadAssembler::Add(const FChunkHeader& Header, const void* Data, size_t Size)
{
	if (Header.Offset == 0)
	{
		const auto Previous = Partials.find(Header.PublisherId);
		if (Previous != Partials.end())
		{
			KeepBuffer(std::move(Previous->second.Buffer));
			Partials.erase(Previous);
		}
		FBuffer Buffer = TakeBuffer(Header.TotalSize);
		if (!Buffer.Data)
		{
			LogError("dropping a sample of " + std::to_string(Header.TotalSize) + " bytes: out of memory");
			return {};
		}
		Partials[Header.PublisherId] = FPartial{Header.Clock, Header.TotalSize, 0, std::move(Buffer)};
	}

	const auto Found = Partials.find(Header.PublisherId);
	if (Found == Partials.end())
	{
		return {};
	}
	FPartial& Partial = Found->second;
	if (Partial.Clock != Header.Clock || Partial.TotalSize != Header.TotalSize || Partial.Received != Header.Offset ||
		Size > Partial.TotalSize - Partial.Received)
	{
		KeepBuffer(std::move(Partial.Buffer));
		Partials.erase(Found);
		return {};
	}
	if (Size > 0)
	{
		std::memcpy(Partial.Buffer.Data.get() + Partial.Received, Data, Size);
	}
	Partial.Received += Size;
	if (Partial.Received < Partial.TotalSize)
	{
		return {};
	}
	return FPayload{Partial.Buffer.Data.get(), static_cast<size_t>(Partial.TotalSize)};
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

FPayloadAssembler::FBuffer FPayloadAssembler::TakeBuffer(size_t Size)
{
	if (Spare.Data && Spare.Capacity >= Size)
	{
		FBuffer Reused;
		Reused.Data = std::move(Spare.Data);
		Reused.Capacity = std::exchange(Spare.Capacity, 0);
		return Reused;
	}
	FBuffer Buffer;
	// Uninitialised on purpose: every byte is written before the sample is handed out.
	Buffer.Data.reset(new (std::nothrow) char[Size > 0 ? Size : 1]);
	Buffer.Capacity = Buffer.Data ? Size : 0;
	return Buffer;
}

void FPayloadAssembler::KeepBuffer(FBuffer&& Buffer)
{
	if (Buffer.Capacity > Spare.Capacity)
	{
		Spare = std::move(Buffer);
	}
}
} // namespace ZevEcal
