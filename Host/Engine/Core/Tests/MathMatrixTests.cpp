/*
 * Checks 4x4 matrices that act on row vectors: positions, inverses, products, and the rotations
 * and frames built from rotators, quaternions or axes. Hand-written matrices come from a small
 * helper, while the rotation tests compare the matrix route with the quaternion route for the same
 * angles. The convention that the rest depends on is that the rows hold the axes and the last row
 * the translation, so a product applies its left factor first.
 */
#include "MathTestSupport.h"

#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/ScaleMatrix.h"

#include <gtest/gtest.h>

namespace
{
// Taking the array by reference keeps its 4 by 4 shape, so a call can write the rows as nested
// braces in the same order as M[Row][Col].
FMatrix MakeMatrix(const double (&Rows)[4][4])
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
        {
            Result.M[Row][Col] = Rows[Row][Col];
        }
    }
    return Result;
}

TEST(Host_MathMatrix, RowVectorsWithTheTranslationInTheLastRow)
{
    // Scale by (2, 4, 8), then move by (1, 2, 3).
    const FMatrix ScaleMove = MakeMatrix({{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 8, 0}, {1, 2, 3, 1}});
    // A position is scaled and then moved: (1 * 2 + 1, 1 * 4 + 2, 1 * 8 + 3) = (3, 6, 11). A
    // vector has no place in space, so the next call leaves the last row out.
    EXPECT_EQ(ScaleMove.TransformPosition(FVector(1, 1, 1)), FVector(3, 6, 11));
    EXPECT_EQ(ScaleMove.TransformVector(FVector(1, 1, 1)), FVector(2, 4, 8));
    EXPECT_EQ(ScaleMove.GetOrigin(), FVector(1, 2, 3));
    // The scaled axis is the row as stored, with the scale as its length; the unit axis divides
    // that length out.
    EXPECT_EQ(ScaleMove.GetScaledAxis(EAxis::Y), FVector(0, 4, 0));
    EXPECT_EQ(ScaleMove.GetUnitAxis(EAxis::Z), FVector(0, 0, 1));
    EXPECT_EQ(ScaleMove.GetScaleVector(), FVector(2, 4, 8));
    EXPECT_EQ(ScaleMove.GetColumn(3), FVector(0, 0, 0));
    // Both determinants are 2 * 4 * 8 = 64. They agree because the last column is (0, 0, 0, 1); in
    // general the second covers the upper 3x3 part alone.
    EXPECT_DOUBLE_EQ(ScaleMove.Determinant(), 64.0);
    EXPECT_DOUBLE_EQ(ScaleMove.RotDeterminant(), 64.0);
    // The inverse has to undo the move before the scale, so its translation is divided too: -1 /
    // 2, -2 / 4 and -3 / 8.
    const FMatrix Expected = MakeMatrix({{0.5, 0, 0, 0}, {0, 0.25, 0, 0}, {0, 0, 0.125, 0}, {-0.5, -0.5, -0.375, 1}});
    EXPECT_TRUE(IsNear(ScaleMove.Inverse(), Expected, 1e-15));
    EXPECT_TRUE(IsNear(ScaleMove.InverseTransformPosition(FVector(3, 6, 11)), FVector(1, 1, 1)));
    // The extra translation is added after the scale, so it arrives unscaled: (1, 2, 3) + (1, 1,
    // 1).
    EXPECT_EQ(ScaleMove.ConcatTranslation(FVector(1, 1, 1)).GetOrigin(), FVector(2, 3, 4));
}

TEST(Host_MathMatrix, ProductAppliesTheLeftMatrixFirst)
{
    const FMatrix Turn = FRotationMatrix(FRotator(0, 90, 0));
    const FMatrix Move = FRotationTranslationMatrix(FRotator::ZeroRotator, FVector(100, 0, 0));
    // Moving first puts the origin at (100, 0, 0), and the turn then carries it to (0, 100, 0).
    // Turning first leaves the origin in place, so just the move shows. Quaternion products read
    // the other way round.
    EXPECT_TRUE(IsNear((Move * Turn).TransformPosition(FVector::ZeroVector), FVector(0, 100, 0)));
    EXPECT_TRUE(IsNear((Turn * Move).TransformPosition(FVector::ZeroVector), FVector(100, 0, 0)));
    EXPECT_TRUE(IsNear(FScaleMatrix(FVector(1, 2, 3)) * FMatrix::Identity, FMatrix(FScaleMatrix(FVector(1, 2, 3)))));
}

