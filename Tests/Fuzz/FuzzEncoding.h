// Copyright ZEV. All Rights Reserved.

#pragma once

// Encoding helpers shared by the fuzz targets and the seed generator.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "WeftaEncoding.h"
#include "WeftaTypes.h"

namespace ZevWeftaFuzz
{
using namespace ZevWeftaCore;

/**
 * What the payload decoder target reads from the bytes after its first byte. The first byte's low
 * bits pick one of these; PlainArchiveBit reads through a bare cereal archive, which cannot see the
 * end of the payload and so grows containers step by step instead of checking counts first.
 */
enum class EDecodedPayload : uint8_t
{
	ObjectSurfaceMesh,
	MeshAnimation,
	JointAnimation,
	SceneStatus,
	PackingOptions,
	USDWeftaOptions,
	WideString,
	Bool,
	Count
};

inline constexpr uint8_t PlainArchiveBit = 0x80;

/** The values, encoded back to back as one payload. */
template <typename... Types>
std::string EncodeValues(const Types&... Values)
{
	std::ostringstream Stream;
	{
		cereal::BinaryOutputArchive Archive(Stream);
		(Write(Archive, Values), ...);
	}
	return Stream.str();
}

/** A frame as the link carries it: the header, then the payload. */
std::string MakeFrame(WeftaMessage Message, std::string_view Payload, bool bFileReference = false);
} // namespace ZevWeftaFuzz
