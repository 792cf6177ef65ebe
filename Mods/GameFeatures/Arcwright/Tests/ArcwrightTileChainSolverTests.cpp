// The bridge solver's chains are checked against the geometry they promise: square tiles of the tile length, each
// turned about the outer corner of the previous tile's end edge, joints within the limit, and a reach flag that
// agrees with where the last edge lands once it turns onto the target.

#include "SplineTileChainSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

struct FSplineTileChainSolverTestAccess
{
    static constexpr auto SampleBezier = &FSplineTileChainSolver::SampleBezier;
    static constexpr auto GenerateSeed = &FSplineTileChainSolver::GenerateSeed;
    static constexpr auto RunGaussNewton = &FSplineTileChainSolver::RunGaussNewton;
    static constexpr auto SolveSPD = &FSplineTileChainSolver::SolveSPD;
    static constexpr auto ForwardKinAll = &FSplineTileChainSolver::ForwardKinAll;
    static constexpr auto TileStep = &FSplineTileChainSolver::TileStep;
    static constexpr auto PredictEnd = &FSplineTileChainSolver::PredictEnd;
    static constexpr auto NearestInWindow = &FSplineTileChainSolver::NearestInWindow;
    static constexpr auto NormAngle = &FSplineTileChainSolver::NormAngle;
    static constexpr auto ArcIdxAt = &FSplineTileChainSolver::ArcIdxAt;
    static constexpr auto CurvatureAt = &FSplineTileChainSolver::CurvatureAt;
};

namespace
{
    using FSolver = FSplineTileChainSolver;
    using FAccess = FSplineTileChainSolverTestAccess;
    using FVec = TVector2<double>;

    constexpr float W = 800.0f;
    constexpr double HalfW = W / 2.0;
    constexpr float Pi = 3.1415927f;
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // Headings and turns are single precision; a joint at the limit may read a few ulps over it.
    constexpr float AngleTolerance = 1e-5f;
    constexpr double LengthTolerance = 1e-3;

    FVec Dir(double Heading) { return FVec(std::cos(Heading), std::sin(Heading)); }
    FVec Left(double Heading) { return FVec(-std::sin(Heading), std::cos(Heading)); }

    struct FChain
    {
        bool bReached = false;
        TArray<FVec> Centres;
        TArray<float> Headings;
    };

    struct FPose
    {
        FVec Centre;
        float Heading = 0.0f;
    };

    const FPose Anchor{FVec(0.0, 0.0), 0.0f};

    FChain SolveChain(const FPose& From, const FPose& To, float TileLength = W, float Strength = 0.55f)
    {
        FChain Chain;
        Chain.bReached = FSolver::Solve(From.Centre, From.Heading, To.Centre, To.Heading, TileLength, Strength,
                                        Chain.Centres, Chain.Headings);
        return Chain;
    }

    // A tile that turns by Turn off an edge (centre EdgeCentre, heading EdgeHeading) keeps the edge's corner on the
    // outside of the turn: that corner lies on the tile's outer side, as far from the tile's start edge as the tile
    // was pushed back over the previous one. Returns that distance.
    double ExpectJoinedAtOuterCorner(const FVec& EdgeCentre, double EdgeHeading, const FVec& Start, double Heading,
                                     double TileLength, const FString& What)
    {
        const double Outside = Heading - EdgeHeading >= 0.0 ? -1.0 : 1.0;
        const FVec Corner = EdgeCentre + Left(EdgeHeading) * (Outside * TileLength / 2.0);
        const FVec OuterStartCorner = Start + Left(Heading) * (Outside * TileLength / 2.0);
        const FVec Along = Corner - OuterStartCorner;
        EXPECT_NEAR(Along | Left(Heading), 0.0, LengthTolerance) << What.ToUtf8() << ": corner off the outer side";
        const double PushedBack = Along | Dir(Heading);
        EXPECT_GE(PushedBack, -LengthTolerance) << What.ToUtf8();
        EXPECT_LE(PushedBack, 0.85 * TileLength + LengthTolerance) << What.ToUtf8() << ": overlaps more than 0.85 W";
        return PushedBack;
    }

    // Where the last tile's end edge lands, turned onto the target heading about its outer corner, against the
    // target's back edge.
    double EndMiss(const FChain& Chain, const FPose& To, double TileLength)
    {
        const double Last = Chain.Headings.Last();
        const FVec EndEdge = Chain.Centres.Last() + Dir(Last) * (TileLength / 2.0);
        const double FinalTurn = std::remainder(double(To.Heading) - Last, 2.0 * UE_DOUBLE_PI);
        const double Outside = FinalTurn >= 0.0 ? -1.0 : 1.0;
        const FVec Corner = EndEdge + Left(Last) * (Outside * TileLength / 2.0);
        const FVec Landed = Corner - Left(To.Heading) * (Outside * TileLength / 2.0);
        return (Landed - (To.Centre - Dir(To.Heading) * (TileLength / 2.0))).Size();
    }

