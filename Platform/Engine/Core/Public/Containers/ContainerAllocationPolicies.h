#pragma once

#include "CoreTypes.h"

// Allocation policies name the container types as the engine spells them. Here
// every container allocates its elements on the heap; an inline allocator only
// distinguishes the type.
class FDefaultAllocator
{
};

template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
};

class FDefaultSparseArrayAllocator
{
};

class FDefaultSetAllocator
{
};
