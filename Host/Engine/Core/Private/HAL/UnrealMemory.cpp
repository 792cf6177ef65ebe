#include "HAL/UnrealMemory.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace
{
    // malloc already aligns to this; only larger alignments need the aligned allocator.
    constexpr uint32 DefaultAlignment = alignof(std::max_align_t);

    bool NeedsAlignedAllocation(uint32 Alignment)
    {
        return Alignment > DefaultAlignment;
    }

    // Blocks this large are fresh mappings of their own. Backing them with huge pages where the system offers
    // them on request spares most of the page faults that first touching them costs, and the unmapping after.
    constexpr SIZE_T HugePageBlockSize = SIZE_T(32) << 20;
    constexpr uintptr_t HugePageSize = uintptr_t(2) << 20;

    void* PreferHugePages(void* Block, SIZE_T Count)
    {
        if (Block != nullptr && Count >= HugePageBlockSize)
        {
            const uintptr_t Start = (uintptr_t(Block) + HugePageSize - 1) & ~(HugePageSize - 1);
            const uintptr_t End = (uintptr_t(Block) + Count) & ~(HugePageSize - 1);
            if (End > Start)
            {
                madvise(reinterpret_cast<void*>(Start), End - Start, MADV_HUGEPAGE);
            }
        }
        return Block;
    }

    void* AlignedMalloc(SIZE_T Count, uint32 Alignment)
    {
        void* Result = nullptr;
        return posix_memalign(&Result, Alignment, Count ? Count : 1) == 0 ? Result : nullptr;
    }
}

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
    return PreferHugePages(
        NeedsAlignedAllocation(Alignment) ? AlignedMalloc(Count, Alignment) : std::malloc(Count ? Count : 1), Count);
}

void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
    if (!NeedsAlignedAllocation(Alignment))
    {
        return PreferHugePages(std::realloc(Original, Count ? Count : 1), Count);
    }
    // realloc may drop the alignment, so move the block by hand.
    void* Result = PreferHugePages(AlignedMalloc(Count, Alignment), Count);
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
