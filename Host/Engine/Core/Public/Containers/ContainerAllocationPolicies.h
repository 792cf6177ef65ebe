#pragma once

// Allocator tags of the engine's containers. Every container here allocates from the heap; the tags exist so
// that declarations naming an allocator compile and behave like the default one.

#include "CoreTypes.h"

class FDefaultAllocator
{
};

template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
};

class FDefaultSetAllocator
{
};
