#include "WireFormat.h"

#include <cstring>

namespace ZevEcal
{
std::string MakeTopicPrefix(std::string_view TopicName)
{
	std::string Prefix(TopicName);
	Prefix.push_back('\0');
	return Prefix;
}

std::string EncodeChunkHeader(std::string_view TopicPrefix, const FChunkHeader& Header)
{
	// Both ends run on the same machine: the fields travel in its byte order.
	std::string Encoded(TopicPrefix.size() + sizeof(FChunkHeader), '\0');
	std::memcpy(Encoded.data(), TopicPrefix.data(), TopicPrefix.size());
	std::memcpy(Encoded.data() + TopicPrefix.size(), &Header, sizeof(FChunkHeader));
	return Encoded;
}

std::optional<FChunkHeader> DecodeChunkHeader(std::string_view TopicPrefix, const void* Data, size_t Size)
{
	if (Size != TopicPrefix.size() + sizeof(FChunkHeader) || std::memcmp(Data, TopicPrefix.data(), TopicPrefix.size()) != 0)
	{
		return std::nullopt;
	}
	FChunkHeader Header;
	std::memcpy(&Header, static_cast<const char*>(Data) + TopicPrefix.size(), sizeof(FChunkHeader));
	if (Header.Offset > Header.TotalSize)
	{
		return std::nullopt;
	}
	return Header;
}
} // namespace ZevEcal
