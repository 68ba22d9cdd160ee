#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZevEcal
{
/**
 * A sample travels as one or more chunks. Each chunk is a single-part message: the topic name
 * with its terminating zero (the subscription prefix), FChunkHeader, padding up to
 * GetChunkHeaderSize, then the chunk's bytes. Messages are never multipart, so a connection
 * that ends at any moment never leaves half a message in ZeroMQ's queues. Large samples are cut
 * into chunks so that copying, transfer and reassembly overlap and every buffer involved stays
 * small enough to be reused.
 */
struct FChunkHeader
{
	uint64_t PublisherId = 0;
	int64_t Clock = 0;
	int64_t Time = 0;
	uint64_t TotalSize = 0;
	uint64_t Offset = 0;
	// What follows the header: the sample's bytes from Offset on, or the name of the memory file
	// that holds the whole sample (see MemoryFile.h).
	uint64_t Kind = 0;
};

constexpr uint64_t ChunkKindBytes = 0;
constexpr uint64_t ChunkKindMemoryFile = 1;

/** Bytes of a sample carried by one chunk. */
constexpr size_t ChunkSize = size_t(1) << 20;

/** Samples larger than this travel through a memory file; smaller ones in chunks. */
constexpr size_t MemoryFileThreshold = ChunkSize;

/** The subscription prefix of a topic: its name and a terminating zero. */
std::string MakeTopicPrefix(std::string_view TopicName);

/**
 * Besides the topic prefix, each subscriber subscribes to the prefix followed by a random token
 * of its own. A publisher's socket reports a subscription when the first connection takes it and
 * an unsubscription when the last connection holding it leaves, so the tokens it holds are the
 * subscribers connected now, each counted once, however often a connection repeats itself.
 */
constexpr size_t SubscriberTokenSize = 16;

/** The topic prefix followed by a fresh random token. */
std::string MakeSubscriberPresence(std::string_view TopicPrefix);

/** The largest message of a topic: a full chunk behind its header. */
size_t GetMaxChunkMessageSize(std::string_view TopicPrefix);

/** Bytes in front of a chunk's data; a multiple of 16, so the data keeps the message's alignment. */
size_t GetChunkHeaderSize(std::string_view TopicPrefix);

/** Writes the prefix, the header and the padding: GetChunkHeaderSize bytes at Destination. */
void EncodeChunkHeader(std::string_view TopicPrefix, const FChunkHeader& Header, void* Destination);

/** Nothing when the message belongs to another topic, is too short or its header is invalid. */
std::optional<FChunkHeader> DecodeChunkHeader(std::string_view TopicPrefix, const void* Message, size_t MessageSize);
/**
 * A subscriber tells the publisher that it is done with a sample in a memory file by a message
 * upstream: a marker byte that no subscription starts with, the publisher id, the sample's clock
 * and the subscriber's token.
 */
struct FAcknowledgement
{
	uint64_t PublisherId = 0;
	int64_t Clock = 0;
	std::string Token;
};

std::string EncodeAcknowledgement(const FAcknowledgement& Acknowledgement);

/** Nothing when the message is no acknowledgement. */
std::optional<FAcknowledgement> DecodeAcknowledgement(const void* Message, size_t MessageSize);
} // namespace ZevEcal
