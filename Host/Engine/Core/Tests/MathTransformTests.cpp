/*
 * Checks scale, rotation and translation packed in one transform against results worked out by
 * hand. Most cases reuse one constant, NonUniform, whose three unequal scales and quarter turn
 * make a wrong order of steps show up as a wrong number. Points go forward through position and
 * vector calls, come back through the inverse ones, and are then used to check products, relative
 * transforms and the matrix form. IsNear absorbs the rounding of the rotation, while exact
 * comparison is kept for values that involve no turn.
 */
#include "MathTestSupport.h"

#include "Math/Transform.h"

#include <gtest/gtest.h>

namespace
{
// Yaw 90 turns (x, y, z) into (-y, x, z).
const FTransform NonUniform(FRotator(0, 90, 0), FVector(10, 20, 30), FVector(2, 3, 4));

TEST(Host_MathTransform, ScaleThenRotateThenTranslate)
{
    // Scaling gives (2, 3, 4), the turn makes it (-3, 2, 4), and the translation ends at (7, 22,
    // 34). Turning before scaling would give (-2, 3, 4) and so (8, 23, 34).
    EXPECT_TRUE(IsNear(NonUniform.TransformPosition(FVector(1, 1, 1)), FVector(7, 22, 34)));
    EXPECT_TRUE(IsNear(NonUniform.TransformVector(FVector(1, 1, 1)), FVector(-3, 2, 4)));
    EXPECT_TRUE(IsNear(NonUniform.TransformPositionNoScale(FVector(1, 1, 1)), FVector(9, 21, 31)));
    EXPECT_TRUE(IsNear(NonUniform.TransformVectorNoScale(FVector(1, 1, 1)), FVector(-1, 1, 1)));
}

TEST(Host_MathTransform, InverseTransformsUndoTheForwardOnes)
{
    // The steps are undone backwards: subtracting the translation leaves (-3, 2, 4), turning back
    // gives (2, 3, 4), and dividing by the scale gives (1, 1, 1).
    EXPECT_TRUE(IsNear(NonUniform.InverseTransformPosition(FVector(7, 22, 34)), FVector(1, 1, 1)));
    EXPECT_TRUE(IsNear(NonUniform.InverseTransformVector(FVector(-3, 2, 4)), FVector(1, 1, 1)));
    EXPECT_TRUE(IsNear(NonUniform.InverseTransformPositionNoScale(FVector(9, 21, 31)), FVector(1, 1, 1)));
    EXPECT_TRUE(IsNear(NonUniform.InverseTransformVectorNoScale(FVector(-1, 1, 1)), FVector(1, 1, 1)));
    // A vanishing scale component maps back to 0 instead of infinity.
    const FTransform Flat(FQuat::Identity, FVector::ZeroVector, FVector(0, 2, 1e-9));
    // Here 4 / 2 gives 2, while the components with scale 0 and 1e-9 come out as exactly 0. The
    // tiny scale therefore counts as zero too, since a true division would give 3e9.
    EXPECT_EQ(Flat.InverseTransformPosition(FVector(5, 4, 3)), FVector(0, 2, 0));
}

TEST(Host_MathTransform, ProductAppliesTheLeftTransformFirst)
{
    const FTransform Move(FVector(100, 0, 0));
    const FTransform Turn(FRotator(0, 90, 0));
    // The origin moves to (100, 0, 0) and is then swung round to (0, 100, 0). In the other order
    // the turn leaves the origin in place and just the move shows.
    EXPECT_TRUE(IsNear((Move * Turn).TransformPosition(FVector::ZeroVector), FVector(0, 100, 0)));
    EXPECT_TRUE(IsNear((Turn * Move).TransformPosition(FVector::ZeroVector), FVector(100, 0, 0)));

    const FTransform Grow(FQuat::Identity, FVector::ZeroVector, FVector(2));
    const FTransform Lift(FVector(0, 0, 10));
    // Growing first leaves the lift at 10, so z is 2 + 10 = 12. Lifting first lets the scale
    // double the lift as well: (1 + 10) * 2 = 22.
    EXPECT_TRUE(IsNear((Grow * Lift).TransformPosition(FVector(1, 1, 1)), FVector(2, 2, 12)));
    EXPECT_TRUE(IsNear((Lift * Grow).TransformPosition(FVector(1, 1, 1)), FVector(2, 2, 22)));

    // Scale 2 and yaw 90 take (1, 0, 0) to (1, 2, 0); pitch 90 lifts that to (0, 2, 1), then up by 5.
    const FTransform A(FRotator(0, 90, 0), FVector(1, 0, 0), FVector(2));
    const FTransform B(FRotator(90, 0, 0), FVector(0, 0, 5));
    EXPECT_TRUE(IsNear((A * B).TransformPosition(FVector(1, 0, 0)), FVector(0, 2, 6)));
    FTransform Accumulated = A;
    Accumulated *= B;
    EXPECT_TRUE(IsNear(Accumulated, A * B));
}

TEST(Host_MathTransform, InverseOfAScaledTurn)
{
    const FTransform Uniform(FRotator(0, 90, 0), FVector(10, 20, 30), FVector(2));
    const FTransform Inverse = Uniform.Inverse();
    EXPECT_TRUE(IsNear(Inverse.Rotator(), FRotator(0, -90, 0)));
    // The inverse translation is the negated one turned back and then scaled: (-10, -20, -30)
    // turns by yaw -90 into (-20, 10, -30), and half of that is (-10, 5, -15).
    EXPECT_TRUE(IsNear(Inverse.GetTranslation(), FVector(-10, 5, -15)));
    EXPECT_TRUE(IsNear(Inverse.GetScale3D(), FVector(0.5)));
    EXPECT_TRUE(IsNear(Inverse.TransformPosition(Uniform.TransformPosition(FVector(3, -4, 5))), FVector(3, -4, 5)));

    // There is no rotation here, so the unequal scales stay on their own axes. The point goes to
    // (7, -14, 43) and has to come back from there.
    const FTransform Stretch(FQuat::Identity, FVector(1, 2, 3), FVector(2, 4, 8));
    EXPECT_TRUE(IsNear(Stretch.Inverse().TransformPosition(Stretch.TransformPosition(FVector(3, -4, 5))),
                       FVector(3, -4, 5)));

    // Composed with its inverse, even a turned non-uniform scale gives the identity.
    EXPECT_TRUE(IsNear(NonUniform * NonUniform.Inverse(), FTransform::Identity));
}

TEST(Host_MathTransform, RelativeTransformTimesTheOtherGivesThisOne)
{
    const FTransform Parent(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2));
    const FTransform Child(FRotator(0, 180, 0), FVector(10, 20, 0), FVector(2));
    // The offset between the two is (0, 20, 0). Turned back by the parent's yaw 90 it is (20, 0,
    // 0), and divided by the parent's scale 2 it is (10, 0, 0). The yaw left over is 180 - 90, and
    // the scale is 2 / 2.
    const FTransform Relative = Child.GetRelativeTransform(Parent);
    EXPECT_TRUE(IsNear(Relative, FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(1))));
    EXPECT_TRUE(IsNear(Relative * Parent, Child));
    EXPECT_TRUE(IsNear(NonUniform.GetRelativeTransform(NonUniform), FTransform::Identity));
}

