#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZevEcal
{
/**
 * A sample travels as one or more chunks. Each chunk is a two-part message: a header part,
 * the topic name with its terminating zero (the subscription prefix) followed by FChunkHeader,
 * and the chunk's bytes. Large samples are cut into chunks so that copying, transfer and
 * reassembly overlap and every buffer involved stays small enough to be reused.
 */
struct FChunkHeader
{
	uint64_t PublisherId = 0;
	int64_t Clock = 0;
	int64_t Time = 0;
	uint64_t TotalSize = 0;
	uint64_t Offset = 0;
};

/** Bytes of a sample carried by one chunk. */
constexpr size_t ChunkSize = size_t(1) << 20;

/** The subscription prefix of a topic: its name and a terminating zero. */
std::string MakeTopicPrefix(std::string_view TopicName);

std::string EncodeChunkHeader(std::string_view TopicPrefix, const FChunkHeader& Header);

/** Nothing when the header part belongs to another topic or has the wrong size. */
std::optional<FChunkHeader> DecodeChunkHeader(std::string_view TopicPrefix, const void* Data, size_t Size);
} // namespace ZevEcal
