#include "TimerManager.h"

#include "CoreMinimal.h"
#include "EngineTestTypes.h"
#include "UObject/GarbageCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace
{
    // One row of the table: the arguments for SetTimer, the ticks to feed in and the expected
    // result. Deltas and CallsAfterTick are read with the same index, so they need equal lengths.
    struct FTimerCase
    {
        const char* Name;
        float Rate;
        bool bLoop;
        // Negative means no separate first delay, so the first call comes after one Rate. Zero is
        // a real delay and makes the timer due on the next tick.
        float FirstDelay;
        TArray<float> Deltas;
        // Calls counted after each tick.
        TArray<int32> CallsAfterTick;
    };
}

TEST(Host_Timer, CallsFollowRateFirstDelayAndElapsedPeriods)
{
    // The expected counts are cumulative. With rate 0.5 and first delay 0.125, calls fall due at
    // 0.125, 0.625 and 1.125; the ticks end at 0.25, 0.5, 0.75 and 1.0, which gives 1, 1, 2, 2.
    // Rates and deltas are binary fractions that a float holds exactly, so a call due right at the
    // end of a tick is not lost to rounding.
    const FTimerCase Cases[] = {
        {"looping: first call after one period", 0.5f, true, -1.f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {0, 1, 1, 2, 2}},
        {"one-shot: once", 0.5f, false, -1.f, {0.25f, 0.25f, 0.25f, 0.5f}, {0, 1, 1, 1}},
        {"first delay, then the rate", 0.5f, true, 0.125f, {0.25f, 0.25f, 0.25f, 0.25f}, {1, 1, 2, 2}},
        {"first delay zero: the next tick", 0.5f, true, 0.f, {0.f, 0.25f, 0.25f}, {1, 1, 2}},
        {"one tick spanning three periods: three calls", 0.25f, true, -1.f, {0.875f, 0.125f}, {3, 4}},
        {"one-shot in a long tick: once", 0.25f, false, -1.f, {2.f}, {1}},
        {"rate zero: no timer", 0.f, true, -1.f, {1.f}, {0}},
        {"negative rate: no timer", -1.f, false, -1.f, {1.f}, {0}},
    };
    for (const FTimerCase& Case : Cases)
    {
        FTimerManager Manager;
        FTimerHandle Handle;
        int32 Calls = 0;
        Manager.SetTimer(Handle, [&Calls]() { ++Calls; }, Case.Rate, Case.bLoop, Case.FirstDelay);
        // A rate of zero or below creates no timer and leaves the handle invalid.
        EXPECT_EQ(Handle.IsValid(), Case.Rate > 0.f) << Case.Name;
        for (int32 Tick = 0; Tick < Case.Deltas.Num(); ++Tick)
        {
            Manager.Tick(Case.Deltas[Tick]);
            EXPECT_EQ(Calls, Case.CallsAfterTick[Tick]) << Case.Name << ", tick " << Tick;
        }
    }
}

TEST(Host_Timer, TimersDueInOneTickRunInOrderOfDueTimeThenOfSetting)
{
    FTimerManager Manager;
    FString Order;
    FTimerHandle A;
    FTimerHandle B;
    Manager.SetTimer(A, [&Order]() { Order += TEXT("A"); }, 0.75f, true);
    Manager.SetTimer(B, [&Order]() { Order += TEXT("B"); }, 0.5f, true);
    // One tick spans several periods of both timers, so their calls must interleave by due time
    // instead of one timer catching up fully before the other.
    Manager.Tick(1.5f);
    // Due at 0.5 B, 0.75 A, 1.0 B, 1.5 A and B (A was set first).
    EXPECT_EQ(Order, TEXT("BABAB"));
}