    // The geometry every chain keeps, closed or not.
    void ExpectSoundChain(const FChain& Chain, const FPose& From, const FPose& To, double TileLength,
                          const FString& What)
    {
        ASSERT_FALSE(Chain.Centres.IsEmpty()) << What.ToUtf8();
        ASSERT_EQ(Chain.Centres.Num(), Chain.Headings.Num()) << What.ToUtf8();
        EXPECT_GE(Chain.Centres.Num(), 2) << What.ToUtf8();
        EXPECT_LE(Chain.Centres.Num(), 56) << What.ToUtf8();
        FVec EdgeCentre = From.Centre + Dir(From.Heading) * (TileLength / 2.0);
        double EdgeHeading = From.Heading;
        int32 NumPushedBack = 0;
        for (int32 Tile = 0; Tile < Chain.Centres.Num(); ++Tile)
        {
            const FString TileWhat = FString::Printf(TEXT("%s, tile %d"), *What, Tile);
            const double Heading = Chain.Headings[Tile];
            ASSERT_FALSE(Chain.Centres[Tile].ContainsNaN()) << TileWhat.ToUtf8();
            ASSERT_TRUE(std::isfinite(Heading)) << TileWhat.ToUtf8();
            const double Turn = Heading - EdgeHeading;
            EXPECT_LE(std::abs(Turn), FSolver::MaxAngle + AngleTolerance) << TileWhat.ToUtf8();
            const FVec Start = Chain.Centres[Tile] - Dir(Heading) * (TileLength / 2.0);
            const double PushedBack =
                ExpectJoinedAtOuterCorner(EdgeCentre, EdgeHeading, Start, Heading, TileLength, TileWhat);
            // Only the slack tiles, which never turn, may be pushed back.
            if (PushedBack > LengthTolerance)
            {
                ++NumPushedBack;
                EXPECT_NEAR(Turn, 0.0, AngleTolerance) << TileWhat.ToUtf8();
            }
            EdgeCentre = Start + Dir(Heading) * TileLength;
            EdgeHeading = Heading;
        }
        EXPECT_LE(NumPushedBack, 2) << What.ToUtf8();
        EXPECT_EQ(Chain.bReached, EndMiss(Chain, To, TileLength) <= 1.5) << What.ToUtf8();
    }

    FString Describe(const FPose& To)
    {
        return FString::Printf(TEXT("target (%.1f, %.1f) heading %.3f"), To.Centre.X, To.Centre.Y, To.Heading);
    }
} // namespace

// The straight cases the Align handler itself would lay straight; the solver closes them all the same.
TEST(Arcwright_TileChainSolver, ClosesStraightRunsAtWholeAndFractionalTileLengths)
{
    const float Distances[] = {2.5f, 3.0f, 3.19f, 4.0f, 5.0f, 5.5f, 7.25f, 10.0f, 20.0f, 40.0f};
    for (const float Distance : Distances)
    {
        const FPose To{FVec(Distance * W, 0.0), 0.0f};
        const FChain Chain = SolveChain(Anchor, To);
        const FString What = Describe(To);
        EXPECT_TRUE(Chain.bReached) << What.ToUtf8();
        ExpectSoundChain(Chain, Anchor, To, W, What);
        for (int32 Tile = 0; Tile < Chain.Centres.Num(); ++Tile)
        {
            EXPECT_NEAR(Chain.Centres[Tile].Y, 0.0, LengthTolerance) << What.ToUtf8() << ", tile " << Tile;
            EXPECT_NEAR(Chain.Headings[Tile], 0.0f, AngleTolerance) << What.ToUtf8() << ", tile " << Tile;
        }
    }
}

// Five tile lengths straight ahead: three full tiles and two slack tiles of half a tile span the gap exactly.
TEST(Arcwright_TileChainSolver, FiveTileLengthsAheadTakeFiveTiles)
{
    const FPose To{FVec(5.0 * W, 0.0), 0.0f};
    const FChain Chain = SolveChain(Anchor, To);
    EXPECT_TRUE(Chain.bReached);
    EXPECT_EQ(Chain.Centres.Num(), 5);
    EXPECT_LT(EndMiss(Chain, To, W), 0.2);
}

// Mirrored exactly only while no joint sits at exactly zero turn: a straight joint pivots about its right corner
// whichever way it is about to bend.
TEST(Arcwright_TileChainSolver, TurnsLeftAndRightAsMirrorImages)
{
    const FPose LeftTargets[] = {
        {FVec(6.0 * W, 1.0 * W), 0.0f},
        {FVec(6.0 * W, 4.0 * W), 0.0f},
        {FVec(4.0 * W, 4.0 * W), Pi / 2.0f},
        {FVec(8.0 * W, 3.0 * W), 0.6f},
    };
    for (const FPose& LeftTarget : LeftTargets)
    {
        const FPose RightTarget{FVec(LeftTarget.Centre.X, -LeftTarget.Centre.Y), -LeftTarget.Heading};
        const FChain LeftChain = SolveChain(Anchor, LeftTarget);
        const FChain RightChain = SolveChain(Anchor, RightTarget);
        const FString What = Describe(LeftTarget);
        EXPECT_TRUE(LeftChain.bReached) << What.ToUtf8();
        ExpectSoundChain(LeftChain, Anchor, LeftTarget, W, What);
        ExpectSoundChain(RightChain, Anchor, RightTarget, W, Describe(RightTarget));
        EXPECT_GT(LeftChain.Headings.Last(), 0.0f) << What.ToUtf8();
        ASSERT_EQ(LeftChain.Centres.Num(), RightChain.Centres.Num()) << What.ToUtf8();
        for (int32 Tile = 0; Tile < LeftChain.Centres.Num(); ++Tile)
        {
            EXPECT_NEAR(RightChain.Centres[Tile].X, LeftChain.Centres[Tile].X, 0.01) << What.ToUtf8();
            EXPECT_NEAR(RightChain.Centres[Tile].Y, -LeftChain.Centres[Tile].Y, 0.01) << What.ToUtf8();
            EXPECT_NEAR(RightChain.Headings[Tile], -LeftChain.Headings[Tile], AngleTolerance) << What.ToUtf8();
        }
    }
}

struct FOutcomeCase
{
    const TCHAR* What;
    FVec Target;     // in tile lengths
    float TargetHeading;
    float TileLength;
    bool bReached;
    int32 NumTiles;
    FVec LastCentre; // in world units
    double LastHeading;
    double LargestTurn;
    double PositionTolerance;
    double AngleTolerance;
};

