#include "ArcwrightHoloParamsTest.h"
#include "Arcwright_Helpers.h"

#include <gtest/gtest.h>

namespace
{
    // Pieces 800 across, 600 along, 100 high; pillars 100 across and 400 high; walls 800 wide and 400 high.
    const FArcwrightHoloParams Foundation = MakeHoloParams(EArcwrightHologramType::Foundation, 800, 600, 100);
    const FArcwrightHoloParams SquareFoundation = MakeHoloParams(EArcwrightHologramType::Foundation, 800, 800, 100);
    const FArcwrightHoloParams Pillar = MakeHoloParams(EArcwrightHologramType::Pillar, 100, 120, 400);
    const FArcwrightHoloParams Wall = MakeHoloParams(EArcwrightHologramType::Wall, 800, 50, 400);

    using EDir = EHologramZoopDirections;
    using EBend = ECurveBendAxis;

    struct FCurveCase
    {
        const char* Label;
        FArcwrightHoloParams Params;
        EDir Direction;
        float Angle;
        EBend Axis;
        FVector Translation;
        FRotator Rotation;
    };

    void Check(const FCurveCase& Case, const FTransform& Previous = FTransform::Identity)
    {
        FArcwrightHoloParams Params = Case.Params;
        const FTransform Next =
            Arcwright_Helpers::GetNextCurvedTransform(Previous, Params, Case.Direction, Case.Angle, Case.Axis);
        EXPECT_TRUE(Next.GetTranslation().Equals(Case.Translation, 1e-2))
            << Case.Label << ": " << Next.GetTranslation().ToString().ToUtf8();
        EXPECT_TRUE(Next.GetRotation().Equals(Case.Rotation.Quaternion(), 1e-6))
            << Case.Label << ": " << Next.Rotator().ToString().ToUtf8();
        EXPECT_EQ(Next.GetScale3D(), Previous.GetScale3D()) << Case.Label;
    }
}

// Without a turn the pieces of a row are exactly their length apart: Depth along X, Width along Y, Height up,
// whatever the bend axis.
TEST(Arcwright_Curve, AStraightRowStepsOnePieceLengthForEveryBendAxis)
{
    const FCurveCase Cases[] = {
        {"forward", Foundation, EDir::Forward, 0, EBend::Flat, FVector(600, 0, 0), FRotator::ZeroRotator},
        {"backward", Foundation, EDir::Backward, 0, EBend::Vertical, FVector(-600, 0, 0), FRotator::ZeroRotator},
        {"right", Foundation, EDir::Right, 0, EBend::Flat, FVector(0, 800, 0), FRotator::ZeroRotator},
        {"left", Foundation, EDir::Left, 0, EBend::Vertical, FVector(0, -800, 0), FRotator::ZeroRotator},
        {"forward twist", Foundation, EDir::Forward, 0, EBend::Twist, FVector(600, 0, 0), FRotator::ZeroRotator},
        {"right twist", Foundation, EDir::Right, 0, EBend::Twist, FVector(0, 800, 0), FRotator::ZeroRotator},
        {"up", Pillar, EDir::Up, 0, EBend::Flat, FVector(0, 0, 400), FRotator::ZeroRotator},
        {"down", Pillar, EDir::Down, 0, EBend::Vertical, FVector(0, 0, -400), FRotator::ZeroRotator},
        {"up twist", Pillar, EDir::Up, 0, EBend::Twist, FVector(0, 0, 400), FRotator::ZeroRotator},
        {"wall right", Wall, EDir::Right, 0, EBend::Vertical, FVector(0, 800, 0), FRotator::ZeroRotator},
        {"wall forward", Wall, EDir::Forward, 0, EBend::Vertical, FVector(50, 0, 0), FRotator::ZeroRotator},
    };
    for (const FCurveCase& Case : Cases)
    {
        Check(Case);
    }
}

// Turned pieces share the outer corner of their joint: the step is cos(|angle| / 2 + diagonal angle) times the
// diagonal, taken along the direction turned by half the angle.
TEST(Arcwright_Curve, ATurningRowStepsToTheSharedOuterCorner)
{
    const FCurveCase Cases[] = {
        // 1000 * cos(15 + 53.13 degrees) = 372.5 along yaw 15.
        {"forward +30", Foundation, EDir::Forward, 30, EBend::Flat, FVector(359.807621, 96.410162, 0),
         FRotator(0, 30, 0)},
        // The step uses the size of the angle, the turn its sign.
        {"forward -30", Foundation, EDir::Forward, -30, EBend::Flat, FVector(359.807621, -96.410162, 0),
         FRotator(0, -30, 0)},
        {"right +30", Foundation, EDir::Right, 30, EBend::Flat, FVector(-159.807621, 596.410162, 0),
         FRotator(0, 30, 0)},
        // A square piece turned a quarter turns on the spot.
        {"square forward 90", SquareFoundation, EDir::Forward, 90, EBend::Flat, FVector::ZeroVector,
         FRotator(0, 90, 0)},
        // Bent up: the step is cos(atan2(100, 600) + 10) * |(100, 600)| along pitch 10.
        {"forward vertical +20", Foundation, EDir::Forward, 20, EBend::Vertical, FVector(564.806779, 0, 99.590674),
         FRotator(20, 0, 0)},
        // Along Y the bend is a roll, which takes +Y down.
        {"right vertical +20", Foundation, EDir::Right, 20, EBend::Vertical, FVector(0, 758.776041, -133.792688),
         FRotator(0, 0, 20)},
        {"forward twist 45", Foundation, EDir::Forward, 45, EBend::Twist, FVector(600, 0, 0), FRotator(0, 0, 45)},
        {"right twist 45", Foundation, EDir::Right, 45, EBend::Twist, FVector(0, 800, 0), FRotator(45, 0, 0)},
        {"up twist 45", Pillar, EDir::Up, 45, EBend::Twist, FVector(0, 0, 400), FRotator(0, 45, 0)},
        // Vertical rows: cos(10 + atan2(100, 400)) * |(400, 100)| = 376.56 along the turned up or down axis.
        {"up vertical +20", Pillar, EDir::Up, 20, EBend::Vertical, FVector(-65.388660, 0, 370.837517),
         FRotator(20, 0, 0)},
        {"down flat +20", Pillar, EDir::Down, 20, EBend::Flat, FVector(0, -65.388660, -370.837517), FRotator(0, 0, 20)},
    };
    for (const FCurveCase& Case : Cases)
    {
        Check(Case);
    }
}