TEST(Host_Timer, ManyTimersRunInOrderOfDueTimeThenOfSetting)
{
    // Rates that share due times, set in a mixed order; one timer's handle set twice counts from its second
    // setting, and one paused and resumed keeps its place.
    const float Rates[] = {0.75f, 0.25f, 1.f, 0.5f, 0.25f, 0.75f, 0.5f, 1.f, 0.25f, 0.5f};
    constexpr int32 NumTimers = UE_ARRAY_COUNT(Rates);
    FTimerManager Manager;
    TArray<FTimerHandle> Handles;
    Handles.SetNum(NumTimers);
    TArray<int32> Calls;
    const auto Set = [&](int32 Index) {
        Manager.SetTimer(Handles[Index], [&Calls, Index]() { Calls.Add(Index); }, Rates[Index], true);
    };
    for (int32 Index = 0; Index < NumTimers; ++Index)
    {
        Set(Index);
    }
    Set(3);
    Manager.PauseTimer(Handles[6]);
    Manager.UnPauseTimer(Handles[6]);
    const TArray<int32> SetOrder = {0, 1, 2, 4, 5, 6, 7, 8, 9, 3};
    // Set last, called first.
    Manager.SetTimerForNextTick([&Calls]() { Calls.Add(-1); });

    Manager.Tick(3.f);

    // Every call's due time in quarters of a second, with its place in the order of setting.
    std::vector<std::tuple<int32, int32, int32>> Expected;
    for (int32 Place = 0; Place < NumTimers; ++Place)
    {
        const int32 Quarters = int32(Rates[SetOrder[Place]] * 4.f);
        for (int32 Due = Quarters; Due <= 12; Due += Quarters)
        {
            Expected.emplace_back(Due, Place, SetOrder[Place]);
        }
    }
    std::ranges::sort(Expected);
    TArray<int32> ExpectedCalls = {-1};
    for (const auto& [Due, Place, Index] : Expected)
    {
        ExpectedCalls.Add(Index);
    }
    EXPECT_EQ(Calls, ExpectedCalls);
}

TEST(Host_Timer, TimersDueAtOneTimeRunInTheOrderTheyWereSet)
{
    FTimerManager Manager;
    TArray<FTimerHandle> Handles;
    Handles.SetNum(50);
    TArray<int32> Calls;
    TArray<int32> Expected;
    for (int32 Index = 0; Index < Handles.Num(); ++Index)
    {
        Manager.SetTimer(Handles[Index], [&Calls, Index]() { Calls.Add(Index); }, 0.5f, false);
        Expected.Add(Index);
    }
    Manager.Tick(0.5f);
    EXPECT_EQ(Calls, Expected);
}

TEST(Host_Timer, ACallbackThatClearsPausesOrResumesOthersActsInTheSameTick)
{
    FTimerManager Manager;
    FTimerHandle First;
    FTimerHandle Cleared;
    FTimerHandle Paused;
    FTimerHandle Resumed;
    FString Order;
    Manager.SetTimer(Cleared, [&Order]() { Order += TEXT("C"); }, 0.5f, false);
    Manager.SetTimer(Paused, [&Order]() { Order += TEXT("P"); }, 0.5f, true);
    Manager.SetTimer(Resumed, [&Order]() { Order += TEXT("R"); }, 0.5f, true);
    Manager.PauseTimer(Resumed);
    // Set by one callback and cleared or paused by a later one of the same tick.
    FTimerHandle SetThenCleared;
    FTimerHandle SetThenPaused;
    FTimerHandle Last;
    Manager.SetTimer(First, [&]() {
        Order += TEXT("F");
        Manager.ClearTimer(Cleared);
        Manager.PauseTimer(Paused);
        Manager.UnPauseTimer(Resumed);
        Manager.SetTimer(SetThenCleared, [&Order]() { Order += TEXT("X"); }, 0.25f, true);
        Manager.SetTimer(SetThenPaused, [&Order]() { Order += TEXT("Y"); }, 0.25f, true);
    }, 0.25f, false);
    Manager.SetTimer(Last, [&]() {
        Manager.ClearTimer(SetThenCleared);
        Manager.PauseTimer(SetThenPaused);
    }, 0.75f, false);

    Manager.Tick(1.f);
    EXPECT_EQ(Order, TEXT("F"));
    EXPECT_TRUE(Manager.IsTimerPaused(Paused));
    EXPECT_TRUE(Manager.IsTimerActive(Resumed));
    EXPECT_TRUE(Manager.IsTimerPaused(SetThenPaused));
    // Resumed with the half second it had left.
    Manager.Tick(0.5f);
    EXPECT_EQ(Order, TEXT("FR"));
}

