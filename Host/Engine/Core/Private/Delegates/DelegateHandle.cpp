#include "Delegates/IDelegateInstance.h"

#include <atomic>

uint64 FDelegateHandle::GenerateNewID()
{
    // Starts at 1: zero is the empty handle.
    static std::atomic<uint64> NextID{1};
    return NextID.fetch_add(1, std::memory_order_relaxed);
}
