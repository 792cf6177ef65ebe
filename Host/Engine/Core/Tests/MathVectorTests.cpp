/*
 * Checks 3D and 2D vector arithmetic with small whole-number inputs whose results can be followed
 * by hand. It covers safe normalising, products, conversion of directions to rotations,
 * projections, component helpers, precision conversion and the text form. Normalising comes first
 * because the rotation tests lean on it for unit axes and for comparing directions. Loose
 * comparison is used where roots or trigonometry round the result, and exact comparison where a
 * value should come through untouched.
 */
#include "MathTestSupport.h"

#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace
{
TEST(Host_MathVector, SafeNormalKeepsUnitScalesLongAndZeroesShort)
{
    // The tolerance is compared with the squared length, not the length. That is why (1, 1, 0),
    // with length 1.41 and squared length 2, counts as too short under a tolerance of 3.
    struct FCase { FVector Input; double Tolerance; FVector Expected; };
    const FCase Cases[] = {
        {FVector(0, 0, 1), UE_SMALL_NUMBER, FVector(0, 0, 1)},      // exactly unit: unchanged
        {FVector(0, 3, 4), UE_SMALL_NUMBER, FVector(0, 0.6, 0.8)},  // divided by its length 5
        {FVector(-2, 0, 0), UE_SMALL_NUMBER, FVector(-1, 0, 0)},
        {FVector(1e-4, 0, 0), UE_SMALL_NUMBER, FVector(1, 0, 0)},   // squared length 1e-8: long enough
        {FVector(0, 9e-5, 0), UE_SMALL_NUMBER, FVector(0, 0, 0)},   // squared length 8.1e-9: too short
        {FVector(0, 0, 0), UE_SMALL_NUMBER, FVector(0, 0, 0)},
        {FVector(1, 1, 0), 3.0, FVector(0, 0, 0)},                  // squared length 2 under a tolerance of 3
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(IsNear(Case.Input.GetSafeNormal(Case.Tolerance), Case.Expected, 1e-12))
            << Case.Input.ToString().ToUtf8();
    }
    // The second argument replaces the zero vector as the result for a vector that is too short,
    // which lets a caller supply a default direction.
    EXPECT_EQ(FVector(0, 9e-5, 0).GetSafeNormal(UE_SMALL_NUMBER, FVector(0, 0, 1)), FVector(0, 0, 1));
    // Normalising a second time must not shift the result, so the comparison allows no tolerance.
    EXPECT_EQ(FVector(0.6, 0.8, 0).GetSafeNormal(), FVector(0.6, 0.8, 0).GetSafeNormal().GetSafeNormal());
}

TEST(Host_MathVector, SafeNormal2DIgnoresZ)
{
    // Z neither counts towards the length nor survives: 3 / 5 and 4 / 5 stay, and the 100 becomes
    // 0. A vector with nothing but Z therefore has no 2D direction and gives zero.
    EXPECT_TRUE(IsNear(FVector(3, 4, 100).GetSafeNormal2D(), FVector(0.6, 0.8, 0), 1e-12));
    EXPECT_EQ(FVector(1, 0, 7).GetSafeNormal2D(), FVector(1, 0, 0));
    EXPECT_EQ(FVector(0, 0, 7).GetSafeNormal2D(), FVector::ZeroVector);
    EXPECT_TRUE(IsNear(FVector2D(3, 4).GetSafeNormal(), FVector2D(0.6, 0.8), 1e-12));
    // The 2D type has the same limit on squared length: 5e-5 squared is 2.5e-9, which is too
    // short.
    EXPECT_EQ(FVector2D(0, 5e-5).GetSafeNormal(), FVector2D::ZeroVector);
}

TEST(Host_MathVector, NormalizeReportsWhetherTheVectorWasLongEnough)
{
    FVector Long(0, 0, 2);
    EXPECT_TRUE(Long.Normalize());
    EXPECT_EQ(Long, FVector(0, 0, 1));
    FVector Short(1e-5, 0, 0);
    // On failure the vector keeps its old value, unlike GetSafeNormal, which returns zero. Callers
    // must look at the returned flag before treating the vector as unit length.
    EXPECT_FALSE(Short.Normalize());
    EXPECT_EQ(Short, FVector(1e-5, 0, 0));
    // The squared lengths are 0.990025 and 0.81, so being off by about 0.01 still counts as
    // normalised and being off by 0.19 does not.
    EXPECT_TRUE(FVector(0, 0.995, 0).IsNormalized());
    EXPECT_FALSE(FVector(0, 0.9, 0).IsNormalized());
}

TEST(Host_MathVector, CrossProductFollowsXYZ)
{
    // The three cyclic products fix the sign convention; swapping the operands would negate each
    // result. As ^ and | bind more loosely than ==, they need parentheses when written inside a
    // plain comparison.
    EXPECT_EQ(FVector::XAxisVector ^ FVector::YAxisVector, FVector::ZAxisVector);
    EXPECT_EQ(FVector::YAxisVector ^ FVector::ZAxisVector, FVector::XAxisVector);
    EXPECT_EQ(FVector::ZAxisVector ^ FVector::XAxisVector, FVector::YAxisVector);
    // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. The dot product below is 4 + 10 +
    // 18 = 32.
    EXPECT_EQ(FVector::CrossProduct(FVector(1, 2, 3), FVector(4, 5, 6)), FVector(-3, 6, -3));
    EXPECT_EQ(FVector(1, 2, 3) | FVector(4, 5, 6), 32.0);
    EXPECT_EQ(FVector2D(1, 0) ^ FVector2D(0, 1), 1.0);
}

TEST(Host_MathVector, NamedDirectionsFollowTheEngineFrame)
{
    EXPECT_EQ(FVector::ForwardVector, FVector(1, 0, 0));
    EXPECT_EQ(FVector::RightVector, FVector(0, 1, 0));
    EXPECT_EQ(FVector::UpVector, FVector(0, 0, 1));
    // Negating a zero component gives -0.0, which still compares equal to 0.0, so exact comparison
    // works here.
    EXPECT_EQ(FVector::BackwardVector, -FVector::ForwardVector);
    EXPECT_EQ(FVector::LeftVector, -FVector::RightVector);
    EXPECT_EQ(FVector::DownVector, -FVector::UpVector);
}

TEST(Host_MathVector, RotationOfDirections)
{
    const double Root2 = 1.4142135623730951;
    struct FCase { FVector Direction; FRotator Expected; };
    // Yaw comes from X and Y, pitch from Z against the horizontal length, and roll is 0 because a
    // direction says nothing about it. For (1, 1, Root2) the horizontal length is also Root2,
    // hence pitch 45. Straight up and down have no heading and get yaw 0, and straight back gives
    // 180, not -180.
    const FCase Cases[] = {
        {FVector(1, 0, 0), FRotator(0, 0, 0)},      {FVector(-1, 0, 0), FRotator(0, 180, 0)},
        {FVector(0, 1, 0), FRotator(0, 90, 0)},     {FVector(0, -1, 0), FRotator(0, -90, 0)},
        {FVector(0, 0, 1), FRotator(90, 0, 0)},     {FVector(0, 0, -1), FRotator(-90, 0, 0)},
        {FVector(1, 1, 0), FRotator(0, 45, 0)},     {FVector(1, 0, 1), FRotator(45, 0, 0)},
        {FVector(-1, -1, 0), FRotator(0, -135, 0)}, {FVector(1, 1, Root2), FRotator(45, 45, 0)},
        {FVector(0, 5, 0), FRotator(0, 90, 0)},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(IsNear(Case.Direction.Rotation(), Case.Expected, 1e-9)) << Case.Direction.ToString().ToUtf8();
        EXPECT_EQ(Case.Direction.ToOrientationRotator(), Case.Direction.Rotation());
        // Turning the forward axis by the quaternion must give the direction back at unit length,
        // which ties the quaternion form to the rotator form.
        EXPECT_TRUE(IsNear(Case.Direction.ToOrientationQuat().GetForwardVector(), Case.Direction.GetSafeNormal()));
    }
}

TEST(Host_MathVector, RotateAngleAxisTurnsLikeYawAboutUp)
{
    EXPECT_TRUE(IsNear(FVector(1, 0, 0).RotateAngleAxis(90.0, FVector::UpVector), FVector(0, 1, 0)));
    EXPECT_TRUE(IsNear(FVector(1, 2, 3).RotateAngleAxis(180.0, FVector::UpVector), FVector(-1, -2, 3)));
    EXPECT_TRUE(IsNear(FVector(0, 1, 0).RotateAngleAxis(90.0, FVector::ForwardVector), FVector(0, 0, 1)));
    // A third of a turn about the diagonal moves X to Y, Y to Z and Z to X, so (1, 1, 0) becomes
    // (0, 1, 1). The axis is normalised first, as the angle is meant for a unit axis.
    EXPECT_TRUE(IsNear(FVector(1, 1, 0).RotateAngleAxis(120.0, FVector(1, 1, 1).GetSafeNormal()), FVector(0, 1, 1)));
}

TEST(Host_MathVector, ProjectionsAndReflections)
{
    // The target need not be unit length: the dot product 8 over the squared length 4 gives 2, and
    // 2 * (0, 2, 0) = (0, 4, 0). ProjectOnToNormal gets a unit vector instead.
    EXPECT_TRUE(IsNear(FVector(3, 4, 5).ProjectOnTo(FVector(0, 2, 0)), FVector(0, 4, 0)));
    EXPECT_TRUE(IsNear(FVector(3, 4, 5).ProjectOnToNormal(FVector(0, 0, 1)), FVector(0, 0, 5)));
    EXPECT_TRUE(IsNear(FVector::VectorPlaneProject(FVector(3, 4, 5), FVector(0, 0, 1)), FVector(3, 4, 0)));
    // The distance is signed and measured along the normal from the base point: 7 - 2 = 5. Taking
    // 5 off along Z gives the projected point (1, 1, 2).
    EXPECT_DOUBLE_EQ(FVector::PointPlaneDist(FVector(1, 1, 7), FVector(0, 0, 2), FVector(0, 0, 1)), 5.0);
    EXPECT_TRUE(IsNear(FVector::PointPlaneProject(FVector(1, 1, 7), FVector(0, 0, 2), FVector(0, 0, 1)),
                       FVector(1, 1, 2)));
    // The plane's fourth number is its distance from the origin along the normal, so this is the
    // same plane z = 2 as above.
    EXPECT_TRUE(IsNear(FVector::PointPlaneProject(FVector(1, 1, 7), FPlane(0, 0, 1, 2)), FVector(1, 1, 2)));
    EXPECT_TRUE(IsNear(FVector(1, -1, 0).MirrorByVector(FVector(0, 1, 0)), FVector(1, 1, 0)));
}

TEST(Host_MathVector, ComponentHelpers)
{
    const FVector V(-3, 2, 0.5);
    EXPECT_EQ(V.GetMax(), 2.0);
    EXPECT_EQ(V.GetMin(), -3.0);
    EXPECT_EQ(V.GetAbsMax(), 3.0);
    EXPECT_EQ(V.GetAbs(), FVector(3, 2, 0.5));
    // A zero component counts as positive here, whereas FMath::Sign gives 0 for zero.
    EXPECT_EQ(FVector(-1, 0, 2).GetSignVector(), FVector(-1, 1, 1));
    EXPECT_EQ(V.ComponentMin(FVector(0, 0, 0)), FVector(-3, 0, 0));
    EXPECT_EQ(V.ComponentMax(FVector(0, 0, 0)), FVector(0, 2, 0.5));
    // The halves go up as in FMath::GridSnap, so -12.5 snaps to -10.
    EXPECT_EQ(FVector(12, -12.5, 2.4).GridSnap(5.0), FVector(10, -10, 0));
    EXPECT_EQ(FVector(150, -150, 20).BoundToCube(100.0), FVector(100, -100, 20));
    // The differences are 3, 4 and 12, so the full distance is 13, and without Z it is 5.
    EXPECT_DOUBLE_EQ(FVector::Dist(FVector(1, 1, 1), FVector(4, 5, 13)), 13.0);
    EXPECT_DOUBLE_EQ(FVector::DistXY(FVector(1, 1, 1), FVector(4, 5, 13)), 5.0);
    EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size2D(), 5.0);
    EXPECT_DOUBLE_EQ(FVector(1, 1, 0).HeadingAngle(), UE_DOUBLE_PI / 4);
    // The opposite Z values are ignored: (1, 0) and (1, 1) are 45 degrees apart.
    EXPECT_NEAR(FVector(1, 0, 9).CosineAngle2D(FVector(1, 1, -9)), 0.70710678, 1e-8);
    EXPECT_TRUE(FVector(0, 1e-5, 0).IsNearlyZero());
    EXPECT_FALSE(FVector(0, 1e-5, 0).IsZero());
    EXPECT_TRUE(FVector(0, std::numeric_limits<double>::quiet_NaN(), 0).ContainsNaN());
    EXPECT_EQ(FVector(1, 2, 3)[2], 3.0);
}

