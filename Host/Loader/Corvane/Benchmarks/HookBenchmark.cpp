// What a hook adds to a game call: the game's function called directly, through its unhooked patch point, and
// hooked with one before-handler and one after-handler.

#include "Patching/HookMacros.h"

#include <benchmark/benchmark.h>

namespace
{
    class ABenchBuilding
    {
    public:
        int32 Produce(int32 Amount);

        // Public here so that the benchmark can call the game's own implementation directly.
        FORCENOINLINE int32 Produce_Game(int32 Amount)
        {
            Stock += Amount;
            return Stock;
        }

    private:
        int32 Stock = 0;
    };

    int32 ABenchBuilding::Produce(int32 Amount) { PATCH_POINT(ABenchBuilding, Produce, Amount); }

    void BM_GameFunctionDirect(benchmark::State& State)
    {
        ABenchBuilding Building;
        for (auto _ : State)
        {
            benchmark::DoNotOptimize(Building.Produce_Game(1));
        }
    }
    BENCHMARK(BM_GameFunctionDirect);

    void BM_UnhookedPatchPoint(benchmark::State& State)
    {
        ABenchBuilding Building;
        for (auto _ : State)
        {
            benchmark::DoNotOptimize(Building.Produce(1));
        }
    }
    BENCHMARK(BM_UnhookedPatchPoint);

    void BM_HookedBeforeAndAfter(benchmark::State& State)
    {
        const uint64 Before = HOOK_BEFORE(ABenchBuilding::Produce, [](auto&, ABenchBuilding*, int32) {});
        const uint64 After = HOOK_AFTER(ABenchBuilding::Produce, [](int32 Result, ABenchBuilding*, int32)
                                        { benchmark::DoNotOptimize(Result); });
        if (Before == 0 || After == 0)
        {
            State.SkipWithError("the benchmark function could not be hooked");
            return;
        }
        ABenchBuilding Building;
        for (auto _ : State)
        {
            benchmark::DoNotOptimize(Building.Produce(1));
        }
        UNHOOK(ABenchBuilding::Produce, Before);
        UNHOOK(ABenchBuilding::Produce, After);
    }
    BENCHMARK(BM_HookedBeforeAndAfter);
}
