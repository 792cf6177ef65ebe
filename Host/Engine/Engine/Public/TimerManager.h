#pragma once

// A world's timers, run by the world's tick on the game thread.
//
// Rules the host keeps:
// - A timer set with rate R is first called once R seconds of the manager's clock have passed (or FirstDelay
//   seconds when FirstDelay >= 0); a looping timer is then called every R seconds, counted from when it was
//   due, so it never drifts.
// - When one tick spans several periods, a looping timer is called once for every period that has passed, in
//   order of due time among the other timers, at most MaxCallsPerTimerPerTick times in that tick; the periods
//   beyond that are dropped and the timer keeps its phase.
// - A rate <= 0 clears the timer. Setting a timer on a handle that names one replaces it: the old timer is
//   cleared and the handle receives a new value.
// - A timer bound to an object through a delegate holds the object weakly: once the object is gone the timer is
//   removed when it comes due, without a call.
// - A timer set from inside a timer callback joins at the next tick, even with a due time that has passed.
//   A one-shot timer no longer exists while its callback runs; a looping one is already armed for its next
//   period, so pausing or clearing it from its own callback works as expected.

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Delegates/Delegate.h"
#include "Engine/TimerHandle.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

#include <vector>

DECLARE_DELEGATE(FTimerDelegate);

class ENGINE_API FTimerManager
{
public:
    static constexpr int32 MaxCallsPerTimerPerTick = 1000;

    FTimerManager() = default;
    FTimerManager(const FTimerManager&) = delete;
    FTimerManager& operator=(const FTimerManager&) = delete;

    template <class UserClass, class MethodType>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, MethodType InTimerMethod, float InRate,
                  bool InbLoop = false, float InFirstDelay = -1.f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
    }

    void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop,
                  float InFirstDelay = -1.f);
    void SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate, bool InbLoop,
                  float InFirstDelay = -1.f);

    // Called at the next tick, whatever time it spans.
    template <class UserClass, class MethodType>
    FTimerHandle SetTimerForNextTick(UserClass* InObj, MethodType InTimerMethod)
    {
        return SetTimerForNextTick(FTimerDelegate::CreateUObject(InObj, InTimerMethod));
    }

    FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);
    FTimerHandle SetTimerForNextTick(TFunction<void()>&& Callback);

    void ClearTimer(FTimerHandle& InHandle);
    void ClearAllTimersForObject(const void* Object);

    void PauseTimer(FTimerHandle InHandle);
    void UnPauseTimer(FTimerHandle InHandle);

    bool TimerExists(FTimerHandle InHandle) const;
    // Exists and is not paused.
    bool IsTimerActive(FTimerHandle InHandle) const;
    bool IsTimerPaused(FTimerHandle InHandle) const;
    // Set from inside a timer callback of the tick that is running.
    bool IsTimerPending(FTimerHandle InHandle) const;

    // Each returns -1 for a handle that names no timer.
    float GetTimerRate(FTimerHandle InHandle) const;
    float GetTimerElapsed(FTimerHandle InHandle) const;
    float GetTimerRemaining(FTimerHandle InHandle) const;

    // Host API: advances the manager's clock and calls what came due.
    void Tick(float DeltaTime);

    double GetInternalTime() const
    {
        return InternalTime;
    }

private:
    enum class ETimerStatus : uint8
    {
        Pending,
        Active,
        Paused,
    };

    struct FTimerData
    {
        FTimerDelegate Delegate;
        double Rate = 0.0;
        double ExpireTime = 0.0;
        double PausedRemaining = 0.0;
        ETimerStatus Status = ETimerStatus::Active;
        bool bLoop = false;
        bool bNextTick = false;
        // Whether the due queue holds an entry for the timer as it stands, and which one: older entries are stale.
        bool bQueued = false;
        uint32 QueueStamp = 0;
        int32 CallsThisTick = 0;
        // The tick that CallsThisTick counts for.
        uint64 CallsTick = 0;
    };

    struct FDueEntry
    {
        double DueTime = 0.0;
        // The handle's value: handles are handed out in increasing order, so it is the order of setting.
        uint64 Key = 0;
        uint32 Stamp = 0;
    };

    FTimerHandle AddTimer(const FTimerDelegate& InDelegate, double FirstDelay, double Rate, bool bLoop,
                          bool bNextTick);
    const FTimerData* FindTimer(FTimerHandle InHandle) const;
    FTimerData* FindTimer(FTimerHandle InHandle);
    // Into the due queue now, or at the end of the tick that is running.
    void Arm(uint64 Key, FTimerData& Timer);
    void Enqueue(uint64 Key, FTimerData& Timer);
    void Dequeue(FTimerData& Timer);
    static bool IsCurrent(const FDueEntry& Entry, const FTimerData* Timer);
    // The heap's order: true when A comes due after B.
    static bool IsDueLater(const FDueEntry& A, const FDueEntry& B);
    void Fire(uint64 Key, const TSharedPtr<FTimerData>& Timer);

    TMap<uint64, TSharedPtr<FTimerData>> Timers;
    // A heap of the active timers by due time, the soonest on top; insertion order breaks ties. Cleared,
    // paused and re-armed timers leave stale entries, skipped when they come up and dropped when they outnumber
    // the current ones.
    std::vector<FDueEntry> DueQueue;
    int32 NumQueued = 0;
    // Timers that join the queue when the running tick ends: set or resumed from a callback, or called as often
    // as one tick allows.
    TArray<uint64> JoinAfterTick;
    double InternalTime = 0.0;
    uint64 TickCount = 0;
    bool bTicking = false;
};
