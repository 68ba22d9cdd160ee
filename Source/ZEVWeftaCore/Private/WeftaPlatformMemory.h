// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstddef>

namespace ZevWeftaCore::PlatformMemory
{
/** Smallest fresh block worth mapping in one call before it is written. */
inline constexpr std::size_t PrefaultMinBytes = std::size_t(1) << 20;

/**
 * Asks the system to map the pages of a block the caller is about to write, in one call rather
 * than one page fault per page: fresh memory for a large payload otherwise costs several times
 * the copy into it. Only a hint, which does nothing where the system cannot take it. Huge pages are
 * not asked for: their first use costs far more than small pages here (see Benchmarks/Link).
 */
void PrefaultForWriting(void* Data, std::size_t Bytes);

/**
 * Hands memory the allocator holds free back to the system. Meant for after a large object of many
 * small blocks is released (the skin's influence lists): the allocator would otherwise keep those
 * pages for the life of the process. Does nothing where the allocator cannot.
 */
void ReturnFreedMemory();
} // namespace ZevWeftaCore::PlatformMemory