TEST(Host_Timer, ATimerSetOrResumedBetweenTicksRunsInTheNextTick)
{
    FTimerManager Manager;
    FTimerHandle Paused;
    int32 Calls = 0;
    Manager.SetTimer(Paused, [&Calls]() { ++Calls; }, 0.5f, false);
    Manager.PauseTimer(Paused);
    Manager.Tick(1.f);
    const FTimerHandle NextTick = Manager.SetTimerForNextTick([&Calls]() { ++Calls; });
    EXPECT_FALSE(Manager.IsTimerPending(NextTick));
    Manager.UnPauseTimer(Paused);
    EXPECT_FALSE(Manager.IsTimerPending(Paused));
    Manager.Tick(0.5f);
    EXPECT_EQ(Calls, 2);
}

TEST(Host_Timer, PausingAndResumingOftenStillCallsEachTimerOncePerPeriod)
{
    FTimerManager Manager;
    TArray<FTimerHandle> Handles;
    Handles.SetNum(100);
    TArray<int32> Calls;
    Calls.SetNumZeroed(Handles.Num());
    for (int32 Index = 0; Index < Handles.Num(); ++Index)
    {
        Manager.SetTimer(Handles[Index], [&Calls, Index]() { ++Calls[Index]; }, 1.f, true);
    }
    // Only every other one, so that the others stay waiting while the queue is tidied.
    for (int32 Round = 0; Round < 50; ++Round)
    {
        for (int32 Index = 0; Index < Handles.Num(); Index += 2)
        {
            Manager.PauseTimer(Handles[Index]);
            Manager.UnPauseTimer(Handles[Index]);
        }
        Manager.Tick(0.01f);
    }
    Manager.Tick(0.25f);
    EXPECT_EQ(std::ranges::count(Calls, 0), Handles.Num()) << "none due yet";
    Manager.Tick(0.25f);
    EXPECT_EQ(std::ranges::count(Calls, 1), Handles.Num()) << "each once";
}

TEST(Host_Timer, ANextTickTimerRunsBeforeATimerDueAtTheSameTime)
{
    FTimerManager Manager;
    FTimerHandle Outer;
    FTimerHandle AtOnce;
    FString Order;
    // Both set from a callback for the same moment, the next-tick one last.
    Manager.SetTimer(Outer, [&]() {
        Manager.SetTimer(AtOnce, [&Order]() { Order += TEXT("A"); }, 0.5f, false, 0.f);
        Manager.SetTimerForNextTick([&Order]() { Order += TEXT("N"); });
    }, 0.25f, false);
    Manager.Tick(0.25f);
    Manager.Tick(0.f);
    EXPECT_EQ(Order, TEXT("NA"));
}

TEST(Host_Timer, PauseKeepsTheRemainingTimeUntilResumed)
{
    FTimerManager Manager;
    FTimerHandle Handle;
    int32 Calls = 0;
    Manager.SetTimer(Handle, [&Calls]() { ++Calls; }, 1.f, false);
    Manager.Tick(0.25f);
    Manager.PauseTimer(Handle);
    EXPECT_TRUE(Manager.IsTimerPaused(Handle));
    EXPECT_FALSE(Manager.IsTimerActive(Handle));
    EXPECT_TRUE(Manager.TimerExists(Handle));
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 0.75f);
    EXPECT_FLOAT_EQ(Manager.GetTimerElapsed(Handle), 0.25f);

    // Ten seconds pass without using up the 0.75 that is left. After resuming, 0.5 leaves 0.25,
    // and the following 0.25 makes the call and ends the one-shot.
    Manager.Tick(10.f);
    EXPECT_EQ(Calls, 0);
    Manager.UnPauseTimer(Handle);
    EXPECT_TRUE(Manager.IsTimerActive(Handle));
    Manager.Tick(0.5f);
    EXPECT_EQ(Calls, 0);
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 0.25f);
    Manager.Tick(0.25f);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Manager.TimerExists(Handle));
}

