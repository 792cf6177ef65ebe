#include "SplineTileChainSolver.h"

#include "SplineTileChainSolverDirection.h"

#include <cmath>

using SplineTileChain::DirectionOf;

namespace
{
    constexpr float ReachTolerance = 1.5f;
    constexpr int32 NumSeedSlots = 4;
    // Within this a single step by the single-precision turn wraps to within a millionth of a radian; further out
    // its error adds up with every turn, and for huge values a step never changes the float at all.
    constexpr float StepwiseWrapLimit = 3.0f * UE_PI;

    bool AreUsableInputs(const TVector2<double>& AnchorCentre, float AnchorHeading,
                         const TVector2<double>& TargetCentre, float TargetHeading, float TileLength,
                         float CurveStrength)
    {
        // Zero and negative curve strengths pass; only the tile length has to be positive.
        return !AnchorCentre.ContainsNaN() && !TargetCentre.ContainsNaN() && FMath::IsFinite(AnchorHeading) &&
               FMath::IsFinite(TargetHeading) && FMath::IsFinite(CurveStrength) && FMath::IsFinite(TileLength) &&
               TileLength > 0.0f;
    }
} // namespace

bool FSplineTileChainSolver::Solve(const TVector2<double>& AnchorCentre, float AnchorHeading,
                                   const TVector2<double>& TargetCentre, float TargetHeading, float TileLength,
                                   float CurveStrength, TArray<TVector2<double>>& OutPositions,
                                   TArray<float>& OutHeadings)
{
    OutPositions.Reset();
    OutHeadings.Reset();
    // A tile of no length, or a NaN pose, would give a chain of meaningless tiles or one that "closes" in place.
    if (!AreUsableInputs(AnchorCentre, AnchorHeading, TargetCentre, TargetHeading, TileLength, CurveStrength))
    {
        return false;
    }

    const float HalfWidth = TileLength / 2.0f;
    // The chain runs from the anchor's front edge to the target's back edge.
    const TVector2<double> ChainStart = AnchorCentre + DirectionOf(AnchorHeading) * HalfWidth;
    const TVector2<double> ChainEnd = TargetCentre - DirectionOf(TargetHeading) * HalfWidth;

    float BestError = 1e18f;
    int32 BestSlot = INDEX_NONE;
    // Each try keeps its own slot, so a later try never disturbs the best chain.
    FChainSeed Slots[NumSeedSlots];
    const float Strengths[] = {CurveStrength, 2.0f * CurveStrength};
    // Both loops stop at the first try within tolerance, so the doubled strength is sampled only
    // when both variants at the given strength fall short.
    for (int32 StrengthIndex = 0; StrengthIndex < 2 && BestError > ReachTolerance; ++StrengthIndex)
    {
        const TArray<FChainSample> Samples =
            SampleBezier(AnchorCentre, AnchorHeading, TargetCentre, TargetHeading, Strengths[StrengthIndex]);
        const float TotalArcLength = Samples.Last().ArcLength;
        for (int32 Variant = 0; Variant < 2 && BestError > ReachTolerance; ++Variant)
        {
            const int32 Slot = StrengthIndex * 2 + Variant;
            Slots[Slot] = GenerateSeed(Samples, TotalArcLength, AnchorHeading, TileLength, Variant);
            const float Error =
                RunGaussNewton(Samples, ChainStart, AnchorHeading, ChainEnd, TargetHeading, TileLength, Slots[Slot]);
            // A NaN error fails this comparison, so such a try is never chosen.
            if (Error < BestError)
            {
                BestError = Error;
                BestSlot = Slot;
            }
        }
    }

    if (BestSlot != INDEX_NONE)
    {
        // The outputs are filled even when the best chain misses the tolerance. The return value
        // alone tells whether it reaches the target.
        const FFKResult Chain = ForwardKinAll(ChainStart, AnchorHeading, Slots[BestSlot], TileLength, true);
        OutPositions.Reserve(Chain.Headings.Num());
        OutHeadings.Reserve(Chain.Headings.Num());
        for (int32 Tile = 0; Tile < Chain.Headings.Num(); ++Tile)
        {
            // A tile's start lies on its back edge, so half a length along its heading gives the
            // centre.
            OutPositions.Add(Chain.TileStarts[Tile] + DirectionOf(Chain.Headings[Tile]) * HalfWidth);
            OutHeadings.Add(Chain.Headings[Tile]);
        }
    }
    return BestError <= ReachTolerance;
}

float FSplineTileChainSolver::NormAngle(float Angle)
{
    if (!FMath::IsFinite(Angle))
    {
        return 0.0f;
    }
    if (FMath::Abs(Angle) > StepwiseWrapLimit)
    {
        Angle = float(std::remainder(double(Angle), UE_DOUBLE_TWO_PI));
    }
    while (Angle > UE_PI)
    {
        Angle -= UE_TWO_PI;
    }
    while (Angle < -UE_PI)
    {
        Angle += UE_TWO_PI;
    }
    return Angle;
}

TVector2<double> FSplineTileChainSolver::LeftNormal(float Heading)
{
    // The heading turned by a quarter: heading 0 gives (0, 1). The dot product with an offset is
    // then the signed sideways distance from a line along the heading.
    return TVector2<double>(-FMath::Sin(Heading), FMath::Cos(Heading));
}
