/*
 * Checks quaternion rotations: how they combine, how they convert to and from axis and angle,
 * rotators and matrices, and how they blend. Turns are made from an axis with radians or from a
 * rotator with degrees, and are mostly judged by where they send a vector or by comparison with a
 * second route. Since a quaternion and its negation are the same rotation, several tests feed in
 * the negated form as well. Inputs with no usable direction are expected to give fixed fallbacks.
 */
#include "MathTestSupport.h"

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"

#include <gtest/gtest.h>

namespace
{
// A quarter turn in radians, the unit of the axis and angle constructor; rotators take degrees.
const double HalfPi = UE_DOUBLE_HALF_PI;

TEST(Host_MathQuat, CompositionAppliesTheRightHandSideFirst)
{
    const FQuat Yaw90(FVector::UpVector, HalfPi);
    const FQuat Pitch90 = FRotator(90, 0, 0).Quaternion();
    // Pitch first lifts X to Z, which yaw leaves alone; yaw first turns X to Y, which pitch leaves alone.
    EXPECT_TRUE(IsNear((Yaw90 * Pitch90).RotateVector(FVector(1, 0, 0)), FVector(0, 0, 1)));
    EXPECT_TRUE(IsNear((Pitch90 * Yaw90).RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0)));
    // A rotator is its yaw times its pitch times its roll.
    EXPECT_TRUE(IsNear(Yaw90 * Pitch90, FRotator(90, 90, 0).Quaternion()));
    // The in-place product puts the new factor on the right, so the pitch acts before the yaw that
    // was already there.
    FQuat Accumulated = Yaw90;
    Accumulated *= Pitch90;
    EXPECT_TRUE(IsNear(Accumulated, Yaw90 * Pitch90));
}

TEST(Host_MathQuat, AxisAngleFollowsXTowardsYAboutZ)
{
    struct FCase { FVector Axis; double Angle; FRotator Expected; };
    const FCase Cases[] = {
        {FVector(0, 0, 1), HalfPi, FRotator(0, 90, 0)},
        {FVector(0, 1, 0), -HalfPi, FRotator(90, 0, 0)},  // about +Y, Z towards X: a negative turn lifts the nose
        {FVector(1, 0, 0), HalfPi, FRotator(0, 0, -90)},  // about +X, Y towards Z: the right side goes up
        {FVector(0, 0, 1), UE_DOUBLE_PI, FRotator(0, 180, 0)},
    };
    for (const FCase& Case : Cases)
    {
        const FQuat Quat(Case.Axis, Case.Angle);
        EXPECT_TRUE(IsNear(Quat.Rotator(), Case.Expected)) << Case.Axis.ToString().ToUtf8();
        FVector Axis;
        double Angle = 0.0;
        // Axis times angle is compared instead of the axis alone, because both signs may flip
        // together: (0, 1, 0) by -HalfPi and (0, -1, 0) by HalfPi give the same product.
        Quat.ToAxisAndAngle(Axis, Angle);
        // A negative turn comes back as a positive one about the reversed axis.
        EXPECT_TRUE(IsNear(Axis * Angle, Case.Axis * Case.Angle));
        EXPECT_NEAR(Angle, FMath::Abs(Case.Angle), 1e-12);
    }
    // Without a turn there is no axis to recover; +X stands in.
    EXPECT_EQ(FQuat::Identity.GetRotationAxis(), FVector(1, 0, 0));
    EXPECT_DOUBLE_EQ(FQuat::Identity.GetAngle(), 0.0);
}

TEST(Host_MathQuat, InverseAndAxes)
{
    const FQuat Q = FRotator(20, -130, 75).Quaternion();
    EXPECT_TRUE((Q * Q.Inverse()).IsIdentity(1e-12));
    // The turned X axis is the rotator's forward direction, so the two types must agree on it.
    EXPECT_TRUE(IsNear(Q.GetAxisX(), FRotator(20, -130, 75).Vector()));
    const FQuat Yaw90(FVector::UpVector, HalfPi);
    EXPECT_TRUE(IsNear(Yaw90.GetForwardVector(), FVector(0, 1, 0)));
    // A quarter yaw takes X to Y, and so takes Y to -X.
    EXPECT_TRUE(IsNear(Yaw90.GetRightVector(), FVector(-1, 0, 0)));
    EXPECT_TRUE(IsNear(Yaw90.GetUpVector(), FVector(0, 0, 1)));
    EXPECT_TRUE(IsNear(Yaw90 * FVector(2, 0, 0), FVector(0, 2, 0)));
}

TEST(Host_MathQuat, EqualityCountsTheNegatedQuaternion)
{
    const FQuat Q = FRotator(10, 20, 30).Quaternion();
    // Equals treats the two signs as one rotation, while == compares the components as they are
    // stored.
    EXPECT_TRUE(Q.Equals(-Q));
    EXPECT_FALSE(Q == -Q);
    EXPECT_FALSE(Q.Equals(FRotator(10, 20, 31).Quaternion()));
    // W = -1 with no axis part is the negated identity, which also leaves vectors alone.
    EXPECT_TRUE(FQuat(0, 0, 0, -1).IsIdentity());
}

