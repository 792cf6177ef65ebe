#include "HAL/PlatformTime.h"

#include <time.h>

namespace
{
    // One cycle is one nanosecond of CLOCK_MONOTONIC, which never jumps with changes to the wall clock.
    constexpr double SecondsPerCycle = 1e-9;

    uint64 MonotonicNanoseconds()
    {
        timespec Now;
        clock_gettime(CLOCK_MONOTONIC, &Now);
        return uint64(Now.tv_sec) * 1000000000ull + uint64(Now.tv_nsec);
    }
}

double FPlatformTime::Seconds()
{
    return double(MonotonicNanoseconds()) * SecondsPerCycle;
}

uint64 FPlatformTime::Cycles64()
{
    return MonotonicNanoseconds();
}

uint32 FPlatformTime::Cycles()
{
    return uint32(MonotonicNanoseconds());
}

double FPlatformTime::GetSecondsPerCycle64()
{
    return SecondsPerCycle;
}

double FPlatformTime::GetSecondsPerCycle()
{
    return SecondsPerCycle;
}
