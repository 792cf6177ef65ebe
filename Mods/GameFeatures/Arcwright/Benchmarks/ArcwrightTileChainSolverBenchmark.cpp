// The bridge solver runs inside a game tick whenever the Align target has moved enough, so its cost per call
// matters: a chain that closes on the first try, a typical bend, and the worst case, a target out of reach that
// runs all four tries of 56 tiles through every pass.

#include "SplineTileChainSolver.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr float TileLength = 800.0f;

    void SolveFor(benchmark::State& State, const TVector2<double>& Target, float TargetHeading)
    {
        TArray<TVector2<double>> Positions;
        TArray<float> Headings;
        bool bReached = false;
        for (auto _ : State)
        {
            bReached = FSplineTileChainSolver::Solve(TVector2<double>(0.0, 0.0), 0.0f, Target, TargetHeading,
                                                     TileLength, 0.55f, Positions, Headings);
            benchmark::DoNotOptimize(Positions.GetData());
        }
        State.counters["tiles"] = Positions.Num();
        State.counters["reached"] = bReached ? 1 : 0;
    }

    void BM_TileChainStraight(benchmark::State& State)
    {
        SolveFor(State, TVector2<double>(5.0 * TileLength, 0.0), 0.0f);
    }
    BENCHMARK(BM_TileChainStraight);

    void BM_TileChainBend(benchmark::State& State)
    {
        SolveFor(State, TVector2<double>(6.0 * TileLength, 4.0 * TileLength), 0.9f);
    }
    BENCHMARK(BM_TileChainBend);

    void BM_TileChainHairpin(benchmark::State& State)
    {
        SolveFor(State, TVector2<double>(0.0, 6.0 * TileLength), 3.1415927f);
    }
    BENCHMARK(BM_TileChainHairpin);

    void BM_TileChainOutOfReach(benchmark::State& State)
    {
        SolveFor(State, TVector2<double>(70.0 * TileLength, 0.0), 0.0f);
    }
    BENCHMARK(BM_TileChainOutOfReach);
} // namespace
