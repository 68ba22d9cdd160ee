// Copyright ZEV. All Rights Reserved.

// Replaces the global operator new of the test program so that a test can see how much a
// decoder asked for; the core library resolves operator new to this program's definition.

#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool bProbing = false;
thread_local std::size_t Largest = 0;
} // namespace

void* operator new(std::size_t Size)
{
	if (bProbing && Size > Largest)
	{
		Largest = Size;
	}
	if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

namespace ZevWeftaCoreTests
{
ScopedAllocationProbe::ScopedAllocationProbe()
{
	Largest = 0;
	bProbing = true;
}

ScopedAllocationProbe::~ScopedAllocationProbe()
{
	bProbing = false;
}

std::size_t ScopedAllocationProbe::LargestAllocation() const
{
	return Largest;
}
} // namespace ZevWeftaCoreTests