// Where a few bridges end, by count, last tile and largest joint turn. The weights of the iteration shape them:
// the smoothness pulls the turns alike, the advance weight draws the slack tiles towards 0.7 of a tile, and on
// tiles only 2 units long the fixed joint damping holds back the chains that do not settle in sixteen passes.
// The tolerances allow for the order of the arithmetic, not for another weighting.
TEST(Arcwright_TileChainSolver, BridgesEndWhereTheirWeightingPutsThem)
{
    const FOutcomeCase Cases[] = {
        {TEXT("bend"), FVec(6.0, 4.0), 0.9f, W, true, 8, FVec(4299.3551, 2658.7506), 0.748803, 0.385382, 0.05, 2e-4},
        {TEXT("hairpin"), FVec(0.0, 6.0), Pi, W, true, 8, FVec(348.4394, 4636.5355), 2.265214, 0.910147, 0.05, 2e-4},
        {TEXT("out of reach"), FVec(70.0, 0.0), 0.0f, W, false, 56, FVec(44800.0, 0.0), 0.0, 0.0, 0.05, 2e-4},
        {TEXT("out of reach, bent"), FVec(50.0, 30.0), 0.5f, W, false, 56, FVec(37456.2184, 22364.0101), 0.528224,
         0.120278, 0.05, 2e-4},
        {TEXT("bend, 2-unit tiles"), FVec(6.0, 4.0), 0.9f, 2.0f, true, 7, FVec(10.0085, 6.1134), 0.741366, 0.444726,
         0.002, 1e-3},
        {TEXT("sharp final turn, 2-unit tiles"), FVec(6.0, 1.0), -2.5f, 2.0f, true, 7, FVec(11.3768, 2.1864),
         -1.010296, 1.05, 0.002, 1e-3},
        {TEXT("behind, 2-unit tiles"), FVec(-3.0, 2.0), -Pi / 2.0f, 2.0f, false, 8, FVec(-4.2409, 6.2127), 3.449435,
         1.05, 0.002, 1e-3},
    };
    for (const FOutcomeCase& Case : Cases)
    {
        const FString What(Case.What);
        const FPose To{Case.Target * Case.TileLength, Case.TargetHeading};
        const FChain Chain = SolveChain(Anchor, To, Case.TileLength);
        EXPECT_EQ(Chain.bReached, Case.bReached) << What.ToUtf8();
        ASSERT_EQ(Chain.Centres.Num(), Case.NumTiles) << What.ToUtf8();
        EXPECT_NEAR(Chain.Centres.Last().X, Case.LastCentre.X, Case.PositionTolerance) << What.ToUtf8();
        EXPECT_NEAR(Chain.Centres.Last().Y, Case.LastCentre.Y, Case.PositionTolerance) << What.ToUtf8();
        EXPECT_NEAR(Chain.Headings.Last(), Case.LastHeading, Case.AngleTolerance) << What.ToUtf8();
        double LargestTurn = 0.0;
        double Previous = Anchor.Heading;
        for (const float Heading : Chain.Headings)
        {
            LargestTurn = FMath::Max(LargestTurn, std::abs(double(Heading) - Previous));
            Previous = Heading;
        }
        EXPECT_NEAR(LargestTurn, Case.LargestTurn, Case.AngleTolerance) << What.ToUtf8();
    }
}