TEST(Host_MathVector, PrecisionConversionIsExplicit)
{
    // Implicit conversion is ruled out in both directions, so a loss of precision has to be
    // written out in the source. Breaking this stops the build instead of failing at run time.
    static_assert(!std::is_convertible_v<FVector, FVector3f>);
    static_assert(!std::is_convertible_v<FVector3f, FVector>);
    static_assert(std::is_constructible_v<FVector3f, FVector>);
    EXPECT_EQ(FVector3f(FVector(0.5, 1.5, 2.5)), FVector3f(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(FVector(FVector2D(1, 2), 3), FVector(1, 2, 3));
    EXPECT_EQ(FVector2D(FVector(1, 2, 3)), FVector2D(1, 2));
}

TEST(Host_MathVector, TextForm)
{
    // Vectors print three decimals, so 1/3 shows as 0.333, while rotators print six.
    EXPECT_EQ(FVector(1, -2.5, 1.0 / 3.0).ToString(), FString(TEXT("X=1.000 Y=-2.500 Z=0.333")));
    EXPECT_EQ(FVector2D(0.25, 10).ToString(), FString(TEXT("X=0.250 Y=10.000")));
    // Test failures show math values through their text form.
    EXPECT_EQ(::testing::PrintToString(FVector(1, 2, 3)), "\"X=1.000 Y=2.000 Z=3.000\"");
    EXPECT_EQ(::testing::PrintToString(FRotator(1, 2, 3)), "\"P=1.000000 Y=2.000000 R=3.000000\"");
}
} // namespace
