#pragma once

// The platform's clock: a monotonic time that only ever grows, for measuring intervals. It has nothing to do
// with the wall clock (FDateTime) nor with the worlds' game time.

#include "CoreTypes.h"

struct CORE_API FPlatformTime
{
    // Seconds since an arbitrary point fixed for the life of the process.
    static double Seconds();

    // The same clock counted in cycles; one cycle lasts GetSecondsPerCycle64() seconds.
    static uint64 Cycles64();
    // Wraps around every few seconds; only for short intervals.
    static uint32 Cycles();

    static double GetSecondsPerCycle64();
    static double GetSecondsPerCycle();

    static double ToMilliseconds64(uint64 Cycles) { return double(Cycles) * GetSecondsPerCycle64() * 1000.0; }
    static double ToSeconds64(uint64 Cycles) { return double(Cycles) * GetSecondsPerCycle64(); }
};