// A wall row bending up pivots on the top edge of the joint, bending down on the bottom edge: with half length
// c = 400 and a = 30 degrees, along = c (1 + cos a) + 400 sin a and up = 400 (1 - cos a) + c sin a.
TEST(Arcwright_Curve, AWallRowBendingUpOrDownPivotsOnAnEdge)
{
    const FCurveCase Cases[] = {
        // A positive roll takes a right row's far end down: +30 to the right pivots on the bottom edge.
        {"right +30, bottom edge", Wall, EDir::Right, 30, EBend::Vertical, FVector(0, 746.410162, -200),
         FRotator(0, 0, 30)},
        {"right -30, top edge", Wall, EDir::Right, -30, EBend::Vertical, FVector(0, 946.410162, 253.589838),
         FRotator(0, 0, -30)},
        {"left +30, top edge", Wall, EDir::Left, 30, EBend::Vertical, FVector(0, -946.410162, 253.589838),
         FRotator(0, 0, 30)},
        {"left -30, bottom edge", Wall, EDir::Left, -30, EBend::Vertical, FVector(0, -746.410162, -200),
         FRotator(0, 0, -30)},
    };
    for (const FCurveCase& Case : Cases)
    {
        Check(Case);
    }
}

// Ramps step down a piece forward (their height when they have no elevation), stairs and elevated walkways up;
// only forward and backward rows step.
TEST(Arcwright_Curve, SlopedPiecesStepAlongTheirOwnUpAxis)
{
    const FArcwrightHoloParams Ramp = MakeHoloParams(EArcwrightHologramType::Ramp, 800, 800, 200);
    const FArcwrightHoloParams ElevatedRamp = MakeHoloParams(EArcwrightHologramType::Ramp, 800, 800, 200, 100);
    const FArcwrightHoloParams Stair = MakeHoloParams(EArcwrightHologramType::Stair, 400, 400, 250, 250);
    const FArcwrightHoloParams Walkway = MakeHoloParams(EArcwrightHologramType::Walkway, 400, 400, 400);
    const FArcwrightHoloParams ElevatedWalkway = MakeHoloParams(EArcwrightHologramType::Walkway, 400, 400, 400, 100);
    const FCurveCase Cases[] = {
        {"ramp forward", Ramp, EDir::Forward, 0, EBend::Flat, FVector(800, 0, -200), FRotator::ZeroRotator},
        {"elevated ramp forward", ElevatedRamp, EDir::Forward, 0, EBend::Flat, FVector(800, 0, -100),
         FRotator::ZeroRotator},
        {"elevated ramp backward", ElevatedRamp, EDir::Backward, 0, EBend::Flat, FVector(-800, 0, 100),
         FRotator::ZeroRotator},
        {"ramp right", Ramp, EDir::Right, 0, EBend::Flat, FVector(0, 800, 0), FRotator::ZeroRotator},
        {"stair forward", Stair, EDir::Forward, 0, EBend::Flat, FVector(400, 0, 250), FRotator::ZeroRotator},
        {"stair left", Stair, EDir::Left, 0, EBend::Flat, FVector(0, -400, 0), FRotator::ZeroRotator},
        {"walkway forward", Walkway, EDir::Forward, 0, EBend::Flat, FVector(400, 0, 0), FRotator::ZeroRotator},
        {"elevated walkway forward", ElevatedWalkway, EDir::Forward, 0, EBend::Flat, FVector(400, 0, 100),
         FRotator::ZeroRotator},
        // Bent up 20 degrees, the drop of 200 follows the pitched piece's up axis (-sin 20, 0, cos 20).
        {"ramp forward vertical +20", Ramp, EDir::Forward, 20, EBend::Vertical, FVector(810.079063, 0, -57.161205),
         FRotator(20, 0, 0)},
    };
    for (const FCurveCase& Case : Cases)
    {
        Check(Case);
    }
}

// The row continues from the previous piece: its turn and place, and its scale is kept.
TEST(Arcwright_Curve, TheNextPieceFollowsThePreviousOne)
{
    const FTransform Previous(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
    Check({"forward after a quarter turn", Foundation, EDir::Forward, 0, EBend::Flat, FVector(100, 600, 0),
           FRotator(0, 90, 0)},
          Previous);
    Check({"forward after a quarter turn, +30", Foundation, EDir::Forward, 30, EBend::Flat,
           FVector(100 - 96.410162, 359.807621, 0), FRotator(0, 120, 0)},
          Previous);
}