TEST(Host_Timer, QueriesOfAHandleWithoutTimer)
{
    FTimerManager Manager;
    FTimerHandle Never;
    FTimerHandle Cleared;
    Manager.SetTimer(Cleared, []() {}, 1.f, true);
    // Copied before clearing, because ClearTimer resets the handle it is given. The copy keeps its
    // old value but must no longer find a timer.
    FTimerHandle CopyOfCleared = Cleared;
    Manager.ClearTimer(Cleared);
    EXPECT_FALSE(Cleared.IsValid());
    for (const FTimerHandle& Handle : {Never, Cleared, CopyOfCleared})
    {
        EXPECT_FALSE(Manager.TimerExists(Handle));
        EXPECT_FALSE(Manager.IsTimerActive(Handle));
        EXPECT_FALSE(Manager.IsTimerPaused(Handle));
        EXPECT_EQ(Manager.GetTimerRate(Handle), -1.f);
        EXPECT_EQ(Manager.GetTimerElapsed(Handle), -1.f);
        EXPECT_EQ(Manager.GetTimerRemaining(Handle), -1.f);
        // Pausing and resuming without a timer must have no effect, and the manager must still
        // tick afterwards.
        Manager.PauseTimer(Handle);
        Manager.UnPauseTimer(Handle);
    }
    Manager.Tick(5.f);
}

TEST(Host_Timer, SettingOnAHandleInUseReplacesItsTimer)
{
    FTimerManager Manager;
    FTimerHandle Handle;
    int32 FirstCalls = 0;
    int32 SecondCalls = 0;
    Manager.SetTimer(Handle, [&FirstCalls]() { ++FirstCalls; }, 1.f, true);
    // SetTimer overwrites Handle, so this copy is the way to ask about the first timer later.
    const FTimerHandle Old = Handle;
    Manager.SetTimer(Handle, [&SecondCalls]() { ++SecondCalls; }, 2.f, false);
    EXPECT_NE(Handle, Old);
    EXPECT_FALSE(Manager.TimerExists(Old));
    EXPECT_FLOAT_EQ(Manager.GetTimerRate(Handle), 2.f);
    // By the end of the second tick the replaced timer would have been called at 1.0 and 2.0. The
    // new one is due once, at 2.0.
    Manager.Tick(1.f);
    Manager.Tick(1.f);
    EXPECT_EQ(FirstCalls, 0);
    EXPECT_EQ(SecondCalls, 1);
}

TEST(Host_Timer, NextTickTimerRunsOnceOnTheNextTickWhateverItSpans)
{
    FTimerManager Manager;
    int32 Calls = 0;
    const FTimerHandle Handle = Manager.SetTimerForNextTick([&Calls]() { ++Calls; });
    EXPECT_TRUE(Manager.TimerExists(Handle));
    // Even a tick of zero length counts as the next tick.
    Manager.Tick(0.f);
    EXPECT_EQ(Calls, 1);
    Manager.Tick(1.f);
    EXPECT_EQ(Calls, 1);
}

TEST(Host_Timer, NextTickTimerReArmedFromItsCallbackRunsOncePerTick)
{
    FTimerManager Manager;
    int32 Calls = 0;
    TFunction<void()> Check;
    // Declared before it is assigned, so the lambda can capture Check by reference and arm itself
    // again. Check has to stay in scope while the manager ticks.
    Check = [&]() {
        ++Calls;
        if (Calls < 3)
        {
            Manager.SetTimerForNextTick([&Check]() { Check(); });
        }
    };
    Manager.SetTimerForNextTick([&Check]() { Check(); });
    for (int32 Tick = 1; Tick <= 5; ++Tick)
    {
        Manager.Tick(0.016f);
        // A timer armed during a tick waits for the following one, so the count goes 1, 2, 3 and
        // then stays at 3 once the callback stops arming.
        EXPECT_EQ(Calls, FMath::Min(Tick, 3)) << "tick " << Tick;
    }
}

TEST(Host_Timer, ALoopingTimerClearedFromItsOwnCallbackIsNotCalledAgain)
{
    FTimerManager Manager;
    FTimerHandle Handle;
    int32 Calls = 0;
    Manager.SetTimer(Handle, [&]() {
        ++Calls;
        EXPECT_TRUE(Manager.IsTimerActive(Handle)) << "already armed for its next period";
        Manager.ClearTimer(Handle);
    }, 0.25f, true);
    // The tick spans four periods; clearing in the first call drops the other three.
    Manager.Tick(1.f);
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Handle.IsValid());
}