// The chain holds at least two tiles, and every tile advances, so a target this close cannot be met; the chain
// is still returned for the preview.
TEST(Arcwright_TileChainSolver, TargetsTooCloseGiveAnOpenChain)
{
    const float Distances[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    for (const float Distance : Distances)
    {
        const FPose To{FVec(Distance * W, 0.0), 0.0f};
        const FChain Chain = SolveChain(Anchor, To);
        EXPECT_FALSE(Chain.bReached) << Describe(To).ToUtf8();
        ExpectSoundChain(Chain, Anchor, To, W, Describe(To));
    }
}

TEST(Arcwright_TileChainSolver, TargetsBehindKeepTheChainSound)
{
    const FPose Targets[] = {
        {FVec(-5.0 * W, 0.0), 0.0f},
        {FVec(-5.0 * W, 0.0), Pi},
        {FVec(-3.0 * W, 2.0 * W), -Pi / 2.0f},
        {FVec(-0.5 * W, -6.0 * W), 2.5f},
    };
    for (const FPose& To : Targets)
    {
        ExpectSoundChain(SolveChain(Anchor, To), Anchor, To, W, Describe(To));
    }
}

// Every curve strength the Align handler offers, on targets all around, some far out of reach.
TEST(Arcwright_TileChainSolver, ReachFlagAgreesWithWhereTheChainEnds)
{
    const float Strengths[] = {0.15f, 0.55f, 2.0f, 5.0f};
    const FPose Targets[] = {
        {FVec(9.0 * W, -2.0 * W), -0.3f},  {FVec(3.0 * W, 5.0 * W), 2.0f},   {FVec(-6.0 * W, -6.0 * W), -2.8f},
        {FVec(12.0 * W, 11.0 * W), 0.0f},  {FVec(2.0 * W, 0.5 * W), 1.5f},   {FVec(70.0 * W, 0.0), 0.0f},
        {FVec(0.0, 6.0 * W), Pi},
    };
    int32 NumReached = 0;
    int32 NumOpen = 0;
    for (const float Strength : Strengths)
    {
        for (const FPose& To : Targets)
        {
            const FChain Chain = SolveChain(Anchor, To, W, Strength);
            ExpectSoundChain(Chain, Anchor, To, W,
                             FString::Printf(TEXT("%s, strength %.2f"), *Describe(To), Strength));
            ++(Chain.bReached ? NumReached : NumOpen);
        }
    }
    EXPECT_GT(NumReached, 0);
    EXPECT_GT(NumOpen, 0);
}

// These chains end 1.8 to 2.1 units off their target: close, but not within reach.
TEST(Arcwright_TileChainSolver, AChainEndingTwoUnitsOffDoesNotReach)
{
    const FPose Targets[] = {
        {FVec(3.75 * W, 1.0 * W), -1.0f}, {FVec(4.25 * W, -5.0 * W), 1.5f}, {FVec(4.25 * W, -0.5 * W), 0.7f}};
    for (const FPose& To : Targets)
    {
        const FChain Chain = SolveChain(Anchor, To);
        ExpectSoundChain(Chain, Anchor, To, W, Describe(To));
        EXPECT_FALSE(Chain.bReached) << Describe(To).ToUtf8();
        EXPECT_GT(EndMiss(Chain, To, W), 1.5) << Describe(To).ToUtf8();
        EXPECT_LT(EndMiss(Chain, To, W), 2.25) << Describe(To).ToUtf8();
    }
}

// Here the sixteenth update moves a chain that had measured within reach more than ten units off the target; the
// flag must describe the chain that is handed back, not the one before it.
TEST(Arcwright_TileChainSolver, ReachFlagDescribesTheReturnedChainAfterTheLastUpdate)
{
    const FPose To{FVec(3826.0, -3740.0), 1.425f};
    const FChain Chain = SolveChain(Anchor, To, W, 0.67f);
    ExpectSoundChain(Chain, Anchor, To, W, Describe(To));
}

// World coordinates run to hundreds of thousands of units; where a bridge stands must not change its shape.
TEST(Arcwright_TileChainSolver, ChainDoesNotDependOnWhereItStands)
{
    const FPose Locals[] = {
        {FVec(6.0 * W, 2.0 * W), 0.4f}, {FVec(3000.0, 3000.0), 1.5f}, {FVec(7000.0, -1500.0), -0.3f}};
    const FVec Offsets[] = {FVec(1.0e4, 2.5e3), FVec(3.0e5, -2.1e5), FVec(-1.0e6, 7.0e5)};
    for (const FPose& Local : Locals)
    {
        const FChain Reference = SolveChain(Anchor, Local);
        for (const FVec& Offset : Offsets)
        {
            const FPose From{Offset, 0.0f};
            const FPose To{Offset + Local.Centre, Local.Heading};
            const FChain Moved = SolveChain(From, To);
            const FString What = Describe(To);
            EXPECT_EQ(Moved.bReached, Reference.bReached) << What.ToUtf8();
            ASSERT_EQ(Moved.Centres.Num(), Reference.Centres.Num()) << What.ToUtf8();
            for (int32 Tile = 0; Tile < Moved.Centres.Num(); ++Tile)
            {
                EXPECT_LT((Moved.Centres[Tile] - Offset - Reference.Centres[Tile]).Size(), 0.01) << What.ToUtf8();
                EXPECT_EQ(Moved.Headings[Tile], Reference.Headings[Tile]) << What.ToUtf8();
            }
        }
    }
}

// Turning the whole problem turns the chain with it, up to single-precision trigonometry.
TEST(Arcwright_TileChainSolver, ChainTurnsWithTheAnchor)
{
    const FPose Local{FVec(6.0 * W, 2.0 * W), 0.4f};
    const FChain Reference = SolveChain(Anchor, Local);
    const double Turn = 2.2;
    const auto Place = [Turn](const FVec& Point) { return Dir(Turn) * Point.X + Left(Turn) * Point.Y; };
    const FPose From{FVec(0.0, 0.0), float(Turn)};
    const FPose To{Place(Local.Centre), float(Turn + Local.Heading)};
    const FChain Turned = SolveChain(From, To);
    ExpectSoundChain(Turned, From, To, W, Describe(To));
    EXPECT_EQ(Turned.bReached, Reference.bReached);
    ASSERT_EQ(Turned.Centres.Num(), Reference.Centres.Num());
    for (int32 Tile = 0; Tile < Turned.Centres.Num(); ++Tile)
    {
        EXPECT_LT((Turned.Centres[Tile] - Place(Reference.Centres[Tile])).Size(), 0.1) << "tile " << Tile;
        EXPECT_NEAR(Turned.Headings[Tile], Turn + Reference.Headings[Tile], 1e-4) << "tile " << Tile;
    }
}

struct FDegenerateCase
{
    const TCHAR* What;
    FPose From;
    FPose To;
    float TileLength;
    float Strength;
};

// Such input gives no tiles and false: a tile of no length would "close" any chain in place, a NaN would spread
// through every tile.
TEST(Arcwright_TileChainSolver, UnusableInputsGiveNoTilesAndFalse)
{
    const FPose Ahead{FVec(5.0 * W, 0.0), 0.0f};
    const FDegenerateCase Cases[] = {
        {TEXT("zero tile length"), Anchor, Ahead, 0.0f, 0.55f},
        {TEXT("zero tile length, equal poses"), Anchor, Anchor, 0.0f, 0.55f},
        {TEXT("negative tile length"), Anchor, Ahead, -W, 0.55f},
        {TEXT("NaN tile length"), Anchor, Ahead, NaN, 0.55f},
        {TEXT("infinite tile length"), Anchor, Ahead, Inf, 0.55f},
        {TEXT("NaN target X"), Anchor, {FVec(NaN, 0.0), 0.0f}, W, 0.55f},
        {TEXT("infinite anchor Y"), {FVec(0.0, Inf), 0.0f}, Ahead, W, 0.55f},
        {TEXT("NaN anchor heading"), {FVec(0.0, 0.0), NaN}, Ahead, W, 0.55f},
        {TEXT("infinite target heading"), Anchor, {FVec(5.0 * W, 0.0), -Inf}, W, 0.55f},
        {TEXT("NaN strength"), Anchor, Ahead, W, NaN},
    };
    for (const FDegenerateCase& Case : Cases)
    {
        TArray<FVec> Centres = {FVec(1.0, 2.0)};
        TArray<float> Headings = {3.0f};
        EXPECT_FALSE(FSolver::Solve(Case.From.Centre, Case.From.Heading, Case.To.Centre, Case.To.Heading,
                                    Case.TileLength, Case.Strength, Centres, Headings))
            << FString(Case.What).ToUtf8();
        EXPECT_TRUE(Centres.IsEmpty()) << FString(Case.What).ToUtf8();
        EXPECT_TRUE(Headings.IsEmpty()) << FString(Case.What).ToUtf8();
    }
}

// The curve has no length: one turn tile and one slack tile, which cannot reach back behind the anchor.
TEST(Arcwright_TileChainSolver, EqualPosesGiveTwoTilesThatDoNotClose)
{
    const FPose Poses[] = {Anchor, {FVec(250000.5, -12345.25), 0.7f}};
    for (const FPose& Pose : Poses)
    {
        const FChain Chain = SolveChain(Pose, Pose);
        EXPECT_FALSE(Chain.bReached) << Describe(Pose).ToUtf8();
        EXPECT_EQ(Chain.Centres.Num(), 2) << Describe(Pose).ToUtf8();
        ExpectSoundChain(Chain, Pose, Pose, W, Describe(Pose));
    }
}

// Huge coordinates overflow the single-precision curve length; the solver must still end and say false.
TEST(Arcwright_TileChainSolver, OverflowingDistancesEndWithFalse)
{
    TArray<FVec> Centres;
    TArray<float> Headings;
    EXPECT_FALSE(FSolver::Solve(FVec(-1e300, 0.0), 0.0f, FVec(1e300, 1e300), 1e30f, W, 0.55f, Centres, Headings));
    EXPECT_TRUE(Centres.IsEmpty());
}

struct FAngleCase
{
    float Angle;
    float Expected;
};

TEST(Arcwright_TileChainSolver, NormAngleWrapsIntoPlusMinusPi)
{
    const FAngleCase Cases[] = {
        {0.0f, 0.0f},     {Pi, Pi},   {-Pi, -Pi},  {7.0f, 7.0f - 2.0f * Pi}, {-7.0f, -7.0f + 2.0f * Pi},
        {3.0f * Pi, Pi}, {NaN, 0.0f}, {Inf, 0.0f}, {-Inf, 0.0f},
    };
    for (const FAngleCase& Case : Cases)
    {
        EXPECT_NEAR(FAccess::NormAngle(Case.Angle), Case.Expected, 1e-5f) << Case.Angle;
    }
    // Against the reduction by the exact turn, from one turn to a billion radians.
    const long double ExactTurn = 6.283185307179586476925286766559L;
    for (double Magnitude = 1.0; Magnitude <= 1e9; Magnitude *= 10.0)
    {
        for (const double Mantissa : {1.0, 2.5, 7.3, -1.0, -4.1, -9.9})
        {
            const float Far = float(Mantissa * Magnitude);
            const float Wrapped = FAccess::NormAngle(Far);
            EXPECT_LE(std::abs(Wrapped), Pi) << Far;
            EXPECT_NEAR(double(Wrapped), double(std::remainder((long double)Far, ExactTurn)), 1e-6) << Far;
        }
    }
    // Stepping by 2 pi would never change these floats; they must still come back, and wrapped.
    for (const float Huge : {1.0e30f, -3.4e38f})
    {
        EXPECT_LE(std::abs(FAccess::NormAngle(Huge)), Pi) << Huge;
    }
}

TEST(Arcwright_TileChainSolver, ArcIdxAtFindsTheFirstSampleAtOrPastAnArcLength)
{
    TArray<FChainSample> Samples;
    for (const float Arc : {0.0f, 1.0f, 2.0f, 3.0f})
    {
        Samples.Add({0.0, 0.0, Arc, 0.0f});
    }
    const TPair<float, int32> Cases[] = {{-5.0f, 0}, {0.0f, 0}, {0.5f, 1}, {1.0f, 1},
                                         {2.5f, 3},  {3.0f, 3}, {99.0f, 3}, {NaN, 0}};
    for (const TPair<float, int32>& Case : Cases)
    {
        EXPECT_EQ(FAccess::ArcIdxAt(Samples, Case.Key), Case.Value) << Case.Key;
    }
    EXPECT_EQ(FAccess::ArcIdxAt(TArray<FChainSample>(), 1.0f), 0);
}

TEST(Arcwright_TileChainSolver, SampledCurveRunsFromCentreToCentre)
{
    const FVec P1(3000.0, 4000.0);
    const TArray<FChainSample> Line = FAccess::SampleBezier(FVec(0.0, 0.0), std::atan2(4.0f, 3.0f), P1,
                                                            std::atan2(4.0f, 3.0f), 0.55f);
    ASSERT_EQ(Line.Num(), 381);
    EXPECT_EQ(Line[0].X, 0.0);
    EXPECT_EQ(Line[0].ArcLength, 0.0f);
    EXPECT_NEAR(Line.Last().X, P1.X, 1e-6);
    EXPECT_NEAR(Line.Last().Y, P1.Y, 1e-6);
    EXPECT_NEAR(Line.Last().ArcLength, 5000.0f, 0.01f);
    for (int32 Index = 1; Index < Line.Num(); ++Index)
    {
        EXPECT_GT(Line[Index].ArcLength, Line[Index - 1].ArcLength) << Index;
        EXPECT_NEAR(Line[Index].Heading, std::atan2(4.0f, 3.0f), 1e-5f) << Index;
    }

    const TArray<FChainSample> Point = FAccess::SampleBezier(FVec(7.0, 8.0), 1.0f, FVec(7.0, 8.0), 2.0f, 0.55f);
    ASSERT_EQ(Point.Num(), 381);
    for (const FChainSample& Sample : Point)
    {
        EXPECT_EQ(FVec(Sample.X, Sample.Y), FVec(7.0, 8.0));
        EXPECT_EQ(Sample.ArcLength, 0.0f);
        EXPECT_EQ(Sample.Heading, 0.0f);
    }
}

// A Bezier with handles of 0.5523 R is within a fraction of a percent of a quarter circle of radius R.
TEST(Arcwright_TileChainSolver, CurvatureOfAQuarterCircleIsOneOverItsRadius)
{
    const double Radius = 4000.0;
    const float Strength = float(3.0 * 0.5523 / std::sqrt(2.0));
    const TArray<FChainSample> Arc =
        FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, FVec(Radius, Radius), Pi / 2.0f, Strength);
    for (const int32 Index : {20, 190, 360})
    {
        EXPECT_NEAR(FAccess::CurvatureAt(Arc, Index) * Radius, 1.0, 0.02) << Index;
    }
    const TArray<FChainSample> Line = FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, FVec(Radius, 0.0), 0.0f, 0.55f);
    EXPECT_EQ(FAccess::CurvatureAt(Line, 190), 0.0f);
    const TArray<FChainSample> Point = FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, FVec(0.0, 0.0), 0.0f, 0.55f);
    EXPECT_EQ(FAccess::CurvatureAt(Point, 0), 0.0f);
}

