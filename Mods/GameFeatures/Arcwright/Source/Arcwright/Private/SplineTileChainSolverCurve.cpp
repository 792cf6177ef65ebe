/*
 * Turns a cubic Bezier curve into a table of points, headings and running arc lengths, and answers
 * questions about that table. SampleBezier builds it; the other methods look up samples by arc
 * length, measure bending, and find the sample nearest to a point. The lookups rely on arc length
 * never decreasing from one sample to the next and on the table not being empty.
 */
#include "SplineTileChainSolver.h"

namespace
{
    constexpr int32 NumSamples = 381;
    constexpr int32 LastSample = NumSamples - 1;
    constexpr float SampleStep = 0.0026315790f;         // 1 / 380
    constexpr float CubeOfIndexScale = 6.925208e-6f;    // 1 / 380^2
    constexpr float HandleFraction = 0.33333334f;
    // Samples on either side used to measure curvature; a wider window smooths out noise in the
    // single-precision headings.
    constexpr int32 CurvatureHalfWindow = 6;

    TVector2<double> PointOf(const FChainSample& Sample)
    {
        return TVector2<double>(Sample.X, Sample.Y);
    }
} // namespace

TArray<FChainSample> FSplineTileChainSolver::SampleBezier(const TVector2<double>& P0, float H0,
                                                          const TVector2<double>& P1, float H1, float Strength)
{
    // A third of the distance, scaled by the strength: for points 2400 apart and strength 1, each
    // control point sits 800 from its end. Coinciding end points give a handle of zero.
    const float Handle = float((P1 - P0).Size()) * Strength * HandleFraction;
    const TVector2<double> C1 = P0 + TVector2<double>(FMath::Cos(H0), FMath::Sin(H0)) * Handle;
    const TVector2<double> C2 = P1 - TVector2<double>(FMath::Cos(H1), FMath::Sin(H1)) * Handle;

    TArray<FChainSample> Samples;
    Samples.SetNum(NumSamples);
    for (int32 Index = 0; Index < NumSamples; ++Index)
    {
        const float T = float(Index) * SampleStep;
        const float U = 1.0f - T;
        const float W1 = 3.0f * U * U * T;
        const float W2 = 3.0f * U * T * T;
        // T cubed, computed as Index squared over 380 squared, times T. Sample 190 gives 36100 *
        // 0.5 / 144400 = 0.125.
        const float W3 = float(Index * Index) * T * CubeOfIndexScale;
        // Relative to P0: the single-precision weights do not sum to exactly 1, and with world coordinates in the
        // hundreds of thousands that error alone shakes the samples by hundredths of a unit, enough to change the
        // curve's headings, its total turning and so the tile count with where the bridge stands.
        const TVector2<double> Point = P0 + (C1 - P0) * W1 + (C2 - P0) * W2 + (P1 - P0) * W3;

        FChainSample& Sample = Samples[Index];
        Sample.X = Point.X;
        Sample.Y = Point.Y;
        if (Index > 0)
        {
            const FChainSample& Previous = Samples[Index - 1];
            Sample.ArcLength = float(double(Previous.ArcLength) + (Point - PointOf(Previous)).Size());
        }
    }
    // Central differences inside, one-sided at both ends.
    for (int32 Index = 0; Index < NumSamples; ++Index)
    {
        const TVector2<double> Chord =
            PointOf(Samples[FMath::Min(Index + 1, LastSample)]) - PointOf(Samples[FMath::Max(Index - 1, 0)]);
        Samples[Index].Heading = float(FMath::Atan2(Chord.Y, Chord.X));
    }
    return Samples;
}

// Binary search for the first sample at or beyond ArcLength. With samples at 0, 10 and 20, a
// length of 10 gives index 1, 15 gives 2, and 25 gives the last index, also 2.
int32 FSplineTileChainSolver::ArcIdxAt(const TArray<FChainSample>& Samples, float ArcLength)
{
    int32 Low = 0;
    int32 High = Samples.Num() - 1;
    while (High > Low)
    {
        const int32 Middle = (Low + High) / 2;
        if (ArcLength > Samples[Middle].ArcLength)
        {
            Low = Middle + 1;
        }
        else
        {
            High = Middle;
        }
    }
    return Low;
}

float FSplineTileChainSolver::CurvatureAt(const TArray<FChainSample>& Samples, int32 Index)
{
    const int32 Ahead = FMath::Min(Samples.Num() - 1, Index + CurvatureHalfWindow);
    const int32 Behind = FMath::Max(0, Index - CurvatureHalfWindow);
    const float Span = Samples[Ahead].ArcLength - Samples[Behind].ArcLength;
    // Written as a negated comparison so that a NaN span also ends here, before the division.
    if (!(Span >= 1e-6f))
    {
        return 0.0f;
    }
    // Radians per unit of length, without a sign. The difference is wrapped because headings of
    // 3.1 and -3.1 are only about 0.083 apart, not 6.2.
    return FMath::Abs(NormAngle(Samples[Ahead].Heading - Samples[Behind].Heading)) / Span;
}

// Limiting the search to a stretch of arc length keeps a tile from jumping to another part of the
// curve that happens to pass close by. On equal distances the earlier sample wins, and if the
// window is reversed the result is its first sample.
void FSplineTileChainSolver::NearestInWindow(const TArray<FChainSample>& Samples, float LowestArcLength,
                                             float HighestArcLength, const TVector2<double>& Point,
                                             int32& OutIndex, float& OutArcLength)
{
    const int32 First = ArcIdxAt(Samples, FMath::Max(LowestArcLength, 0.0f));
    const int32 Last = ArcIdxAt(Samples, FMath::Min(HighestArcLength, Samples.Last().ArcLength));
    OutIndex = First;
    float BestDistanceSquared = 1e18f;
    for (int32 Index = First; Index <= Last; ++Index)
    {
        const float DistanceSquared = float((PointOf(Samples[Index]) - Point).SizeSquared());
        if (DistanceSquared < BestDistanceSquared)
        {
            BestDistanceSquared = DistanceSquared;
            OutIndex = Index;
        }
    }
    OutArcLength = Samples[OutIndex].ArcLength;
}