TEST(Host_MathTransform, RotationsAndAxes)
{
    const FQuat Pitch90 = FRotator(90, 0, 0).Quaternion();
    // The pitch is applied first and the transform's yaw after it. At pitch 90 yaw and roll turn
    // about the same line, so several rotators describe this rotation; the expected one puts the
    // whole turn into yaw.
    EXPECT_TRUE(IsNear(NonUniform.TransformRotation(Pitch90).Rotator(), FRotator(90, 90, 0)));
    EXPECT_TRUE(IsNear(NonUniform.InverseTransformRotation(NonUniform.TransformRotation(Pitch90)), Pitch90));
    EXPECT_TRUE(IsNear(NonUniform.GetUnitAxis(EAxis::X), FVector(0, 1, 0)));
    // Local Y points along (-1, 0, 0) after the turn, and the Y scale of 3 stretches it to -3.
    EXPECT_TRUE(IsNear(NonUniform.GetScaledAxis(EAxis::Y), FVector(-3, 0, 0)));
    EXPECT_TRUE(IsNear(NonUniform.GetScaledAxis(EAxis::Z), FVector(0, 0, 4)));
    EXPECT_EQ(NonUniform.GetUnitAxis(EAxis::None), FVector::ZeroVector);
}

TEST(Host_MathTransform, MatrixFormAgreesWithTheTransform)
{
    const FVector P(3, -4, 5);
    // Both sides should reach (22, 26, 50): (3, -4, 5) scales to (6, -12, 20), turns to (12, 6,
    // 20) and is then moved.
    EXPECT_TRUE(IsNear(NonUniform.ToMatrixWithScale().TransformPosition(P), NonUniform.TransformPosition(P)));
    EXPECT_TRUE(IsNear(NonUniform.ToMatrixNoScale().TransformPosition(P), NonUniform.TransformPositionNoScale(P)));
}

TEST(Host_MathTransform, PartsAndDefaults)
{
    // A tolerance of 0 demands exact equality, so a default-built transform must hold precisely
    // the identity's parts.
    EXPECT_TRUE(FTransform().Equals(FTransform::Identity, 0.0));
    EXPECT_EQ(FTransform().GetScale3D(), FVector(1, 1, 1));
    FTransform T;
    T.SetLocation(FVector(1, 2, 3));
    T.AddToTranslation(FVector(1, 1, 1));
    T.SetRotation(FRotator(0, 45, 0).Quaternion());
    T.SetScale3D(FVector(3));
    EXPECT_EQ(T.GetLocation(), FVector(2, 3, 4));
    EXPECT_TRUE(IsNear(T.Rotator(), FRotator(0, 45, 0)));
    EXPECT_EQ(T.GetScale3D(), FVector(3));
    T.SetIdentity();
    EXPECT_TRUE(T.Equals(FTransform::Identity, 0.0));
    // The rotation counts as equal through its negated quaternion.
    EXPECT_TRUE(FTransform(-NonUniform.GetRotation(), NonUniform.GetTranslation(), NonUniform.GetScale3D())
                    .Equals(NonUniform));
}

TEST(Host_MathTransform, BlendIsHalfwayInEveryPart)
{
    FTransform Blended;
    Blended.Blend(FTransform(FRotator(0, 0, 0), FVector(0, 0, 0), FVector(1)),
                  FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(3)), 0.5);
    // Halfway from yaw 0 to 90 is 45, from x 0 to 10 is 5, and from scale 1 to 3 is 2.
    EXPECT_TRUE(IsNear(Blended, FTransform(FRotator(0, 45, 0), FVector(5, 0, 0), FVector(2))));
}

TEST(Host_MathTransform, TextForm)
{
    // The text puts translation before rotation, the reverse of the constructor's argument order,
    // and a scale that was not given appears as 1.
    EXPECT_EQ(FTransform(FRotator(0, 90, 0), FVector(1, 2, 3)).ToString(),
              FString(TEXT("1.000000,2.000000,3.000000|0.000000,90.000000,0.000000|1.000000,1.000000,1.000000")));
}
} // namespace
