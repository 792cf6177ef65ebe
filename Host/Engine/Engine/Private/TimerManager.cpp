/*
 * Runs delegates after a delay, once or repeatedly, on a clock that moves only in Tick. Timers
 * live in a map keyed by handle value; Tick advances the clock, then alternates FindNextDue and
 * Fire until nothing is due. The search starts afresh after each call, so callbacks may set, clear
 * or pause timers. Whatever they set or resume stays Pending until the tick ends.
 */
#include "TimerManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
    // Absorbs the rounding of summed float deltas, so a timer due exactly at a tick's time is called in it.
    constexpr double DueTolerance = 1e-6;

    // The first value is 1, which leaves 0 free to mean "no timer" in FindNextDue. One counter
    // serves all managers, so a handle from one does not match a timer in another.
    uint64 NewHandleValue()
    {
        static std::atomic<uint64> LastValue{0};
        return ++LastValue;
    }
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate,
                             bool InbLoop, float InFirstDelay)
{
    // The old timer goes even when the new rate is zero or less, so such a rate simply clears the
    // handle.
    ClearTimer(InOutHandle);
    if (InRate <= 0.f)
    {
        return;
    }
    // A negative first delay means one full rate. With rate 2, a delay of -1 gives calls at 2, 4,
    // 6 and a delay of 0.5 gives 0.5, 2.5, 4.5.
    const double FirstDelay = InFirstDelay >= 0.f ? InFirstDelay : InRate;
    InOutHandle = AddTimer(InDelegate, FirstDelay, InRate, InbLoop, false);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate, bool InbLoop,
                             float InFirstDelay)
{
    SetTimer(InOutHandle, FTimerDelegate::CreateLambda(MoveTemp(Callback)), InRate, InbLoop, InFirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
    return AddTimer(InDelegate, 0.0, 0.0, false, true);
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()>&& Callback)
{
    return SetTimerForNextTick(FTimerDelegate::CreateLambda(MoveTemp(Callback)));
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
    if (InHandle.IsValid())
    {
        Timers.Remove(InHandle.Handle);
    }
    InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
    if (Object == nullptr)
    {
        return;
    }
    for (auto It = Timers.CreateIterator(); It; ++It)
    {
        if (It->Value->Delegate.IsBoundToObject(Object))
        {
            It.RemoveCurrent();
        }
    }
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (Timer == nullptr || Timer->Status == ETimerStatus::Paused)
    {
        return;
    }
    // Stores time left, not a due time, because the clock runs on during the pause. Due at 10 and
    // paused at 7.5 leaves 2.5; resumed at 20, it is due at 22.5.
    Timer->PausedRemaining = Timer->bNextTick ? 0.0 : std::max(Timer->ExpireTime - InternalTime, 0.0);
    Timer->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (Timer == nullptr || Timer->Status != ETimerStatus::Paused)
    {
        return;
    }
    Timer->ExpireTime = InternalTime + Timer->PausedRemaining;
    Timer->Status = bTicking ? ETimerStatus::Pending : ETimerStatus::Active;
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
    return FindTimer(InHandle) != nullptr;
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer != nullptr && Timer->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer != nullptr && Timer->Status == ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer != nullptr && Timer->Status == ETimerStatus::Pending;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer != nullptr ? float(Timer->Rate) : -1.f;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    // Counted back from the rate: rate 5 with 2 remaining gives 3.
    return Timer != nullptr ? float(Timer->Rate) - GetTimerRemaining(InHandle) : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    if (Timer == nullptr)
    {
        return -1.f;
    }
    if (Timer->Status == ETimerStatus::Paused)
    {
        return float(Timer->PausedRemaining);
    }
    return Timer->bNextTick ? 0.f : float(Timer->ExpireTime - InternalTime);
}

void FTimerManager::Tick(float DeltaTime)
{
    // Advanced before the callbacks, so a delay set inside one counts from the end of this step.
    InternalTime += DeltaTime;
    bTicking = true;
    for (TPair<uint64, TSharedPtr<FTimerData>>& Entry : Timers)
    {
        Entry.Value->CallsThisTick = 0;
    }
    for (uint64 Key = FindNextDue(); Key != 0; Key = FindNextDue())
    {
        Fire(Key);
    }
    // Timers set during the callbacks join now, so they first run in the next tick.
    for (TPair<uint64, TSharedPtr<FTimerData>>& Entry : Timers)
    {
        if (Entry.Value->Status == ETimerStatus::Pending)
        {
            Entry.Value->Status = ETimerStatus::Active;
        }
    }
    bTicking = false;
}

FTimerHandle FTimerManager::AddTimer(const FTimerDelegate& InDelegate, double FirstDelay, double Rate, bool bLoop,
                                     bool bNextTick)
{
    // Shared ownership lets Fire hold the data after the map entry has gone.
    TSharedPtr<FTimerData> Timer = MakeShared<FTimerData>();
    Timer->Delegate = InDelegate;
    Timer->Rate = Rate;
    Timer->ExpireTime = InternalTime + FirstDelay;
    Timer->Status = bTicking ? ETimerStatus::Pending : ETimerStatus::Active;
    Timer->bLoop = bLoop;
    Timer->bNextTick = bNextTick;

    FTimerHandle Handle;
    Handle.Handle = NewHandleValue();
    Timers.Add(Handle.Handle, MoveTemp(Timer));
    return Handle;
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
    const TSharedPtr<FTimerData>* Found = InHandle.IsValid() ? Timers.Find(InHandle.Handle) : nullptr;
    return Found != nullptr ? Found->Get() : nullptr;
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle)
{
    return const_cast<FTimerData*>(static_cast<const FTimerManager*>(this)->FindTimer(InHandle));
}

// Scans every timer for the earliest one due, returning 0 when there is none. Paused and Pending
// timers are passed over, as are those that have used up their calls for this tick, which is what
// ends the loop in Tick.
uint64 FTimerManager::FindNextDue() const
{
    uint64 BestKey = 0;
    double BestTime = 0.0;
    for (const TPair<uint64, TSharedPtr<FTimerData>>& Entry : Timers)
    {
        const FTimerData& Timer = *Entry.Value;
        if (Timer.Status != ETimerStatus::Active || Timer.CallsThisTick >= MaxCallsPerTimerPerTick)
        {
            continue;
        }
        // Next-tick timers go first, in the order they were set.
        const double DueTime = Timer.bNextTick ? -INFINITY : Timer.ExpireTime;
        // With the clock at 0.9999999, a timer due at 1.0 still counts as due. The strict
        // comparison keeps the first one found among equal times.
        if (DueTime <= InternalTime + DueTolerance && (BestKey == 0 || DueTime < BestTime))
        {
            BestKey = Entry.Key;
            BestTime = DueTime;
        }
    }
    return BestKey;
}

void FTimerManager::Fire(uint64 Key)
{
    // The local reference keeps the delegate alive should the callback clear its own timer.
    TSharedPtr<FTimerData> Timer = Timers.FindChecked(Key);
    // A timer whose delegate is no longer bound is dropped here, looping or not.
    if (!Timer->Delegate.IsBound())
    {
        Timers.Remove(Key);
        return;
    }
    if (Timer->bLoop)
    {
        // Steps from the due time, not the clock, so late ticks cause no drift: with rate 1, a
        // first tick of 2.5 makes two calls and leaves the next due at 3.
        Timer->ExpireTime += Timer->Rate;
        if (++Timer->CallsThisTick >= MaxCallsPerTimerPerTick && Timer->ExpireTime <= InternalTime)
        {
            // At the call limit the missed periods are dropped, keeping the rhythm. Due at 4 with
            // rate 1 and the clock at 6.5, floor(2.5) + 1 = 3 periods are skipped and the next
            // call is due at 7. The rate is above zero here, as SetTimer turns other rates away.
            const double Skipped = std::floor((InternalTime - Timer->ExpireTime) / Timer->Rate) + 1.0;
            Timer->ExpireTime += Skipped * Timer->Rate;
        }
    }
    else
    {
        // Removed before the call, so the callback finds its timer gone and can set a new one
        // through the same handle.
        Timers.Remove(Key);
    }
    Timer->Delegate.Execute();
}
