/*
 * A waitable event made of a flag, a mutex and a condition variable: Trigger sets the flag and
 * wakes waiters, and Wait sleeps until it finds the flag set. The flag stays set after the
 * notification, so a Trigger that comes before the Wait is not lost.
 */
#include "HAL/Event.h"

#include "Misc/Timespan.h"

#include <chrono>
#include <cmath>

FEvent::FEvent(EEventMode InMode) : Mode(InMode)
{
}

void FEvent::Trigger()
{
    {
        std::lock_guard<std::mutex> Lock(Mutex);
        bTriggered = true;
    }
    if (IsManualReset())
    {
        Signalled.notify_all();
    }
    else
    {
        Signalled.notify_one();
    }
}

void FEvent::Reset()
{
    std::lock_guard<std::mutex> Lock(Mutex);
    bTriggered = false;
}

bool FEvent::Wait(uint32 WaitTime, bool /*bIgnoreThreadIdleStats*/)
{
    std::unique_lock<std::mutex> Lock(Mutex);
    const auto IsSignalled = [this] { return bTriggered; };
    bool bWoken = true;
    if (WaitTime == 0xffffffffu)
    {
        Signalled.wait(Lock, IsSignalled);
    }
    else
    {
        bWoken = Signalled.wait_for(Lock, std::chrono::milliseconds(WaitTime), IsSignalled);
    }
    // Cleared under the same lock that saw it set, so one Trigger lets a single waiter through in
    // auto-reset mode.
    if (bWoken && !IsManualReset())
    {
        bTriggered = false;
    }
    return bWoken;
}

bool FEvent::Wait(const FTimespan& WaitTime, bool bIgnoreThreadIdleStats)
{
    // Rounded up, so that a short wait never turns into a mere test of the signal.
    const double Milliseconds = std::ceil(WaitTime.GetTotalMilliseconds());
    if (!(Milliseconds > 0.0))
    {
        return Wait(0u, bIgnoreThreadIdleStats);
    }
    // A wait of 0.2 ms arrives here as 1; one of 4294967295 ms or more does not fit below the
    // endless value and waits without limit.
    return Wait(Milliseconds >= 4294967295.0 ? 0xffffffffu : uint32(Milliseconds), bIgnoreThreadIdleStats);
}
