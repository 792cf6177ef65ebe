// What a world tick spends on its timers as their number grows: many looping timers of differing rates, each
// tick calling the ones that came due. "per_fired" is the time per timer called.

#include "TimerManager.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr float TickSeconds = 1.f / 60.f;

    void BM_LoopingTimersTick(benchmark::State& State)
    {
        const int32 NumTimers = int32(State.range(0));
        FTimerManager Manager;
        int64 Fired = 0;
        TArray<FTimerHandle> Handles;
        Handles.SetNum(NumTimers);
        for (int32 Index = 0; Index < NumTimers; ++Index)
        {
            // Rates from 0.05 s to 0.15 s, so the timers fall due in a mixed order, about a sixth of them a tick.
            const float Rate = 0.05f + 0.1f * float((Index * 7919) % 1000) / 1000.f;
            Manager.SetTimer(Handles[Index], [&Fired]() { ++Fired; }, Rate, true);
        }
        // Past the first periods, so every tick is a steady one.
        for (int32 Tick = 0; Tick < 10; ++Tick)
        {
            Manager.Tick(TickSeconds);
        }
        Fired = 0;
        for (auto _ : State)
        {
            Manager.Tick(TickSeconds);
        }
        State.SetItemsProcessed(Fired);
        State.counters["per_fired"] = benchmark::Counter(double(Fired), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
    }
    BENCHMARK(BM_LoopingTimersTick)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}
