// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstddef>

namespace ZevWeftaCoreTests
{
/** Records the largest single operator new request made on this thread while it lives. */
class ScopedAllocationProbe
{
public:
	ScopedAllocationProbe();
	~ScopedAllocationProbe();

	ScopedAllocationProbe(const ScopedAllocationProbe&) = delete;
	ScopedAllocationProbe& operator=(const ScopedAllocationProbe&) = delete;

	std::size_t LargestAllocation() const;
};
} // namespace ZevWeftaCoreTests