TEST(Host_Timer, ATimerSetFromACallbackWaitsForTheNextTick)
{
    FTimerManager Manager;
    FTimerHandle Outer;
    FTimerHandle Inner;
    int32 InnerCalls = 0;
    Manager.SetTimer(Outer, [&]() {
        // The first delay of zero would make this due at once, so the test shows that the running
        // tick does not pick it up.
        Manager.SetTimer(Inner, [&InnerCalls]() { ++InnerCalls; }, 0.125f, false, 0.f);
        // Pending lasts while the tick that set the timer is still running; once that tick has
        // ended the timer is no longer pending.
        EXPECT_TRUE(Manager.IsTimerPending(Inner));
    }, 0.25f, false);
    Manager.Tick(1.f);
    EXPECT_EQ(InnerCalls, 0);
    EXPECT_FALSE(Manager.IsTimerPending(Inner));
    Manager.Tick(0.f);
    EXPECT_EQ(InnerCalls, 1);
}

TEST(Host_Timer, ALongTickCallsALoopingTimerAtMostTheCapAndKeepsItsPhase)
{
    FTimerManager Manager;
    FTimerHandle Handle;
    int32 Calls = 0;
    Manager.SetTimer(Handle, [&Calls]() { ++Calls; }, 0.25f, true);
    Manager.Tick(0.25f * (FTimerManager::MaxCallsPerTimerPerTick + 10) + 0.125f);
    EXPECT_EQ(Calls, FTimerManager::MaxCallsPerTimerPerTick);
    EXPECT_FLOAT_EQ(Manager.GetTimerRemaining(Handle), 0.125f);
    Manager.Tick(0.125f);
    EXPECT_EQ(Calls, FTimerManager::MaxCallsPerTimerPerTick + 1);
    // The cap counts again in every tick.
    Manager.Tick(0.25f * (FTimerManager::MaxCallsPerTimerPerTick + 10));
    EXPECT_EQ(Calls, 2 * FTimerManager::MaxCallsPerTimerPerTick + 1);
}

TEST(Host_Timer, ATimerBoundToAnObjectThatIsGoneIsNeverCalled)
{
    FTimerManager Manager;
    UTimerTarget* Looping = NewObject<UTimerTarget>();
    UTimerTarget* NextTick = NewObject<UTimerTarget>();
    UTimerTarget* Cleared = NewObject<UTimerTarget>();
    // Lets the test see the object being collected without keeping it alive.
    const TWeakObjectPtr<UTimerTarget> WeakLooping = Looping;
    FTimerHandle LoopingHandle;
    FTimerHandle ClearedHandle;
    Manager.SetTimer(LoopingHandle, Looping, &UTimerTarget::OnTimer, 0.25f, true);
    Manager.SetTimer(ClearedHandle, Cleared, &UTimerTarget::OnTimer, 0.25f, true);
    const FTimerHandle NextTickHandle = Manager.SetTimerForNextTick(NextTick, &UTimerTarget::OnTimer);
    Manager.Tick(0.25f);
    EXPECT_EQ(Looping->Calls, 1);
    EXPECT_EQ(NextTick->Calls, 1);

    // Armed again because the tick above used up the first next-tick timer. NextTickHandle still
    // refers to that earlier one.
    Manager.SetTimerForNextTick(NextTick, &UTimerTarget::OnTimer);
    // The timers of these two are left in place, so the manager itself has to notice that their
    // objects are gone. Cleared stays alive and has its timer removed explicitly.
    Looping->MarkAsGarbage();
    NextTick->MarkAsGarbage();
    Manager.ClearAllTimersForObject(Cleared);
    EXPECT_FALSE(Manager.TimerExists(ClearedHandle));
    Manager.Tick(0.25f);
    EXPECT_EQ(Looping->Calls, 1);
    EXPECT_EQ(NextTick->Calls, 1);
    EXPECT_EQ(Cleared->Calls, 1);
    EXPECT_FALSE(Manager.TimerExists(LoopingHandle)) << "dropped when it came due";
    EXPECT_FALSE(Manager.TimerExists(NextTickHandle));

    // From here on the raw object pointers may dangle, so just the weak pointer is read. The last
    // tick checks that the manager copes after the objects have been collected.
    CollectGarbage();
    EXPECT_FALSE(WeakLooping.IsValid());
    Manager.Tick(1.f);
}