TEST(Arcwright_TileChainSolver, NearestInWindowLooksOnlyInsideTheWindow)
{
    const TArray<FChainSample> Line = FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, FVec(3800.0, 0.0), 0.0f, 0.55f);
    int32 Index = -1;
    float Arc = -1.0f;
    FAccess::NearestInWindow(Line, 0.0f, 3800.0f, FVec(1000.0, 50.0), Index, Arc);
    EXPECT_NEAR(Line[Index].X, 1000.0, 10.0);
    EXPECT_EQ(Arc, Line[Index].ArcLength);
    // The nearest point lies before the window: the window's first sample is the best it has.
    FAccess::NearestInWindow(Line, 2000.0f, 3000.0f, FVec(1000.0, 50.0), Index, Arc);
    EXPECT_EQ(Index, FAccess::ArcIdxAt(Line, 2000.0f));
    // Beyond the end of the curve only the last sample is looked at.
    FAccess::NearestInWindow(Line, 5000.0f, 6000.0f, FVec(0.0, 0.0), Index, Arc);
    EXPECT_EQ(Index, 380);
    EXPECT_EQ(Arc, Line.Last().ArcLength);
}

struct FSeedCase
{
    const TCHAR* What;
    float Length;     // of a straight curve, in tile lengths
    int32 Variant;
    int32 NumTiles;
    int32 NumSlack;
    float SlackAdvance; // in tile lengths
};

