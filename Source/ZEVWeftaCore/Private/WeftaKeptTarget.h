// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <optional>

#include "WeftaPlatformMemory.h"
#include "WeftaPayloadArchive.h"
#include "WeftaPayloadBuffer.h"

namespace ZevWeftaCore
{
/**
 * Guards a decode target that an endpoint keeps from one message to the next: when the payload
 * it is decoded from is larger than the link keeps (KeptBufferLimit), or of unknown size, the
 * target is emptied as the guard goes, after the callbacks or after a failure. A decoded object
 * takes about as much memory as its payload (up to twice for skin influences).
 */
template <typename T>
class ScopedKeptTarget
{
public:
	/** Made before the target is read, while the archive's bytes left are still the object's payload. */
	ScopedKeptTarget(T& InTarget, PayloadInputArchive& Archive)
		: target(InTarget)
	{
		const std::optional<uint64_t> PayloadBytes = Archive.GetBytesLeft();
		bRelease = !PayloadBytes || *PayloadBytes > KeptBufferLimit;
	}

	~ScopedKeptTarget()
	{
		if (bRelease)
		{
			target = T();
			PlatformMemory::ReturnFreedMemory();
		}
	}

	ScopedKeptTarget(const ScopedKeptTarget&) = delete;
	ScopedKeptTarget& operator=(const ScopedKeptTarget&) = delete;

private:
	T& target;
	bool bRelease = false;
};
} // namespace ZevWeftaCore