TEST(Host_MathMatrix, GeneralInverseAndDeterminant)
{
    // The last column is not (0, 0, 0, 1), so a shortcut meant for plain scale, rotation and
    // translation would give a wrong inverse here.
    const FMatrix A = MakeMatrix({{2, 1, 0, 3}, {0, 1, 4, 1}, {1, 0, 1, 0}, {5, 2, 0, 1}});
    EXPECT_DOUBLE_EQ(A.Determinant(), -32.0);
    EXPECT_TRUE(IsNear(A * A.Inverse(), FMatrix::Identity, 1e-12));
    EXPECT_TRUE(IsNear(A.Inverse() * A, FMatrix::Identity, 1e-12));
    EXPECT_TRUE(IsNear(A.GetTransposed().GetTransposed(), A, 0.0));
    // Transposing twice would also pass if nothing were transposed, so one element is followed:
    // the 5 from row 3, column 0 must land in row 0, column 3.
    EXPECT_EQ(A.GetTransposed().M[0][3], 5.0);
    // A singular matrix has no inverse.
    EXPECT_EQ(FMatrix(ForceInit).Inverse(), FMatrix::Identity);
    EXPECT_EQ(FMatrix(), FMatrix::Identity);
}

TEST(Host_MathMatrix, RotationMatrixRowsAreTheRotatorsAxes)
{
    // Three uneven angles make the axes mix, so a wrong sign or a swapped row cannot hide behind
    // zeros.
    const FRotator Rotation(20, -130, 75);
    const FMatrix M = FRotationMatrix(Rotation);
    EXPECT_TRUE(IsNear(M.GetScaledAxis(EAxis::X), Rotation.Quaternion().GetAxisX()));
    EXPECT_TRUE(IsNear(M.GetScaledAxis(EAxis::Y), Rotation.Quaternion().GetAxisY()));
    EXPECT_TRUE(IsNear(M.GetScaledAxis(EAxis::Z), Rotation.Quaternion().GetAxisZ()));
    EXPECT_TRUE(IsNear(FRotationMatrix::Make(Rotation.Quaternion()), M));
    // A determinant of 1 means the matrix neither stretches nor mirrors.
    EXPECT_NEAR(M.RotDeterminant(), 1.0, 1e-12);
    const FMatrix Placed = FRotationTranslationMatrix(Rotation, FVector(1, 2, 3));
    // The rotation acts about the origin and the offset is added afterwards, unrotated.
    EXPECT_TRUE(IsNear(Placed.TransformPosition(FVector(4, 5, 6)),
                       Rotation.RotateVector(FVector(4, 5, 6)) + FVector(1, 2, 3)));
    // Scale does not change the rotation read back.
    EXPECT_TRUE(IsNear((FScaleMatrix(FVector(2, 3, 4)) * M).Rotator(), Rotation));
}

TEST(Host_MathMatrix, FramesFromOneAxis)
{
    // One axis leaves the spin about it open, so the expected rotators also pin down how that
    // freedom is settled. The input lengths vary and must not matter: (1, 0, 1) rises as much as
    // it goes forward, which is a pitch of 45.
    struct FCase { FMatrix Frame; FRotator Expected; };
    const FCase Cases[] = {
        {FRotationMatrix::MakeFromX(FVector(0, 5, 0)), FRotator(0, 90, 0)},
        {FRotationMatrix::MakeFromX(FVector(1, 0, 1)), FRotator(45, 0, 0)},
        {FRotationMatrix::MakeFromX(FVector(-1, -1, 0)), FRotator(0, -135, 0)},
        {FRotationMatrix::MakeFromZ(FVector(0, 0, 2)), FRotator(0, 0, 0)},
        {FRotationMatrix::MakeFromY(FVector(-1, 0, 0)), FRotator(0, 90, 0)},  // right pointing back: facing +Y
        // Two axes: X is kept; Z tilted towards +Y is a positive roll, the right side down.
        {FRotationMatrix::MakeFromXZ(FVector(1, 0, 0), FVector(0, 1, 1)), FRotator(0, 0, 45)},
        {FRotationMatrix::MakeFromXY(FVector(0, 1, 0), FVector(-1, 0, 0)), FRotator(0, 90, 0)},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(IsNear(Case.Frame.Rotator(), Case.Expected)) << Case.Expected.ToString().ToUtf8();
    }
}

