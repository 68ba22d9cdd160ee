#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZevEcalTest
{
/** Bytes that differ by position and seed, so a misplaced or foreign chunk changes the checksum. */
std::vector<char> MakePayload(size_t Size, uint32_t Seed);

/** A checksum of the bytes and their count. */
uint64_t Checksum(const void* Data, size_t Size);
} // namespace ZevEcalTest