TEST(Arcwright_TileChainSolver, SeedCountsTilesFromTheCurvesLength)
{
    const FSeedCase Cases[] = {
        {TEXT("five tile lengths"), 5.0f, 0, 5, 2, 0.5f},
        {TEXT("five tile lengths, one more turn tile"), 5.0f, 1, 6, 2, 0.2f},
        {TEXT("three tile lengths: one slack tile"), 3.0f, 0, 2, 1, 1.0f},
        {TEXT("no length: one turn tile and one slack tile"), 0.0f, 0, 2, 1, 0.2f},
        {TEXT("a hundred tile lengths: turn tiles clamped to 54"), 100.0f, 1, 56, 2, 1.0f},
    };
    for (const FSeedCase& Case : Cases)
    {
        const FString What(Case.What);
        const TArray<FChainSample> Samples =
            FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, FVec(Case.Length * W, 0.0), 0.0f, 0.55f);
        const FChainSeed Seed = FAccess::GenerateSeed(Samples, Samples.Last().ArcLength, 0.0f, W, Case.Variant);
        ASSERT_EQ(Seed.SlackFlags.Num(), Case.NumTiles) << What.ToUtf8();
        ASSERT_EQ(Seed.Turns.Num(), Case.NumTiles) << What.ToUtf8();
        ASSERT_EQ(Seed.Advances.Num(), Case.NumTiles) << What.ToUtf8();
        ASSERT_EQ(Seed.ArcPositions.Num(), Case.NumTiles) << What.ToUtf8();
        int32 NumSlack = 0;
        for (int32 Tile = 0; Tile < Case.NumTiles; ++Tile)
        {
            const bool bSlack = Seed.SlackFlags[Tile] == 1;
            NumSlack += bSlack ? 1 : 0;
            EXPECT_EQ(Seed.Turns[Tile], 0.0f) << What.ToUtf8();
            EXPECT_NEAR(Seed.Advances[Tile], bSlack ? Case.SlackAdvance * W : W, 0.01f) << What.ToUtf8();
        }
        EXPECT_EQ(NumSlack, Case.NumSlack) << What.ToUtf8();
    }
}

