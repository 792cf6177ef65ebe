/*
 * Checks that the platform clock never runs backwards and that its cycle count and its seconds
 * both follow real time.
 */
#include "HAL/PlatformTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Host_PlatformTime, ClockNeverGoesBackAndCountsRealTime)
{
    double Previous = FPlatformTime::Seconds();
    for (int32 Read = 0; Read < 10000; ++Read)
    {
        const double Now = FPlatformTime::Seconds();
        ASSERT_GE(Now, Previous);
        Previous = Now;
    }

    const uint64 StartCycles = FPlatformTime::Cycles64();
    const double StartSeconds = FPlatformTime::Seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double ElapsedByCycles = FPlatformTime::ToSeconds64(FPlatformTime::Cycles64() - StartCycles);
    const double ElapsedBySeconds = FPlatformTime::Seconds() - StartSeconds;
    // sleep_for may oversleep but not return early, so the elapsed times have a lower bound and no
    // upper one.
    EXPECT_GE(ElapsedByCycles, 0.02);
    EXPECT_GE(ElapsedBySeconds, 0.02);
    EXPECT_NEAR(FPlatformTime::ToMilliseconds64(1000000), 1000000 * FPlatformTime::GetSecondsPerCycle64() * 1000, 1e-9);
}