TEST(Host_MathMatrix, FramesKeepTheirFirstAxisAndAreRightHanded)
{
    using FMaker = FMatrix (*)(const FVector&, const FVector&);
    // First names the axis that must keep its given direction, Second the one that may be tilted
    // to stand at right angles to it.
    struct FMakerCase { FMaker Make; EAxis::Type First; EAxis::Type Second; };
    const FMakerCase Makers[] = {
        {&FRotationMatrix::MakeFromXY, EAxis::X, EAxis::Y}, {&FRotationMatrix::MakeFromXZ, EAxis::X, EAxis::Z},
        {&FRotationMatrix::MakeFromYX, EAxis::Y, EAxis::X}, {&FRotationMatrix::MakeFromYZ, EAxis::Y, EAxis::Z},
        {&FRotationMatrix::MakeFromZX, EAxis::Z, EAxis::X}, {&FRotationMatrix::MakeFromZY, EAxis::Z, EAxis::Y},
    };
    struct FAxesCase { FVector First; FVector Second; };
    const FAxesCase Inputs[] = {
        {FVector(1, 2, 3), FVector(-2, 1, 0.5)},
        {FVector(0, 0, 4), FVector(1, 1, 0)},
        {FVector(0, 0, 1), FVector(0, 0, 7)},  // parallel: the second axis is replaced
        {FVector(3, 0, 0), FVector(-1, 0, 0)},
    };
    for (const FMakerCase& Maker : Makers)
    {
        for (const FAxesCase& Input : Inputs)
        {
            // Each maker gets each input pair, so the parallel pairs also pass through all six
            // orders of axes.
            const FMatrix Frame = Maker.Make(Input.First, Input.Second);
            FVector X, Y, Z;
            Frame.GetScaledAxes(X, Y, Z);
            const std::string Label = (Input.First.ToString() + TEXT(", ") + Input.Second.ToString()).ToUtf8();
            EXPECT_TRUE(IsNear(Frame.GetScaledAxis(Maker.First), Input.First.GetSafeNormal())) << Label;
            // With unit axes at right angles, X ^ Y = Z holds for one handedness; a mirrored frame
            // would give -Z.
            EXPECT_TRUE(IsNear(X ^ Y, Z)) << Label;
            EXPECT_NEAR(X.Size(), 1.0, 1e-12);
            EXPECT_NEAR(Y.Size(), 1.0, 1e-12);
            EXPECT_NEAR(X | Y, 0.0, 1e-12);
            // Taking the two named axes from the sum of all three leaves the remaining one,
            // without a table of which it is. For MakeFromXZ this is Y.
            const FVector Third = X + Y + Z - Frame.GetScaledAxis(Maker.First) - Frame.GetScaledAxis(Maker.Second);
            // Parallel or opposite inputs give a dot product of 1 or -1. The second input then
            // sets no direction of its own, so the checks against it are skipped.
            if (FMath::Abs(Input.First.GetSafeNormal() | Input.Second.GetSafeNormal()) < 0.99)
            {
                // The second given axis lies in the plane of the first two frame axes.
                EXPECT_NEAR(Third | Input.Second, 0.0, 1e-12) << Label;
                // The check above would also accept an axis pointing the wrong way; the sign makes
                // sure it leans towards the input.
                EXPECT_GT(Frame.GetScaledAxis(Maker.Second) | Input.Second, 0.0) << Label;
            }
        }
    }
}

TEST(Host_MathMatrix, TextForm)
{
    // Each row is followed by a space, the last one included, so the text ends in a blank.
    EXPECT_EQ(FMatrix::Identity.ToString(), FString(TEXT("[1 0 0 0] [0 1 0 0] [0 0 1 0] [0 0 0 1] ")));
}
} // namespace
