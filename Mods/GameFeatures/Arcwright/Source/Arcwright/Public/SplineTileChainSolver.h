#pragma once

#include "CoreMinimal.h"

// Headings are radians from +X towards +Y; a positive turn rotates a heading towards its left normal.

// One point of the sampled guide curve.
struct FChainSample
{
    double X = 0.0;
    double Y = 0.0;
    // From the first sample to this one.
    float ArcLength = 0.0f;
    float Heading = 0.0f;
};

// One candidate chain: one element per tile, from the anchor towards the target.
struct FChainSeed
{
    // 1 marks a slack tile: it keeps turn 0 and may advance less than a tile length, overlapping the one before.
    TArray<int32> SlackFlags;
    // Against the previous tile.
    TArray<float> Turns;
    // How far the tile's end edge lies beyond its joint, along its heading.
    TArray<float> Advances;
    // Arc length of the curve point the tile follows.
    TArray<float> ArcPositions;
};

// The pose of one tile.
struct FTileStepResult
{
    // Centre of the start edge.
    TVector2<double> Start;
    // Centre of the end edge, where the next tile joins.
    TVector2<double> End;
    // Corner of the previous end edge about which this tile turned.
    TVector2<double> Pivot;
    float Heading = 0.0f;
};

// The pose of a whole chain.
struct FFKResult
{
    // The start pose when there are no tiles.
    TVector2<double> EndPosition;
    float EndHeading = 0.0f;
    TArray<TVector2<double>> TileEnds;
    TArray<TVector2<double>> Pivots;
    // Filled only on request.
    TArray<TVector2<double>> TileStarts;
    TArray<float> Headings;
};

// Where the chain's end edge lands once it turns onto the target heading.
struct FEndPred
{
    TVector2<double> Position;
    TVector2<double> Pivot;
    // The final turn, wrapped into [-pi, pi].
    float Delta = 0.0f;
    // +1 for a left (or no) final turn, -1 for a right one.
    float Side = 1.0f;
};

// Fits a bridge of equal square tiles between two poses in the horizontal plane. The tiles follow a cubic Bezier
// between the poses; a damped Gauss-Newton iteration bends the joints and stretches a few slack tiles until the
// chain's end lands on the target. Stateless: every call stands alone.
class ARCWRIGHT_API FSplineTileChainSolver
{
public:
    // The largest turn of one joint.
    static constexpr float MaxAngle = 1.05f;

    // Out: the centre and heading of every bridge tile between anchor and target, filled whenever a chain was
    // found, also one that does not close. Returns whether that chain ends within 1.5 of the target. Inputs that
    // are not finite, or a tile length that is not positive, give no tiles and false.
    static bool Solve(const TVector2<double>& AnchorCentre, float AnchorHeading, const TVector2<double>& TargetCentre,
                      float TargetHeading, float TileLength, float CurveStrength,
                      TArray<TVector2<double>>& OutPositions, TArray<float>& OutHeadings);

private:
    friend struct FSplineTileChainSolverTestAccess;

    static TArray<FChainSample> SampleBezier(const TVector2<double>& P0, float H0, const TVector2<double>& P1,
                                             float H1, float Strength);
    static FChainSeed GenerateSeed(const TArray<FChainSample>& Samples, float TotalArcLength, float StartHeading,
                                   float TileLength, int32 Variant);
    // Returns the end error of the chain it leaves in the seed.
    static float RunGaussNewton(const TArray<FChainSample>& Samples, const TVector2<double>& ChainStart,
                                float StartHeading, const TVector2<double>& ChainEnd, float EndHeading,
                                float TileLength, FChainSeed& Seed);
    // A is n x n, row by row, and is overwritten by its Cholesky factor.
    static TArray<double> SolveSPD(TArray<double>& A, const TArray<double>& B, int32 N);
    static FFKResult ForwardKinAll(const TVector2<double>& StartPosition, float StartHeading, const FChainSeed& Seed,
                                   float TileLength, bool bWithStarts);
    static FTileStepResult TileStep(const TVector2<double>& Joint, float PreviousHeading, float Turn, float Advance,
                                    float TileLength);
    static FEndPred PredictEnd(const TVector2<double>& EndPosition, float ChainHeading, float TargetHeading,
                               float TileLength);
    static void NearestInWindow(const TArray<FChainSample>& Samples, float LowestArcLength, float HighestArcLength,
                                const TVector2<double>& Point, int32& OutIndex, float& OutArcLength);
    static float NormAngle(float Angle);
    static TVector2<double> LeftNormal(float Heading);
    // The first sample whose arc length is at least the given one; the last when it exceeds them all.
    static int32 ArcIdxAt(const TArray<FChainSample>& Samples, float ArcLength);
    // Radians per unit length, over a window of a dozen samples.
    static float CurvatureAt(const TArray<FChainSample>& Samples, int32 Index);
};
