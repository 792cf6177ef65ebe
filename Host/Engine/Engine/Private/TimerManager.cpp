#include "TimerManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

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

    // Stale entries are dropped once they outnumber the current ones by this margin or more.
    constexpr size_t StaleEntriesBeforeCompaction = 64;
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
    if (FTimerData* Timer = FindTimer(InHandle))
    {
        Dequeue(*Timer);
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
            Dequeue(*It->Value);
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
    Timer->PausedRemaining = Timer->bNextTick ? 0.0 : std::max(Timer->ExpireTime - InternalTime, 0.0);
    Timer->Status = ETimerStatus::Paused;
    Dequeue(*Timer);
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (Timer == nullptr || Timer->Status != ETimerStatus::Paused)
    {
        return;
    }
    Timer->ExpireTime = InternalTime + Timer->PausedRemaining;
    Arm(InHandle.Handle, *Timer);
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
    InternalTime += DeltaTime;
    ++TickCount;
    bTicking = true;
    while (!DueQueue.empty())
    {
        const FDueEntry Next = DueQueue.front();
        const TSharedPtr<FTimerData>* Found = Timers.Find(Next.Key);
        const bool bCurrent = Found != nullptr && IsCurrent(Next, Found->Get());
        if (bCurrent && Next.DueTime > InternalTime + DueTolerance)
        {
            break;
        }
        std::pop_heap(DueQueue.begin(), DueQueue.end(), IsDueLater);
        DueQueue.pop_back();
        if (bCurrent)
        {
            // The local reference keeps the delegate alive should the callback clear its own timer.
            const TSharedPtr<FTimerData> Timer = *Found;
            Fire(Next.Key, Timer);
        }
    }
    // Timers set during the callbacks join now, so they first run in the next tick.
    for (const uint64 Key : JoinAfterTick)
    {
        const TSharedPtr<FTimerData>* Found = Timers.Find(Key);
        FTimerData* const Timer = Found != nullptr ? Found->Get() : nullptr;
        if (Timer == nullptr || Timer->Status == ETimerStatus::Paused || Timer->bQueued)
        {
            continue;
        }
        Timer->Status = ETimerStatus::Active;
        Enqueue(Key, *Timer);
    }
    JoinAfterTick.Reset();
    bTicking = false;
}

FTimerHandle FTimerManager::AddTimer(const FTimerDelegate& InDelegate, double FirstDelay, double Rate, bool bLoop,
                                     bool bNextTick)
{
    TSharedPtr<FTimerData> Timer = MakeShared<FTimerData>();
    Timer->Delegate = InDelegate;
    Timer->Rate = Rate;
    Timer->ExpireTime = InternalTime + FirstDelay;
    Timer->bLoop = bLoop;
    Timer->bNextTick = bNextTick;

    FTimerHandle Handle;
    Handle.Handle = NewHandleValue();
    FTimerData& Added = *Timers.Add(Handle.Handle, MoveTemp(Timer));
    Arm(Handle.Handle, Added);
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

void FTimerManager::Arm(uint64 Key, FTimerData& Timer)
{
    if (bTicking)
    {
        Timer.Status = ETimerStatus::Pending;
        JoinAfterTick.Add(Key);
        return;
    }
    Timer.Status = ETimerStatus::Active;
    Enqueue(Key, Timer);
}

void FTimerManager::Enqueue(uint64 Key, FTimerData& Timer)
{
    if (DueQueue.size() >= 2 * size_t(NumQueued) + StaleEntriesBeforeCompaction)
    {
        std::erase_if(DueQueue, [this](const FDueEntry& Entry) {
            const TSharedPtr<FTimerData>* Found = Timers.Find(Entry.Key);
            return Found == nullptr || !IsCurrent(Entry, Found->Get());
        });
        std::make_heap(DueQueue.begin(), DueQueue.end(), IsDueLater);
    }
    Timer.bQueued = true;
    ++Timer.QueueStamp;
    ++NumQueued;
    // Next-tick timers go first, in the order they were set.
    const double DueTime = Timer.bNextTick ? -std::numeric_limits<double>::infinity() : Timer.ExpireTime;
    DueQueue.push_back(FDueEntry{DueTime, Key, Timer.QueueStamp});
    std::push_heap(DueQueue.begin(), DueQueue.end(), IsDueLater);
}

bool FTimerManager::IsDueLater(const FDueEntry& A, const FDueEntry& B)
{
    return A.DueTime > B.DueTime || (A.DueTime == B.DueTime && A.Key > B.Key);
}

void FTimerManager::Dequeue(FTimerData& Timer)
{
    if (Timer.bQueued)
    {
        Timer.bQueued = false;
        --NumQueued;
    }
}

bool FTimerManager::IsCurrent(const FDueEntry& Entry, const FTimerData* Timer)
{
    return Timer != nullptr && Timer->bQueued && Timer->QueueStamp == Entry.Stamp;
}

void FTimerManager::Fire(uint64 Key, const TSharedPtr<FTimerData>& Timer)
{
    Dequeue(*Timer);
    if (!Timer->Delegate.IsBound())
    {
        Timers.Remove(Key);
        return;
    }
    if (Timer->bLoop)
    {
        if (Timer->CallsTick != TickCount)
        {
            Timer->CallsTick = TickCount;
            Timer->CallsThisTick = 0;
        }
        Timer->ExpireTime += Timer->Rate;
        if (++Timer->CallsThisTick >= MaxCallsPerTimerPerTick && Timer->ExpireTime <= InternalTime)
        {
            const double Skipped = std::floor((InternalTime - Timer->ExpireTime) / Timer->Rate) + 1.0;
            Timer->ExpireTime += Skipped * Timer->Rate;
        }
        if (Timer->CallsThisTick >= MaxCallsPerTimerPerTick)
        {
            // Called as often as one tick allows: back in the queue for the next tick.
            JoinAfterTick.Add(Key);
        }
        else
        {
            Enqueue(Key, *Timer);
        }
    }
    else
    {
        Timers.Remove(Key);
    }
    Timer->Delegate.Execute();
}
