#include "HAL/UnrealMemory.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace
{
    // malloc already aligns to this; only larger alignments need the aligned allocator.
    constexpr uint32 DefaultAlignment = alignof(std::max_align_t);

    bool NeedsAlignedAllocation(uint32 Alignment)
    {
        return Alignment > DefaultAlignment;
    }

    void* AlignedMalloc(SIZE_T Count, uint32 Alignment)
    {
        void* Result = nullptr;
        return posix_memalign(&Result, Alignment, Count ? Count : 1) == 0 ? Result : nullptr;
    }
}

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
    return NeedsAlignedAllocation(Alignment) ? AlignedMalloc(Count, Alignment) : std::malloc(Count ? Count : 1);
}

void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
    if (!NeedsAlignedAllocation(Alignment))
    {
        return std::realloc(Original, Count ? Count : 1);
    }
    // realloc may drop the alignment, so move the block by hand.
    void* Result = AlignedMalloc(Count, Alignment);
    if (Result && Original)
    {
        Memcpy(Result, Original, std::min<SIZE_T>(Count, malloc_usable_size(Original)));
        std::free(Original);
    }
    return Result;
}

void FMemory::Free(void* Original)
{
    std::free(Original);
}