// Slack tiles go where the curve is flattest, never first or last, and the ranked ones three tiles apart; a chain
// of two tiles has no candidate, so its first tile is slack.
TEST(Arcwright_TileChainSolver, SeedPutsSlackOnTheFlattestInnerTiles)
{
    const FPose Targets[] = {
        {FVec(10.0 * W, 6.0 * W), Pi / 2.0f}, {FVec(14.0 * W, -3.0 * W), 0.0f}, {FVec(6.0 * W, 0.0), 0.0f}};
    for (const FPose& To : Targets)
    {
        const TArray<FChainSample> Samples = FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, To.Centre, To.Heading, 1.0f);
        const FChainSeed Seed = FAccess::GenerateSeed(Samples, Samples.Last().ArcLength, 0.0f, W, 0);
        const int32 NumTiles = Seed.SlackFlags.Num();
        ASSERT_GE(NumTiles, 5) << Describe(To).ToUtf8();
        TArray<int32> SlackTiles;
        float Flattest = std::numeric_limits<float>::max();
        int32 FlattestTile = -1;
        for (int32 Tile = 0; Tile < NumTiles; ++Tile)
        {
            if (Seed.SlackFlags[Tile] == 1)
            {
                SlackTiles.Add(Tile);
            }
            else
            {
                EXPECT_EQ(Seed.Advances[Tile], W);
                EXPECT_LE(std::abs(Seed.Turns[Tile]), FSolver::MaxAngle);
            }
            const float Curvature =
                FAccess::CurvatureAt(Samples, FAccess::ArcIdxAt(Samples, Seed.ArcPositions[Tile]));
            if (Tile > 0 && Tile < NumTiles - 1 && Curvature < Flattest)
            {
                Flattest = Curvature;
                FlattestTile = Tile;
            }
        }
        ASSERT_EQ(SlackTiles.Num(), 2) << Describe(To).ToUtf8();
        EXPECT_TRUE(SlackTiles.Contains(FlattestTile)) << Describe(To).ToUtf8();
        EXPECT_GE(std::abs(SlackTiles[1] - SlackTiles[0]), 3) << Describe(To).ToUtf8();
        EXPECT_GT(SlackTiles[0], 0);
        EXPECT_LT(SlackTiles[1], NumTiles - 1);
    }

    const TArray<FChainSample> Point = FAccess::SampleBezier(FVec(0.0, 0.0), 0.0f, FVec(0.0, 0.0), 0.0f, 0.55f);
    const FChainSeed TwoTiles = FAccess::GenerateSeed(Point, 0.0f, 0.0f, W, 0);
    EXPECT_EQ(TwoTiles.SlackFlags, (TArray<int32>{1, 0}));
}

struct FStepCase
{
    float Turn;
    float Advance; // in tile lengths
};

TEST(Arcwright_TileChainSolver, TileTurnsAboutTheOuterCornerOfThePreviousEdge)
{
    const FStepCase Cases[] = {{0.0f, 1.0f},   {0.5f, 1.0f},  {-0.5f, 1.0f}, {1.05f, 1.0f},
                               {-1.05f, 1.0f}, {0.0f, 0.4f},  {0.3f, 0.15f}, {-0.3f, 0.15f}};
    const FVec Joint(100.0, -50.0);
    const float PreviousHeading = 0.7f;
    for (const FStepCase& Case : Cases)
    {
        const FString What = FString::Printf(TEXT("turn %.2f, advance %.2f W"), Case.Turn, Case.Advance);
        const FTileStepResult Step = FAccess::TileStep(Joint, PreviousHeading, Case.Turn, Case.Advance * W, W);
        EXPECT_FLOAT_EQ(Step.Heading, PreviousHeading + Case.Turn) << What.ToUtf8();
        // A square tile: the end edge lies a tile length ahead of the start edge.
        EXPECT_NEAR((Step.End - Step.Start).Size(), W, LengthTolerance) << What.ToUtf8();
        EXPECT_NEAR((Step.End - Step.Start) | Left(Step.Heading), 0.0, LengthTolerance) << What.ToUtf8();
        // The pivot is the previous edge's corner on the outside of the turn.
        const double Outside = Case.Turn >= 0.0f ? -1.0 : 1.0;
        EXPECT_LT((Step.Pivot - (Joint + Left(PreviousHeading) * (Outside * HalfW))).Size(), LengthTolerance)
            << What.ToUtf8();
        const double PushedBack = ExpectJoinedAtOuterCorner(Joint, PreviousHeading, Step.Start, Step.Heading, W, What);
        EXPECT_NEAR(PushedBack, (1.0f - Case.Advance) * W, LengthTolerance) << What.ToUtf8();
    }
}

TEST(Arcwright_TileChainSolver, PredictedEndIsTheLastEdgeTurnedOntoTheTarget)
{
    const FVec EdgeCentre(10.0, 20.0);
    for (const float TargetHeading : {0.3f, 0.3f + 2.0f * Pi, -1.2f, 2.9f, -2.9f})
    {
        const float ChainHeading = 0.3f;
        const FEndPred End = FAccess::PredictEnd(EdgeCentre, ChainHeading, TargetHeading, W);
        const double Turn = std::remainder(double(TargetHeading) - double(ChainHeading), 2.0 * UE_DOUBLE_PI);
        EXPECT_NEAR(End.Delta, Turn, 1e-5) << TargetHeading;
        EXPECT_EQ(End.Side, Turn >= -1e-6 ? 1.0f : -1.0f) << TargetHeading;
        // The landed edge passes through the pivot corner, half a tile from its centre, across the target heading.
        EXPECT_NEAR((End.Position - End.Pivot).Size(), HalfW, LengthTolerance) << TargetHeading;
        EXPECT_NEAR((End.Position - End.Pivot) | Dir(TargetHeading), 0.0, LengthTolerance) << TargetHeading;
        EXPECT_NEAR((End.Pivot - EdgeCentre).Size(), HalfW, LengthTolerance) << TargetHeading;
        EXPECT_NEAR((End.Pivot - EdgeCentre) | Dir(ChainHeading), 0.0, LengthTolerance) << TargetHeading;
    }
    EXPECT_LT((FAccess::PredictEnd(EdgeCentre, 0.3f, 0.3f, W).Position - EdgeCentre).Size(), LengthTolerance);
}

