/*
 * Checks rotators, which hold pitch, yaw and roll in degrees, against hand-worked results and
 * against the quaternion and matrix forms of the same turn. The central table is run forwards
 * through all three forms and backwards through two, so they cannot drift apart in sign or order.
 * The remaining tests cover reading angles back, wrapping them into a range, comparing them and
 * inverting them. Different angles can describe one orientation, so the expected angles are the
 * particular set the conversion settles on.
 */
#include "MathTestSupport.h"

#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"

#include <gtest/gtest.h>

namespace
{
// Each row serves both ways: Rotation takes Input to Expected, and undoing it must take Expected
// back to Input. Some expected values are rounded decimals, so they can match only within a
// tolerance.
struct FRotateCase
{
    FRotator Rotation;
    FVector Input;
    FVector Expected;
};

// Worked by hand: roll first, then pitch, then yaw; yaw 90 takes X to Y, pitch 90 takes X to Z, roll 90 takes
// Y to -Z (the right side goes down) and Z to Y.
const FRotateCase RotateCases[] = {
    {FRotator(0, 90, 0), FVector(1, 0, 0), FVector(0, 1, 0)},
    {FRotator(0, -90, 0), FVector(1, 0, 0), FVector(0, -1, 0)},
    {FRotator(0, 450, 0), FVector(1, 0, 0), FVector(0, 1, 0)},
    {FRotator(90, 0, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
    {FRotator(90, 0, 0), FVector(0, 0, 1), FVector(-1, 0, 0)},
    {FRotator(0, 0, 90), FVector(0, 1, 0), FVector(0, 0, -1)},
    {FRotator(0, 0, 90), FVector(0, 0, 1), FVector(0, 1, 0)},
    {FRotator(90, 90, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
    {FRotator(90, 90, 0), FVector(0, 1, 0), FVector(-1, 0, 0)},
    {FRotator(90, 90, 0), FVector(0, 0, 1), FVector(0, -1, 0)},
    {FRotator(0, 90, 90), FVector(0, 1, 0), FVector(0, 0, -1)},
    {FRotator(0, 90, 90), FVector(0, 0, 1), FVector(-1, 0, 0)},
    {FRotator(90, 0, 90), FVector(0, 1, 0), FVector(1, 0, 0)},
    {FRotator(45, 0, 0), FVector(1, 0, 0), FVector(0.70710678, 0, 0.70710678)},
    {FRotator(30, 60, 0), FVector(1, 0, 0), FVector(0.4330127, 0.75, 0.5)},
    {FRotator(0, 180, 0), FVector(1, 2, 3), FVector(-1, -2, 3)},
};

TEST(Host_MathRotator, RotateVectorAppliesRollThenPitchThenYaw)
{
    // One row traced: for (90, 90, 0) on Y, the pitch leaves Y alone and the yaw then takes it to
    // -X. For (30, 60, 0) on X, the parts are cos 30 * cos 60 = 0.433, cos 30 * sin 60 = 0.75 and
    // sin 30 = 0.5.
    for (const FRotateCase& Case : RotateCases)
    {
        const FString Label = Case.Rotation.ToString() + TEXT(" on ") + Case.Input.ToString();
        EXPECT_TRUE(IsNear(Case.Rotation.RotateVector(Case.Input), Case.Expected)) << Label.ToUtf8();
        EXPECT_TRUE(IsNear(Case.Rotation.Quaternion().RotateVector(Case.Input), Case.Expected)) << Label.ToUtf8();
        // TransformVector is used because a direction must be turned without any translation.
        EXPECT_TRUE(IsNear(FRotationMatrix(Case.Rotation).TransformVector(Case.Input), Case.Expected))
            << Label.ToUtf8();
        EXPECT_TRUE(IsNear(Case.Rotation.UnrotateVector(Case.Expected), Case.Input)) << Label.ToUtf8();
        EXPECT_TRUE(IsNear(Case.Rotation.Quaternion().UnrotateVector(Case.Expected), Case.Input)) << Label.ToUtf8();
    }
}

TEST(Host_MathRotator, VectorIsTheForwardDirection)
{
    // The roll of 77 spins about the forward direction itself, so the result is the same as with
    // no roll.
    EXPECT_TRUE(IsNear(FRotator(30, 60, 77).Vector(), FVector(0.4330127, 0.75, 0.5)));
    EXPECT_TRUE(IsNear(FRotator(0, 90, 0).GetForwardVector(), FVector(0, 1, 0)));
    EXPECT_TRUE(IsNear(FRotator(0, 90, 0).GetRightVector(), FVector(-1, 0, 0)));
    EXPECT_TRUE(IsNear(FRotator(0, 90, 0).GetUpVector(), FVector(0, 0, 1)));
    EXPECT_TRUE(IsNear(FRotator(0, 0, 90).GetRightVector(), FVector(0, 0, -1)));
    EXPECT_TRUE(IsNear(FRotator(0, 0, 90).GetUpVector(), FVector(0, 1, 0)));
}

TEST(Host_MathRotator, QuaternionRoundTripGivesTheSameOrientation)
{
    // Expected differs from Input where the angles leave the usual range: 270 comes back as -90,
    // 370 as 10, -190 as 170.
    struct FCase { FRotator Input; FRotator Expected; };
    // At pitch 90 only yaw minus roll matters, 30 - 45 = -15; at pitch -90 it is their sum, 30 +
    // 45 = 75. A pitch of 120 reads back as 180 - 120 = 60, with yaw and roll each shifted by half
    // a turn.
    const FCase Cases[] = {
        {FRotator(0, 0, 0), FRotator(0, 0, 0)},
        {FRotator(30, 45, 60), FRotator(30, 45, 60)},
        {FRotator(-30, -45, -60), FRotator(-30, -45, -60)},
        {FRotator(0, 180, 0), FRotator(0, 180, 0)},
        {FRotator(0, 270, 0), FRotator(0, -90, 0)},
        {FRotator(10, 370, -190), FRotator(10, 10, 170)},
        {FRotator(120, 0, 0), FRotator(60, 180, 180)},  // pitch past vertical flips yaw and roll
        {FRotator(89.9999, 20, 10), FRotator(89.9999, 20, 10)},
        // Straight up or down, yaw and roll turn about the same line: the roll goes into the yaw.
        {FRotator(90, 30, 0), FRotator(90, 30, 0)},
        {FRotator(-90, 30, 0), FRotator(-90, 30, 0)},
        {FRotator(90, 30, 45), FRotator(90, -15, 0)},
        {FRotator(-90, 30, 45), FRotator(-90, 75, 0)},
    };
    for (const FCase& Case : Cases)
    {
        const FQuat Quat = Case.Input.Quaternion();
        EXPECT_TRUE(IsNear(Quat.Rotator(), Case.Expected)) << Case.Input.ToString().ToUtf8();
        EXPECT_TRUE(IsNear(FRotator(Quat), Case.Expected)) << Case.Input.ToString().ToUtf8();
        // Angles that look different are shown to mean the same turn: the expected set must lead
        // back to the same quaternion.
        EXPECT_TRUE(IsNear(Case.Expected.Quaternion(), Quat)) << Case.Input.ToString().ToUtf8();
        EXPECT_TRUE(IsNear(FRotationMatrix(Case.Input).Rotator(), Case.Expected)) << Case.Input.ToString().ToUtf8();
    }
}

TEST(Host_MathRotator, AxisNormalisation)
{
    // Normalized lies above -180 and up to 180 inclusive, so -180 becomes 180. Clamped runs from 0
    // up to but not including 360. 190 therefore gives -170 in one and stays 190 in the other.
    struct FCase { double Angle; double Normalized; double Clamped; };
    const FCase Cases[] = {
        {180.0, 180.0, 180.0}, {-180.0, 180.0, 180.0}, {190.0, -170.0, 190.0}, {-190.0, 170.0, 170.0},
        {360.0, 0.0, 0.0},     {540.0, 180.0, 180.0},  {-90.0, -90.0, 270.0},  {725.0, 5.0, 5.0},
        // A tiny negative angle plus a whole turn rounds to 360 itself, which is outside [0, 360).
        {-1e-20, 0.0, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized) << Case.Angle;
        EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped) << Case.Angle;
    }
    // Each angle is wrapped by itself: -180 to 180, 190 to -170, 360 to 0.
    EXPECT_EQ(FRotator(-180, 190, 360).GetNormalized(), FRotator(180, -170, 0));
    // Clamp and GetDenormalized are held to the same result, with -90 becoming 270.
    EXPECT_EQ(FRotator(-90, 190, 360).Clamp(), FRotator(270, 190, 0));
    EXPECT_EQ(FRotator(-90, 190, 360).GetDenormalized(), FRotator(270, 190, 0));
    FRotator InPlace(0, 270, -270);
    // Unlike GetNormalized, this changes the object itself: 270 becomes -90 and -270 becomes 90.
    InPlace.Normalize();
    EXPECT_EQ(InPlace, FRotator(0, -90, 90));
}

TEST(Host_MathRotator, EqualsComparesAnglesAWholeTurnApart)
{
    EXPECT_TRUE(FRotator(0, -180, 0).Equals(FRotator(0, 180, 0)));
    EXPECT_TRUE(FRotator(360, 0, -720).Equals(FRotator::ZeroRotator));
    // The raw angles are about 360 apart, yet the turns nearly coincide, so the difference has to
    // be wrapped before it is compared.
    EXPECT_TRUE(FRotator(0, 359.99999, 0).Equals(FRotator(0, -0.00001, 0)));
    // A gap of 0.001 degrees is above the default tolerance, but within the 0.01 passed below.
    EXPECT_FALSE(FRotator(10, 0, 0).Equals(FRotator(10.001, 0, 0)));
    EXPECT_TRUE(FRotator(10, 0, 0).Equals(FRotator(10.001, 0, 0), 0.01));
    EXPECT_TRUE(FRotator(0, 360, -720).IsNearlyZero());
    // Even the check without a tolerance argument wraps first, so a whole turn counts as zero.
    EXPECT_TRUE(FRotator(0, 360, 0).IsZero());
    EXPECT_FALSE(FRotator(0, 1e-3, 0).IsZero());
}

TEST(Host_MathRotator, InverseUndoesTheRotation)
{
    EXPECT_TRUE(IsNear(FRotator(0, 90, 0).GetInverse(), FRotator(0, -90, 0)));
    // Negating the angles is not enough once two axes are involved, because the inverse must undo
    // the yaw before the pitch. Here the answer has no pitch at all but a roll of 90.
    EXPECT_TRUE(IsNear(FRotator(90, 90, 0).GetInverse(), FRotator(0, -90, 90)));
    const FRotator R(20, -130, 75);
    const FVector V(3, -4, 5);
    // Going there and back tests the inverse without relying on which angles it is written in.
    EXPECT_TRUE(IsNear(R.GetInverse().RotateVector(R.RotateVector(V)), V));
}

TEST(Host_MathRotator, EulerIsRollPitchYaw)
{
    // The vector's order differs from the constructor's: pitch 10, yaw 20, roll 30 come out as
    // (30, 10, 20).
    EXPECT_EQ(FRotator(10, 20, 30).Euler(), FVector(30, 10, 20));
    EXPECT_EQ(FRotator::MakeFromEuler(FVector(30, 10, 20)), FRotator(10, 20, 30));
    EXPECT_TRUE(IsNear(FQuat::MakeFromEuler(FVector(30, 10, 20)).Euler(), FVector(30, 10, 20)));
}

TEST(Host_MathRotator, ArithmeticAndText)
{
    // The operators work angle by angle; adding two rotators is not the same as applying one turn
    // after the other.
    EXPECT_EQ(FRotator(1, 2, 3) + FRotator(10, 20, 30), FRotator(11, 22, 33));
    EXPECT_EQ(FRotator(1, 2, 3) * 2.0, FRotator(2, 4, 6));
    // Sums are not wrapped: 350 + 20 stays 370 until the caller normalises it.
    EXPECT_EQ(FRotator(0, 350, 0).Add(0, 20, 0), FRotator(0, 370, 0));
    EXPECT_EQ(FRotator(1, 2.5, -3).ToString(), FString(TEXT("P=1.000000 Y=2.500000 R=-3.000000")));
    // Whole numbers this small are exact in float, so narrowing from double can be compared with
    // equality.
    EXPECT_EQ(FRotator3f(FRotator(1, 2, 3)), FRotator3f(1.f, 2.f, 3.f));
}
} // namespace
