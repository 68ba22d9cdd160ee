/*
 * Lays out the messages between publisher and subscribers. A chunk message starts with the topic
 * name and a NUL, then the raw FChunkHeader, padded to 16 bytes before the payload.
 * Acknowledgements are fixed-size records led by a marker byte. Fields are copied with memcpy both
 * ways, so no read depends on the alignment of a received message.
 */
#include "WireFormat.h"

#include <sys/random.h>

#include <cstring>
#include <random>

namespace ZevEcal
{
std::string MakeTopicPrefix(std::string_view TopicName)
{
	std::string Prefix(TopicName);
	// The NUL ends the name, so a longer topic name that begins the same way never matches this
	// prefix.
	Prefix.push_back('\0');
	return Prefix;
}

std::string MakeSubscriberPresence(std::string_view TopicPrefix)
{
	std::string Presence(TopicPrefix);
	Presence.resize(TopicPrefix.size() + SubscriberTokenSize);
	char* Token = Presence.data() + TopicPrefix.size();
	// From the kernel's generator, so that no other connection can guess (and retract) it.
	if (::getrandom(Token, SubscriberTokenSize, 0) != static_cast<ssize_t>(SubscriberTokenSize))
	{
		std::random_device Device;
		for (size_t Index = 0; Index < SubscriberTokenSize; ++Index)
		{
			Token[Index] = static_cast<char>(Device() & 0xff);
		}
	}
	return Presence;
}

size_t GetMaxChunkMessageSize(std::string_view TopicPrefix)
{
	return GetChunkHeaderSize(TopicPrefix) + ChunkSize;
}

size_t GetChunkHeaderSize(std::string_view TopicPrefix)
{
	constexpr size_t Alignment = 16;
	// Example: if prefix and header together take 45 bytes, the header area is 48, and the payload
	// starts on a 16-byte boundary of the message.
	return (TopicPrefix.size() + sizeof(FChunkHeader) + Alignment - 1) / Alignment * Alignment;
}

void EncodeChunkHeader(std::string_view TopicPrefix, const FChunkHeader& Header, void* Destination)
{
	// Both ends run on the same machine: the fields travel in its byte order.
	char* Bytes = static_cast<char*>(Destination);
	std::memcpy(Bytes, TopicPrefix.data(), TopicPrefix.size());
	std::memcpy(Bytes + TopicPrefix.size(), &Header, sizeof(FChunkHeader));
	const size_t Used = TopicPrefix.size() + sizeof(FChunkHeader);
	// Zeroes the padding so every byte sent is defined. Destination must hold GetChunkHeaderSize
	// bytes.
	std::memset(Bytes + Used, 0, GetChunkHeaderSize(TopicPrefix) - Used);
}

std::optional<FChunkHeader> DecodeChunkHeader(std::string_view TopicPrefix, const void* Message, size_t MessageSize)
{
	// The size test comes first, so memcmp never reads past the end of the message.
	if (MessageSize < GetChunkHeaderSize(TopicPrefix) ||
		std::memcmp(Message, TopicPrefix.data(), TopicPrefix.size()) != 0)
	{
		return std::nullopt;
	}
	FChunkHeader Header;
	std::memcpy(&Header, static_cast<const char*>(Message) + TopicPrefix.size(), sizeof(FChunkHeader));
	// Offset may equal TotalSize, as in the only chunk of an empty sample.
	if (Header.Offset > Header.TotalSize || (Header.Kind != ChunkKindBytes && Header.Kind != ChunkKindMemoryFile))
	{
		return std::nullopt;
	}
	return Header;
}
namespace
{
constexpr char AcknowledgementMarker = 2;
constexpr size_t AcknowledgementSize = 1 + sizeof(uint64_t) + sizeof(int64_t) + SubscriberTokenSize;
} // namespace

std::string EncodeAcknowledgement(const FAcknowledgement& Acknowledgement)
{
	std::string Message(AcknowledgementSize, '\0');
	Message[0] = AcknowledgementMarker;
	std::memcpy(Message.data() + 1, &Acknowledgement.PublisherId, sizeof(uint64_t));
	std::memcpy(Message.data() + 1 + sizeof(uint64_t), &Acknowledgement.Clock, sizeof(int64_t));
	// copy writes at most SubscriberTokenSize bytes; a shorter token leaves the rest zero.
	Acknowledgement.Token.copy(Message.data() + 1 + sizeof(uint64_t) + sizeof(int64_t), SubscriberTokenSize);
	return Message;
}

std::optional<FAcknowledgement> DecodeAcknowledgement(const void* Message, size_t MessageSize)
{
	const char* Bytes = static_cast<const char*>(Message);
	// Both the exact size and the marker must match; anything else is not an acknowledgement.
	if (MessageSize != AcknowledgementSize || Bytes[0] != AcknowledgementMarker)
	{
		return std::nullopt;
	}
	FAcknowledgement Acknowledgement;
	std::memcpy(&Acknowledgement.PublisherId, Bytes + 1, sizeof(uint64_t));
	std::memcpy(&Acknowledgement.Clock, Bytes + 1 + sizeof(uint64_t), sizeof(int64_t));
	Acknowledgement.Token.assign(Bytes + 1 + sizeof(uint64_t) + sizeof(int64_t), SubscriberTokenSize);
	return Acknowledgement;
}
} // namespace ZevEcal
