// What a mode tick spends on geometry, against its 8.3 ms period: the row of 200 pieces that a handler
// recomputes when the angle, bend axis or direction changes, and the two piece-count searches that run every
// tick over that row.

#include "Arcwright_Helpers.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int32 MaxPieces = 200;

    FArcwrightHoloParams FoundationParams()
    {
        FArcwrightHoloParams Params;
        Params.HoloType = EArcwrightHologramType::Foundation;
        Params.Width = 800.0f;
        Params.Depth = 800.0f;
        Params.Height = 100.0f;
        return Params;
    }

    // Each piece is computed from the one before it, so the steps cannot be reordered or skipped.
    // The identity start is not stored: Row[0] is already one step along the curve.
    TArray<FTransform> CurvedRow(ECurveBendAxis BendAxis)
    {
        FArcwrightHoloParams Params = FoundationParams();
        TArray<FTransform> Row;
        FTransform Piece = FTransform::Identity;
        for (int32 Index = 0; Index < MaxPieces; ++Index)
        {
            Piece = Arcwright_Helpers::GetNextCurvedTransform(Piece, Params, EHologramZoopDirections::Forward, 1.5f,
                                                              BendAxis);
            Row.Add(Piece);
        }
        return Row;
    }

    void BM_RecomputeRow(benchmark::State& State)
    {
        const ECurveBendAxis BendAxis = ECurveBendAxis(State.range(0));
        for (auto _ : State)
        {
            // The row is built from an empty array on each pass, so the time includes growing the
            // array. DoNotOptimize keeps the compiler from dropping the unused result.
            benchmark::DoNotOptimize(CurvedRow(BendAxis));
        }
    }
    // The axis travels as an integer argument and is cast back to the enum from range(0).
    BENCHMARK(BM_RecomputeRow)->Arg(int64(ECurveBendAxis::Flat))->Arg(int64(ECurveBendAxis::Vertical));

    // Range 0: the current index, -2 for the full scan.
    void BM_ClosestIndexToRay(benchmark::State& State)
    {
        // Built before the loop, so only the search is timed.
        const TArray<FTransform> Row = CurvedRow(ECurveBendAxis::Vertical);
        const int32 Current = int32(State.range(0));
        // The ray starts 2000 units above piece 120 and points straight down at it. The start
        // index 118 is therefore two pieces away, a short search to set against the full scan.
        const FVector Aimed = Row[120].GetTranslation();
        for (auto _ : State)
        {
            int32 Index = -1;
            benchmark::DoNotOptimize(Arcwright_Helpers::GetClosestIndexToRay(
                FTransform::Identity, Aimed + FVector(0, 0, 2000), FVector(0, 0, -1), Row, 800.0f, Current, Index));
            benchmark::DoNotOptimize(Index);
        }
    }
    BENCHMARK(BM_ClosestIndexToRay)->Arg(-2)->Arg(118);

    void BM_ClosestIndexToIntersection(benchmark::State& State)
    {
        const TArray<FTransform> Row = CurvedRow(ECurveBendAxis::Flat);
        // Shifted by 30 and 20 units, so the point lies near the origin of piece 120 but not
        // exactly on it.
        const FVector Point = Row[120].GetTranslation() + FVector(30, 20, 0);
        FTransform Hologram = FTransform::Identity;
        for (auto _ : State)
        {
            benchmark::DoNotOptimize(
                Arcwright_Helpers::GetClosestIndexToIntersection(Hologram, 800.0f, Point, Row, nullptr));
        }
    }
    BENCHMARK(BM_ClosestIndexToIntersection);
}
