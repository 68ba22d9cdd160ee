/*
 * MakePayload fills each byte from the top bits of a xorshift state seeded by Seed. Checksum
 * hashes eight-byte words and then the remaining bytes, starting from a value mixed with Size.
 */
#include "TestPayload.h"

#include <cstring>

namespace ZevEcalTest
{
std::vector<char> MakePayload(size_t Size, uint32_t Seed)
{
	std::vector<char> Payload(Size);
	uint64_t State = 0x9E3779B97F4A7C15ull ^ Seed;
	for (size_t Index = 0; Index < Size; ++Index)
	{
		// xorshift: cheap, and no period shorter than any payload used here.
		State ^= State << 13;
		State ^= State >> 7;
		State ^= State << 17;
		// Each byte is the top eight bits of the state after one step.
		Payload[Index] = static_cast<char>(State >> 56);
	}
	return Payload;
}

uint64_t Checksum(const void* Data, size_t Size)
{
	const auto* Bytes = static_cast<const unsigned char*>(Data);
	// Size is folded in first, so two payloads where one is a prefix of the other get different
	// starting values.
	uint64_t Hash = 14695981039346656037ull ^ Size;
	size_t Index = 0;
	for (; Index + 8 <= Size; Index += 8)
	{
		uint64_t Word;
		// memcpy avoids unaligned reads. The word is read in host byte order.
		std::memcpy(&Word, Bytes + Index, sizeof(Word));
		Hash = (Hash ^ Word) * 1099511628211ull;
		Hash ^= Hash >> 29;
	}
	// The zero to seven trailing bytes are hashed one at a time.
	for (; Index < Size; ++Index)
	{
		Hash = (Hash ^ Bytes[Index]) * 1099511628211ull;
	}
	return Hash;
}
} // namespace ZevEcalTest
