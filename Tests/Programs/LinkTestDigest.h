// Copyright ZEV. All Rights Reserved.

#pragma once

// What the link test peer reports about a message it received: a digest of the values it
// decoded, encoded again. Equal digests on both sides mean the values arrived equal.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "WeftaEncoding.h"
#include "WeftaPayloadBuffer.h"

namespace ZevWeftaProgramTests
{
template <typename... Types>
std::string DigestOf(const Types&... Values)
{
	ZevWeftaCore::PayloadOutputBuffer Buffer;
	{
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		(ZevWeftaCore::Write(Archive, Values), ...);
	}
	// 64-bit FNV-1a.
	uint64_t Hash = 0xcbf29ce484222325ull;
	for (std::size_t Index = 0; Index < Buffer.Size(); ++Index)
	{
		Hash = (Hash ^ static_cast<unsigned char>(Buffer.Data()[Index])) * 0x100000001b3ull;
	}
	char Text[40];
	std::snprintf(Text, sizeof(Text), "%zu:%016llx", Buffer.Size(), static_cast<unsigned long long>(Hash));
	return Text;
}
} // namespace ZevWeftaProgramTests
