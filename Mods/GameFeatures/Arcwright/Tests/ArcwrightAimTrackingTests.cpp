#include "ArcwrightTestSession.h"
#include "Arcwright_Helpers.h"
#include "Engine/World.h"

namespace
{
    // A straight row of 20 pieces 100 apart along the hologram's X: piece i stands at (100 (i + 1), 0, 0).
    TArray<FTransform> StraightRow(int32 NumPieces = 20)
    {
        TArray<FTransform> Row;
        for (int32 Index = 0; Index < NumPieces; ++Index)
        {
            Row.Add(FTransform(FVector(100.0 * (Index + 1), 0, 0)));
        }
        return Row;
    }

    constexpr float Step = 100.0f;
    const FVector Down(0, 0, -1);

    struct FRayCase
    {
        const char* Label;
        // The aim looks straight down onto this point from Height above it.
        FVector Aimed;
        double Height;
        int32 CurrentIndex;
        ECurveRayTrackStatus Status;
        int32 Index;
    };
}

TEST(Arcwright_AimTracking, TheAimRayPicksTheNearestPieceNearTheCurrentOne)
{
    const TArray<FTransform> Row = StraightRow();
    const FRayCase Cases[] = {
        // No current index: the whole row, nearest piece 4 at 500.
        {"full scan", FVector(520, 0, 0), 1000, -2, ECurveRayTrackStatus::Found, 4},
        {"full scan, current past the row", FVector(1480, 0, 0), 1000, 20, ECurveRayTrackStatus::Found, 14},
        // Close to the hologram itself: no extra piece.
        {"full scan at the hologram", FVector(-100, 0, 0), 1000, -2, ECurveRayTrackStatus::None, -1},
        // Behind the hologram no piece faces the aim, and the hologram is farther than the tolerance.
        {"full scan far behind", FVector(-300, 0, 0), 1000, -2, ECurveRayTrackStatus::Unchanged, -1},
        // From piece 5 the search looks at pieces 2 to 8 only, so piece 9 under the aim is not seen.
        {"window", FVector(1000, 0, 0), 1000, 5, ECurveRayTrackStatus::Found, 8},
        {"window far from the aim", FVector(1550, 0, 0), 1000, 5, ECurveRayTrackStatus::Unchanged, -1},
        // From piece 1 the hologram itself is in the window.
        {"window with the hologram", FVector(10, 0, 0), 1000, 1, ECurveRayTrackStatus::None, -1},
        // 49.5 from piece 4 against 50.5 from piece 3: not closer by 2.
        {"hysteresis keeps", FVector(450.5, 0, 0), 1000, 3, ECurveRayTrackStatus::Found, 3},
        {"hysteresis gives way", FVector(455, 0, 0), 1000, 3, ECurveRayTrackStatus::Found, 4},
        // 49 from piece 4 against 51 from piece 3: closer by exactly 2 is enough.
        {"hysteresis boundary", FVector(451, 0, 0), 1000, 3, ECurveRayTrackStatus::Found, 4},
        // 300 to the side and 10000 above: 4.9 closer is less than 2 % of 307, 8.2 closer is more.
        {"hysteresis by 2 %, keeps", FVector(465, 300, 0), 10000, 3, ECurveRayTrackStatus::Found, 3},
        {"hysteresis by 2 %, gives way", FVector(475, 300, 0), 10000, 3, ECurveRayTrackStatus::Found, 4},
        // 200 to the side is more than 1.5 steps and more than 5.24 % of 1000.
        {"beyond the tolerance", FVector(600, 200, 0), 1000, 5, ECurveRayTrackStatus::Unchanged, -1},
        {"within the tolerance", FVector(600, 140, 0), 1000, 5, ECurveRayTrackStatus::Found, 5},
    };
    for (const FRayCase& Case : Cases)
    {
        int32 Index = 99;
        const FVector Origin = Case.Aimed + FVector(0, 0, Case.Height);
        EXPECT_EQ(Arcwright_Helpers::GetClosestIndexToRay(FTransform::Identity, Origin, Down, Row, Step,
                                                          Case.CurrentIndex, Index),
                  Case.Status)
            << Case.Label;
        EXPECT_EQ(Index, Case.Index) << Case.Label;
    }
}