TEST(Arcwright_TileChainSolver, ChainPoseWithoutTilesIsItsStart)
{
    const FFKResult Empty = FAccess::ForwardKinAll(FVec(3.0, 4.0), 0.5f, FChainSeed(), W, true);
    EXPECT_EQ(Empty.EndPosition, FVec(3.0, 4.0));
    EXPECT_EQ(Empty.EndHeading, 0.5f);
    EXPECT_TRUE(Empty.TileEnds.IsEmpty());

    FChainSeed Seed;
    Seed.SlackFlags = {0, 1};
    Seed.Turns = {0.2f, 0.0f};
    Seed.Advances = {W, 0.5f * W};
    Seed.ArcPositions = {0.0f, 0.0f};
    EXPECT_TRUE(FAccess::ForwardKinAll(FVec(0.0, 0.0), 0.0f, Seed, W, false).TileStarts.IsEmpty());
    EXPECT_EQ(FAccess::ForwardKinAll(FVec(0.0, 0.0), 0.0f, Seed, W, true).TileStarts.Num(), 2);
}

TEST(Arcwright_TileChainSolver, SolveSPDSolvesAndSurvivesASingularMatrix)
{
    // A = [[4, 2, 0], [2, 5, 1], [0, 1, 3]] and x = (1, -2, 3).
    TArray<double> A = {4.0, 2.0, 0.0, 2.0, 5.0, 1.0, 0.0, 1.0, 3.0};
    const TArray<double> B = {0.0, -5.0, 7.0};
    const TArray<double> X = FAccess::SolveSPD(A, B, 3);
    ASSERT_EQ(X.Num(), 3);
    EXPECT_NEAR(X[0], 1.0, 1e-12);
    EXPECT_NEAR(X[1], -2.0, 1e-12);
    EXPECT_NEAR(X[2], 3.0, 1e-12);

    TArray<double> Singular = {0.0, 0.0, 0.0, 0.0};
    for (const double Value : FAccess::SolveSPD(Singular, TArray<double>{1.0, 1.0}, 2))
    {
        EXPECT_TRUE(std::isfinite(Value));
    }
}

struct FIterationCase
{
    const TCHAR* What;
    FPose To;
};

// Whatever the target asks, no joint leaves its limit and no slack tile leaves [0.15 W, W]; the error returned is
// the one of the chain left in the seed.
TEST(Arcwright_TileChainSolver, IterationKeepsItsLimitsAndMeasuresTheChainItLeaves)
{
    const FIterationCase Cases[] = {
        {TEXT("hairpin"), {FVec(0.0, 3.0 * W), Pi}},
        {TEXT("far and sideways"), {FVec(4.0 * W, -9.0 * W), 0.0f}},
        {TEXT("too close"), {FVec(1.2 * W, 0.0), 0.0f}},
        {TEXT("sharp final turn"), {FVec(6.0 * W, 1.0 * W), -2.5f}},
    };
    for (const FIterationCase& Case : Cases)
    {
        const FString What(Case.What);
        const TArray<FChainSample> Samples =
            FAccess::SampleBezier(Anchor.Centre, Anchor.Heading, Case.To.Centre, Case.To.Heading, 0.55f);
        FChainSeed Seed = FAccess::GenerateSeed(Samples, Samples.Last().ArcLength, 0.0f, W, 0);
        const FVec Start = Anchor.Centre + Dir(Anchor.Heading) * HalfW;
        const FVec End = Case.To.Centre - Dir(Case.To.Heading) * HalfW;
        const float Error = FAccess::RunGaussNewton(Samples, Start, 0.0f, End, Case.To.Heading, W, Seed);
        for (int32 Tile = 0; Tile < Seed.SlackFlags.Num(); ++Tile)
        {
            EXPECT_LE(std::abs(Seed.Turns[Tile]), FSolver::MaxAngle) << What.ToUtf8();
            if (Seed.SlackFlags[Tile] == 1)
            {
                EXPECT_EQ(Seed.Turns[Tile], 0.0f) << What.ToUtf8();
                EXPECT_GE(Seed.Advances[Tile], 0.15f * W - 1e-3f) << What.ToUtf8();
                EXPECT_LE(Seed.Advances[Tile], W) << What.ToUtf8();
            }
            else
            {
                EXPECT_EQ(Seed.Advances[Tile], W) << What.ToUtf8();
            }
        }
        const FFKResult Chain = FAccess::ForwardKinAll(Start, 0.0f, Seed, W, false);
        const FEndPred Landed = FAccess::PredictEnd(Chain.EndPosition, Chain.EndHeading, Case.To.Heading, W);
        EXPECT_NEAR(Error, (End - Landed.Position).Size(), 1e-3) << What.ToUtf8();
    }
}

// A NaN in the curve would make every step NaN, and clamping would silently put every joint at its limit.
TEST(Arcwright_TileChainSolver, IterationStopsRatherThanTakeANaNStep)
{
    TArray<FChainSample> Samples = FAccess::SampleBezier(Anchor.Centre, 0.0f, FVec(6.0 * W, 0.0), 0.0f, 0.55f);
    FChainSeed Seed = FAccess::GenerateSeed(Samples, Samples.Last().ArcLength, 0.0f, W, 0);
    const FChainSeed Original = Seed;
    for (FChainSample& Sample : Samples)
    {
        Sample.Y = std::numeric_limits<double>::quiet_NaN();
    }
    const float Error =
        FAccess::RunGaussNewton(Samples, FVec(HalfW, 0.0), 0.0f, FVec(5.5 * W, 0.0), 0.0f, W, Seed);
    EXPECT_TRUE(std::isfinite(Error));
    EXPECT_EQ(Seed.Turns, Original.Turns);
    EXPECT_EQ(Seed.Advances, Original.Advances);
}