TEST(Host_MathQuat, NormaliseFallsBackToIdentity)
{
    FQuat Long(0, 0, 3, 4);
    // The length is the root of 3 * 3 + 4 * 4, so the parts become 3 / 5 and 4 / 5.
    Long.Normalize();
    EXPECT_TRUE(IsNear(Long, FQuat(0, 0, 0.6, 0.8)));
    // A zero quaternion has no length to divide by, so the identity takes its place.
    EXPECT_EQ(FQuat(ForceInit).GetNormalized(), FQuat::Identity);
    EXPECT_EQ(FQuat(ForceInit), FQuat(0, 0, 0, 0));
    EXPECT_EQ(FQuat(), FQuat::Identity);
    EXPECT_TRUE(FQuat(0, 0, 0.6, 0.8).IsNormalized());
    // The squares add up to 0.36 + 0.81 = 1.17, too far from 1.
    EXPECT_FALSE(FQuat(0, 0, 0.6, 0.9).IsNormalized());
}

TEST(Host_MathQuat, FindBetweenTurnsOneDirectionOntoAnother)
{
    struct FCase { FVector From; FVector To; };
    const FCase Cases[] = {
        {FVector(1, 0, 0), FVector(0, 1, 0)},
        {FVector(1, 0, 0), FVector(0, 0, 3)},
        {FVector(1, 0, 0), FVector(-1, 0, 0)},  // opposite: half a turn about some axis at right angles
        {FVector(0, 0, 2), FVector(0, 0, -5)},
        {FVector(1, 2, 3), FVector(-3, 1, 2)},
        {FVector(1, 1, 0), FVector(1, 1, 0)},
    };
    for (const FCase& Case : Cases)
    {
        const FQuat Between = FQuat::FindBetweenVectors(Case.From, Case.To);
        EXPECT_TRUE(Between.IsNormalized());
        // The outcome is tested rather than the axis, because opposite directions allow many. Both
        // vectors are brought to unit length first, since a rotation cannot turn a length of 1
        // into 3.
        EXPECT_TRUE(IsNear(Between.RotateVector(Case.From.GetSafeNormal()), Case.To.GetSafeNormal()))
            << Case.From.ToString().ToUtf8() << " to " << Case.To.ToString().ToUtf8();
        // The variant for unit inputs must pick the same rotation, also for opposite directions,
        // where others would do the job.
        EXPECT_TRUE(IsNear(FQuat::FindBetweenNormals(Case.From.GetSafeNormal(), Case.To.GetSafeNormal()), Between));
    }
    EXPECT_TRUE(IsNear(FQuat::FindBetween(FVector(1, 0, 0), FVector(0, 1, 0)), FQuat(FVector::UpVector, HalfPi)));
    // A zero vector points nowhere, so no turn is made.
    EXPECT_EQ(FQuat::FindBetween(FVector::ZeroVector, FVector(1, 0, 0)), FQuat::Identity);
}

TEST(Host_MathQuat, SlerpFollowsTheShorterArc)
{
    const FQuat Yaw90(FVector::UpVector, HalfPi);
    const FQuat Yaw45(FVector::UpVector, HalfPi / 2);
    EXPECT_TRUE(IsNear(FQuat::Slerp(FQuat::Identity, Yaw90, 0.5), Yaw45));
    // The negated end is the same rotation but has a negative dot product with the identity.
    // Blending towards it without changing its sign would go the long way round and arrive at yaw
    // -135 instead of 45.
    EXPECT_TRUE(IsNear(FQuat::Slerp(FQuat::Identity, -Yaw90, 0.5), Yaw45));
    EXPECT_TRUE(IsNear(FQuat::Slerp(FQuat::Identity, Yaw90, 0.0), FQuat::Identity));
    EXPECT_TRUE(IsNear(FQuat::Slerp(FQuat::Identity, Yaw90, 1.0), Yaw90));
    // Nearly equal rotations blend straight.
    const FQuat Tiny(FVector::UpVector, 1e-6);
    // The tolerance is tightened because the whole turn is 1e-6; a loose one could not tell the
    // halfway result from either end.
    EXPECT_TRUE(IsNear(FQuat::Slerp(FQuat::Identity, Tiny, 0.5), FQuat(FVector::UpVector, 5e-7), 1e-12));
    EXPECT_NEAR(FQuat::Identity.AngularDistance(Yaw90), HalfPi, 1e-12);
    // The distance ignores the sign too, so both forms are a quarter turn away.
    EXPECT_NEAR(FQuat::Identity.AngularDistance(-Yaw90), HalfPi, 1e-12);
}

TEST(Host_MathQuat, MatrixToQuatMatchesTheRotator)
{
    // The half turns reach each branch of the conversion.
    const FRotator Cases[] = {
        FRotator(0, 0, 0),   FRotator(30, 45, 60),  FRotator(0, 180, 0),     FRotator(0, 0, 180),
        FRotator(180, 0, 0), FRotator(10, 170, -160), FRotator(-80, -100, 135), FRotator(0, 90, 180),
    };
    for (const FRotator& Rotation : Cases)
    {
        // Two matrix routes are tried for each case: one built from the rotator, the other from
        // its quaternion and read back by the constructor.
        EXPECT_TRUE(IsNear(FRotationMatrix(Rotation).ToQuat(), Rotation.Quaternion())) << Rotation.ToString().ToUtf8();
        EXPECT_TRUE(IsNear(FQuat(FRotationMatrix::Make(Rotation.Quaternion())), Rotation.Quaternion()));
    }
}

TEST(Host_MathQuat, TextForm)
{
    EXPECT_EQ(FQuat::Identity.ToString(), FString(TEXT("X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000")));
}
} // namespace
