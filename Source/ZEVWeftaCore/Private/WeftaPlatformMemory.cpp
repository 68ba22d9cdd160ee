// Copyright ZEV. All Rights Reserved.

#include "WeftaPlatformMemory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ZevWeftaCore::PlatformMemory
{
#if defined(__linux__)
// Linux 5.14 and later; older kernels refuse the advice, which then changes nothing.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

void PrefaultForWriting(void* Data, std::size_t Bytes)
{
	if (Data == nullptr || Bytes < PrefaultMinBytes)
	{
		return;
	}
	static const uintptr_t PageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
	// Only whole pages inside the block: the pages at its edges may belong to other allocations.
	const uintptr_t First = (reinterpret_cast<uintptr_t>(Data) + PageSize - 1) & ~(PageSize - 1);
	const uintptr_t End = (reinterpret_cast<uintptr_t>(Data) + Bytes) & ~(PageSize - 1);
	if (End > First)
	{
		::madvise(reinterpret_cast<void*>(First), End - First, MADV_POPULATE_WRITE);
	}
}
#else
void PrefaultForWriting(void*, std::size_t) {}
#endif

#if defined(__GLIBC__)
void ReturnFreedMemory()
{
	::malloc_trim(0);
}
#else
void ReturnFreedMemory() {}
#endif
} // namespace ZevWeftaCore::PlatformMemory