TEST(Arcwright_AimTracking, TheRayIsReadInTheHologramsFrame)
{
    // The hologram stands at (1000, 0, 0) turned a quarter left, so its row runs along world +Y.
    const FTransform Hologram(FRotator(0, 90, 0), FVector(1000, 0, 0));
    int32 Index = -1;
    EXPECT_EQ(Arcwright_Helpers::GetClosestIndexToRay(Hologram, FVector(1000, 310, 500), FVector(0, 0, -7),
                                                      StraightRow(), Step, -2, Index),
              ECurveRayTrackStatus::Found);
    EXPECT_EQ(Index, 2);
}

TEST(Arcwright_AimTracking, NoRowOrNoDirectionDecidesNothing)
{
    int32 Index = 7;
    EXPECT_EQ(
        Arcwright_Helpers::GetClosestIndexToRay(FTransform::Identity, FVector(500, 0, 100), Down, {}, Step, -2, Index),
        ECurveRayTrackStatus::Unchanged);
    EXPECT_EQ(Index, -1);
    EXPECT_EQ(Arcwright_Helpers::GetClosestIndexToRay(FTransform::Identity, FVector(500, 0, 100), FVector(0, 0, 1e-5),
                                                      StraightRow(), Step, -2, Index),
              ECurveRayTrackStatus::Unchanged);
}

class Arcwright_AimTrackingOnPlane : public FArcwrightTest
{
};

TEST_F(Arcwright_AimTrackingOnPlane, ThePointOnThePlanePicksTheNearestPieceAheadOfTheHologram)
{
    struct FCase
    {
        const char* Label;
        FVector Point;
        TArray<FTransform> Row;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"beside piece 3", FVector(420, 30, 0), StraightRow(), 3},
        {"at the hologram", FVector(20, 0, 0), StraightRow(), -1},
        {"behind the hologram", FVector(-200, 0, 0), StraightRow(), -1},
        {"past the row", FVector(5000, 0, 0), StraightRow(), 19},
        // Piece 1 overlaps piece 0 by more than a step: the earlier one stands.
        {"an overlapping piece",
         FVector(150, 0, 0),
         {FTransform(FVector(100, 0, 0)), FTransform(FVector(150, 0, 0)), FTransform(FVector(200, 0, 0))},
         0},
    };
    for (const FCase& Case : Cases)
    {
        FTransform Hologram = FTransform::Identity;
        EXPECT_EQ(Arcwright_Helpers::GetClosestIndexToIntersection(Hologram, Step, Case.Point, Case.Row, nullptr),
                  Case.Expected)
            << Case.Label;
    }
}

TEST_F(Arcwright_AimTrackingOnPlane, WithAWorldALineShowsFromThePointToThePiece)
{
    StartGame();
    FTransform Hologram(FRotator(0, 90, 0), FVector(1000, 0, 0));
    EXPECT_EQ(
        Arcwright_Helpers::GetClosestIndexToIntersection(Hologram, Step, FVector(1000, 310, 0), StraightRow(), World()),
        2);
    ASSERT_EQ(World()->GetDebugDrawRecords().Num(), 1);
    const FDebugDrawRecord& Line = World()->GetDebugDrawRecords()[0];
    EXPECT_EQ(Line.Kind, EDebugDrawKind::Line);
    EXPECT_TRUE(Line.Points[0].Equals(FVector(1000, 310, 0), 1e-9));
    EXPECT_TRUE(Line.Points[1].Equals(FVector(1000, 300, 0), 1e-9));
    EXPECT_EQ(Line.Color, FLinearColor::FromSRGBColor(FColor::Blue));
    EXPECT_FLOAT_EQ(Line.Thickness, 20.0f);
    EXPECT_FLOAT_EQ(Line.LifeTime, 0.0083f);
}
