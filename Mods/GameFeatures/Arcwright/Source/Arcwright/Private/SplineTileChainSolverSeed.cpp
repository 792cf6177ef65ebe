/*
 * Makes the starting guess for a tile chain along a sampled curve. Length and bending set the
 * number of tiles, a walk over the samples gives each an arc position, and the flattest places
 * take the one or two slack tiles. The other tiles get clamped turns towards the curve, each
 * relative to the heading before it, as ForwardKinAll applies them.
 */
#include "SplineTileChainSolver.h"

namespace
{
    constexpr int32 MinTurnTiles = 1;
    constexpr int32 MaxTurnTiles = 54;
    // Slack tiles closer than this in tile order would stretch the same stretch of the chain.
    constexpr int32 MinSlackSpacing = 3;

    struct FSlackCandidate
    {
        int32 Tile = 0;
        float Curvature = 0.0f;
    };
} // namespace

FChainSeed FSplineTileChainSolver::GenerateSeed(const TArray<FChainSample>& Samples, float TotalArcLength,
                                                float StartHeading, float TileLength, int32 Variant)
{
    const float HalfTile = 0.5f * TileLength;

    double TotalTurning = 0.0;
    for (int32 Index = 1; Index < Samples.Num(); ++Index)
    {
        // Absolute values, so that the two halves of an S-bend add up instead of cancelling.
        TotalTurning += FMath::Abs(NormAngle(Samples[Index].Heading - Samples[Index - 1].Heading));
    }
    // Every radian of turning counts as half a tile of extra length.
    const float EffectiveLength =
        FMath::Max(TotalArcLength - TileLength, 0.6f * TileLength) + HalfTile * float(TotalTurning);
    // A straight curve of 4800 with tiles of 800 has an effective length of 4000: two slack tiles
    // and round(2880 / 800) = 4 turn tiles. Variant shifts that count before the clamp.
    const int32 NumSlack = EffectiveLength > 2.5f * TileLength ? 2 : 1;
    const int32 NumTurn = FMath::Clamp(
        FMath::RoundToInt((EffectiveLength - 0.7f * TileLength * float(NumSlack)) / TileLength) + Variant,
        MinTurnTiles, MaxTurnTiles);
    const int32 NumTiles = NumTurn + NumSlack;

    FChainSeed Seed;
    Seed.ArcPositions.Reserve(NumTiles);
    // Spread the tiles evenly over the curve, a bend weighing like extra length.
    const float Budget = EffectiveLength / float(NumTiles);
    const int32 WalkEnd = ArcIdxAt(Samples, TotalArcLength - HalfTile);
    double Accumulated = 0.0;
    // Starts at 1 or later because the body reads the sample before.
    for (int32 Index = FMath::Max(ArcIdxAt(Samples, HalfTile), 1);
         Index <= WalkEnd && Seed.ArcPositions.Num() < NumTiles; ++Index)
    {
        Accumulated += (double(Samples[Index].ArcLength) - double(Samples[Index - 1].ArcLength)) +
                       double(FMath::Abs(NormAngle(Samples[Index].Heading - Samples[Index - 1].Heading))) * HalfTile;
        // One sample step can cover several budgets; the remainder carries over to the next tile.
        while (Accumulated >= Budget && Seed.ArcPositions.Num() < NumTiles)
        {
            Seed.ArcPositions.Add(Samples[Index].ArcLength);
            Accumulated -= Budget;
        }
    }
    // Tiles the walk did not reach share one position near the end, so every tile has an entry.
    while (Seed.ArcPositions.Num() < NumTiles)
    {
        Seed.ArcPositions.Add(TotalArcLength - HalfTile);
    }

    // Slack goes where the curve is flattest, never on the first or the last tile.
    TArray<FSlackCandidate> Candidates;
    for (int32 Tile = 1; Tile <= NumTiles - 2; ++Tile)
    {
        Candidates.Add({Tile, CurvatureAt(Samples, ArcIdxAt(Samples, Seed.ArcPositions[Tile]))});
    }
    // Stable, so equal curvatures keep tile order: six tiles on a straight curve give slack to 1
    // and then 4, as 2 and 3 are too close to 1.
    Candidates.StableSort([](const FSlackCandidate& A, const FSlackCandidate& B) { return A.Curvature < B.Curvature; });
    TArray<int32> SlackTiles;
    for (const FSlackCandidate& Candidate : Candidates)
    {
        if (SlackTiles.Num() == NumSlack)
        {
            break;
        }
        if (!SlackTiles.ContainsByPredicate(
                [&Candidate](int32 Taken) { return FMath::Abs(Taken - Candidate.Tile) < MinSlackSpacing; }))
        {
            SlackTiles.Add(Candidate.Tile);
        }
    }
    // Too few candidates far enough apart: take the lowest free tiles whatever their spacing. A
    // chain of two tiles has no candidates, so tile 0 becomes slack.
    for (int32 Tile = 0; SlackTiles.Num() < NumSlack; ++Tile)
    {
        if (!SlackTiles.Contains(Tile))
        {
            SlackTiles.Add(Tile);
        }
    }
    Seed.SlackFlags.Init(0, NumTiles);
    for (const int32 Tile : SlackTiles)
    {
        Seed.SlackFlags[Tile] = 1;
    }

    // Slack tiles share the length the turn tiles leave, (4000 - 3200) / 2 = 400 in the example
    // above.
    const float SlackAdvance =
        FMath::Max(FMath::Min((EffectiveLength - float(NumTurn) * TileLength) / float(NumSlack), TileLength),
                   0.2f * TileLength);
    // Every turn tile starts out along the curve's heading at its position, as far as the joint allows.
    Seed.Turns.Reserve(NumTiles);
    Seed.Advances.Reserve(NumTiles);
    float Heading = StartHeading;
    for (int32 Tile = 0; Tile < NumTiles; ++Tile)
    {
        if (Seed.SlackFlags[Tile] == 1)
        {
            Seed.Turns.Add(0.0f);
            Seed.Advances.Add(SlackAdvance);
            continue;
        }
        const float CurveHeading = Samples[ArcIdxAt(Samples, Seed.ArcPositions[Tile])].Heading;
        const float Turn = FMath::Clamp(NormAngle(CurveHeading - Heading), -MaxAngle, MaxAngle);
        Seed.Turns.Add(Turn);
        Seed.Advances.Add(TileLength);
        // Adds the clamped turn, not the curve's heading, so later tiles make up what the clamp
        // cut off.
        Heading += Turn;
    }
    return Seed;
}
