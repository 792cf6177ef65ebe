/*
 * Builds, chains, inverts and takes apart 4x4 transforms. Matrices are made from rows, axes or
 * another precision, combined with operator*, and applied through TransformPosition or
 * TransformVector. Determinant and Inverse share FMinors, so they agree on which matrices are
 * singular. ToQuat and Rotator read the rotation back out of the axis rows. The includes at the
 * end complete the types used in the template bodies; they come last because headers such as
 * Quat.h include this one in turn.
 */
#pragma once

// A 4x4 matrix over row vectors, as the engine's: M[Row][Column], a point P becomes P * M, rows 0 to 2 are the
// images of the X, Y and Z axes and row 3 the translation. A * B applies A first, then B.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/RotatorAxes.h"
#include "Math/UnrealMathUtility.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TMatrix
{
    static_assert(std::is_floating_point_v<T>, "TMatrix holds float or double elements");

    using FReal = T;

    T M[4][4] = {
        {T(1), T(0), T(0), T(0)}, {T(0), T(1), T(0), T(0)}, {T(0), T(0), T(1), T(0)}, {T(0), T(0), T(0), T(1)}};

    static const TMatrix Identity;

    // Default construction gives the identity; ForceInit gives all zeros, as the engine's does.
    constexpr TMatrix() = default;
    // M{} overrides the identity initialiser of the member. Without it the sums in operator* would
    // start with ones on the diagonal.
    constexpr explicit TMatrix(EForceInit) : M{} {}

    // The planes serve only as four-component rows: each W goes into the last column unchanged,
    // with no sign flip.
    constexpr TMatrix(const TPlane<T>& InX, const TPlane<T>& InY, const TPlane<T>& InZ, const TPlane<T>& InW)
        : M{{InX.X, InX.Y, InX.Z, InX.W}, {InY.X, InY.Y, InY.Z, InY.W}, {InZ.X, InZ.Y, InZ.Z, InZ.W},
            {InW.X, InW.Y, InW.Z, InW.W}}
    {
    }

    // Three axes and a translation; the last column is (0, 0, 0, 1).
    constexpr TMatrix(const TVector<T>& InX, const TVector<T>& InY, const TVector<T>& InZ, const TVector<T>& InW)
        : M{{InX.X, InX.Y, InX.Z, T(0)}, {InY.X, InY.Y, InY.Z, T(0)}, {InZ.X, InZ.Y, InZ.Z, T(0)},
            {InW.X, InW.Y, InW.Z, T(1)}}
    {
    }

    // The constraint leaves copies of the same type to the ordinary copy constructor; explicit
    // keeps a loss of precision from double to float visible at the call.
    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TMatrix(const TMatrix<FArg>& From)
    {
        for (int32 Row = 0; Row < 4; ++Row)
        {
            for (int32 Col = 0; Col < 4; ++Col)
            {
                M[Row][Col] = T(From.M[Row][Col]);
            }
        }
    }

    void SetIdentity() { *this = Identity; }

    constexpr TMatrix operator*(const TMatrix& Other) const
    {
        // Summing into a separate matrix leaves both operands intact, so A *= A works too.
        TMatrix Result(ForceInit);
        for (int32 Row = 0; Row < 4; ++Row)
        {
            for (int32 Col = 0; Col < 4; ++Col)
            {
                for (int32 K = 0; K < 4; ++K)
                {
                    // Row of the left matrix times column of the right. For translations of 1 and
                    // then 2 along X, M[3][0] becomes 1 * 1 + 1 * 2 = 3.
                    Result.M[Row][Col] += M[Row][K] * Other.M[K][Col];
                }
            }
        }
        return Result;
    }

    TMatrix& operator*=(const TMatrix& Other) { return *this = *this * Other; }

    constexpr bool operator==(const TMatrix& Other) const
    {
        for (int32 Row = 0; Row < 4; ++Row)
        {
            for (int32 Col = 0; Col < 4; ++Col)
            {
                // Exact comparison; a NaN element makes a matrix unequal even to itself.
                if (M[Row][Col] != Other.M[Row][Col])
                {
                    return false;
                }
            }
        }
        return true;
    }

    constexpr bool operator!=(const TMatrix& Other) const { return !(*this == Other); }

    bool Equals(const TMatrix& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        for (int32 Row = 0; Row < 4; ++Row)
        {
            for (int32 Col = 0; Col < 4; ++Col)
            {
                // The tolerance is absolute, so a large translation is held to the same margin as
                // a unit axis.
                if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
                {
                    return false;
                }
            }
        }
        return true;
    }

    // Points and directions. The engine hands back a four-component vector; here the W of an affine matrix is
    // dropped, as every caller does.

    constexpr TVector<T> TransformPosition(const TVector<T>& V) const
    {
        // Equals (V, 1) times the matrix with the fourth component left out. There is no division
        // by W, so the last column has no influence.
        return TransformVector(V) + TVector<T>(M[3][0], M[3][1], M[3][2]);
    }

    // Treats V as having W = 0, so row 3 does not move it. Scale does apply, and the length of a
    // direction may change.
    constexpr TVector<T> TransformVector(const TVector<T>& V) const
    {
        return TVector<T>(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0], V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1],
                          V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2]);
    }

    // Every call computes a full inverse, so for many points it is cheaper to keep Inverse() and
    // reuse it. With a singular matrix V comes back unmoved, because the inverse is then the
    // identity.
    TVector<T> InverseTransformPosition(const TVector<T>& V) const { return Inverse().TransformPosition(V); }
    TVector<T> InverseTransformVector(const TVector<T>& V) const { return Inverse().TransformVector(V); }

    // Algebra.

    constexpr TMatrix GetTransposed() const
    {
        TMatrix Result(ForceInit);
        for (int32 Row = 0; Row < 4; ++Row)
        {
            for (int32 Col = 0; Col < 4; ++Col)
            {
                Result.M[Row][Col] = M[Col][Row];
            }
        }
        return Result;
    }

    T Determinant() const
    {
        const FMinors Minors(*this);
        return Minors.Determinant();
    }

    // Determinant of the 3x3 rotation and scale part; negative when the matrix mirrors.
    T RotDeterminant() const
    {
        // Expanded down the first column. Scales of 2, 3 and -1 along the axes give -6, the sign
        // showing the mirroring.
        return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) +
               M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
    }

    // A singular matrix has no inverse; it gives the identity.
    TMatrix Inverse() const
    {
        const FMinors Minors(*this);
        const T Det = Minors.Determinant();
        // Only an exact zero is refused, which lets small but invertible matrices through: a
        // uniform scale of 0.001 has a determinant of about 1e-9. The caller cannot tell the
        // fallback from a true identity result, and can check Determinant() first where that
        // matters.
        if (Det == T(0))
        {
            return Identity;
        }
        const T (&A)[4][4] = M;
        const T* S = Minors.Top;
        const T* C = Minors.Bottom;
        const T Inv = T(1) / Det;
        TMatrix Result(ForceInit);
        // Each element is a signed 3x3 cofactor, already transposed, over the determinant. Columns
        // 0 and 1 of the result use the bottom minors, columns 2 and 3 the top ones. For a uniform
        // scale of 2 the determinant is 8, C[5] is 2 and this element is 2 * 2 / 8 = 0.5.
        Result.M[0][0] = (A[1][1] * C[5] - A[1][2] * C[4] + A[1][3] * C[3]) * Inv;
        Result.M[0][1] = (-A[0][1] * C[5] + A[0][2] * C[4] - A[0][3] * C[3]) * Inv;
        Result.M[0][2] = (A[3][1] * S[5] - A[3][2] * S[4] + A[3][3] * S[3]) * Inv;
        Result.M[0][3] = (-A[2][1] * S[5] + A[2][2] * S[4] - A[2][3] * S[3]) * Inv;
        Result.M[1][0] = (-A[1][0] * C[5] + A[1][2] * C[2] - A[1][3] * C[1]) * Inv;
        Result.M[1][1] = (A[0][0] * C[5] - A[0][2] * C[2] + A[0][3] * C[1]) * Inv;
        Result.M[1][2] = (-A[3][0] * S[5] + A[3][2] * S[2] - A[3][3] * S[1]) * Inv;
        Result.M[1][3] = (A[2][0] * S[5] - A[2][2] * S[2] + A[2][3] * S[1]) * Inv;
        Result.M[2][0] = (A[1][0] * C[4] - A[1][1] * C[2] + A[1][3] * C[0]) * Inv;
        Result.M[2][1] = (-A[0][0] * C[4] + A[0][1] * C[2] - A[0][3] * C[0]) * Inv;
        Result.M[2][2] = (A[3][0] * S[4] - A[3][1] * S[2] + A[3][3] * S[0]) * Inv;
        Result.M[2][3] = (-A[2][0] * S[4] + A[2][1] * S[2] - A[2][3] * S[0]) * Inv;
        Result.M[3][0] = (-A[1][0] * C[3] + A[1][1] * C[1] - A[1][2] * C[0]) * Inv;
        Result.M[3][1] = (A[0][0] * C[3] - A[0][1] * C[1] + A[0][2] * C[0]) * Inv;
        Result.M[3][2] = (-A[3][0] * S[3] + A[3][1] * S[1] - A[3][2] * S[0]) * Inv;
        Result.M[3][3] = (A[2][0] * S[3] - A[2][1] * S[1] + A[2][2] * S[0]) * Inv;
        return Result;
    }

    // Axes and origin.

    TVector<T> GetScaledAxis(EAxis::Type Axis) const
    {
        switch (Axis)
        {
        case EAxis::X:
            return TVector<T>(M[0][0], M[0][1], M[0][2]);
        case EAxis::Y:
            return TVector<T>(M[1][0], M[1][1], M[1][2]);
        case EAxis::Z:
            return TVector<T>(M[2][0], M[2][1], M[2][2]);
        // Any value other than the three axes gives a zero vector instead of failing.
        default:
            return TVector<T>::ZeroVector;
        }
    }

    // The safe normal avoids dividing by zero when an axis has been scaled to nothing.
    TVector<T> GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }

    void GetScaledAxes(TVector<T>& OutX, TVector<T>& OutY, TVector<T>& OutZ) const
    {
        OutX = GetScaledAxis(EAxis::X);
        OutY = GetScaledAxis(EAxis::Y);
        OutZ = GetScaledAxis(EAxis::Z);
    }

    void GetUnitAxes(TVector<T>& OutX, TVector<T>& OutY, TVector<T>& OutZ) const
    {
        OutX = GetUnitAxis(EAxis::X);
        OutY = GetUnitAxis(EAxis::Y);
        OutZ = GetUnitAxis(EAxis::Z);
    }

    // Index is a row from 0 to 3, counted from zero unlike EAxis, where X is 1. The fourth column
    // is left as it was.
    void SetAxis(int32 Index, const TVector<T>& Axis)
    {
        M[Index][0] = Axis.X;
        M[Index][1] = Axis.Y;
        M[Index][2] = Axis.Z;
    }

    constexpr TVector<T> GetOrigin() const { return TVector<T>(M[3][0], M[3][1], M[3][2]); }
    void SetOrigin(const TVector<T>& Origin) { SetAxis(3, Origin); }

    // Reads down rows 0 to 2 and skips the translation row. For a pure rotation these columns are
    // the axes of the inverse.
    TVector<T> GetColumn(int32 Index) const { return TVector<T>(M[0][Index], M[1][Index], M[2][Index]); }

    // The length of each axis; shorter than Tolerance counts as 0.
    TVector<T> GetScaleVector(T Tolerance = UE_SMALL_NUMBER) const
    {
        TVector<T> Scale;
        for (int32 Index = 0; Index < 3; ++Index)
        {
            // The + 1 maps row 0 to EAxis::X. Tolerance is held against the squared length, so a
            // Tolerance of 0.01 turns an axis of length 0.05 (squared 0.0025) into 0. Lengths
            // carry no sign, so mirroring shows only in RotDeterminant.
            const T SquareSum = GetScaledAxis(EAxis::Type(Index + 1)).SizeSquared();
            Scale[Index] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : T(0);
        }
        return Scale;
    }

    TMatrix ConcatTranslation(const TVector<T>& Translation) const
    {
        TMatrix Result(*this);
        // Adds the offset after the whole transform, so it is not rotated or scaled by the axes.
        Result.SetOrigin(GetOrigin() + Translation);
        return Result;
    }

    // Rotation of the axes, whatever their scale.

    TRotator<T> Rotator() const { return Private::RotatorFromAxes(GetScaledAxis(EAxis::X), GetScaledAxis(EAxis::Z)); }

    // The axes must be at right angles and not mirrored; taking unit axes removes scale but
    // corrects neither of those.
    TQuat<T> ToQuat() const
    {
        TVector<T> AxisX, AxisY, AxisZ;
        GetUnitAxes(AxisX, AxisY, AxisZ);
        const T R[3][3] = {{AxisX.X, AxisX.Y, AxisX.Z}, {AxisY.X, AxisY.Y, AxisY.Z}, {AxisZ.X, AxisZ.Y, AxisZ.Z}};
        const T Trace = R[0][0] + R[1][1] + R[2][2];
        TQuat<T> Q;
        // Divide by the largest of the four candidates so that no small difference is blown up.
        if (Trace > T(0))
        {
            // For a rotation the trace is 4 * W * W - 1, so S is 4 * |W|, and the branch condition
            // keeps it above 2.
            const T S = T(2) * FMath::Sqrt(Trace + T(1));
            // The order of the differences follows from the axes being rows. A quarter turn from X
            // to Y has trace 1 and S of about 2.828, giving Z = 2 / 2.828 and W = 0.707, about
            // 0.707 each.
            Q = TQuat<T>((R[1][2] - R[2][1]) / S, (R[2][0] - R[0][2]) / S, (R[0][1] - R[1][0]) / S, T(0.25) * S);
        }
        else if (R[0][0] > R[1][1] && R[0][0] > R[2][2])
        {
            // Here S is 4 * |X|. A half turn about X has the diagonal (1, -1, -1), so S is 4, X is
            // 1 and W is 0, where dividing by W would fail.
            const T S = T(2) * FMath::Sqrt(T(1) + R[0][0] - R[1][1] - R[2][2]);
            Q = TQuat<T>(T(0.25) * S, (R[1][0] + R[0][1]) / S, (R[2][0] + R[0][2]) / S, (R[1][2] - R[2][1]) / S);
        }
        else if (R[1][1] > R[2][2])
        {
            const T S = T(2) * FMath::Sqrt(T(1) + R[1][1] - R[0][0] - R[2][2]);
            Q = TQuat<T>((R[1][0] + R[0][1]) / S, T(0.25) * S, (R[2][1] + R[1][2]) / S, (R[2][0] - R[0][2]) / S);
        }
        else
        {
            // Z is the divisor here; a half turn about Z, with the diagonal (-1, -1, 1), ends in
            // this branch with S = 4.
            const T S = T(2) * FMath::Sqrt(T(1) + R[2][2] - R[0][0] - R[1][1]);
            Q = TQuat<T>((R[2][0] + R[0][2]) / S, (R[2][1] + R[1][2]) / S, T(0.25) * S, (R[0][1] - R[1][0]) / S);
        }
        // Takes out the rounding error left by the unit axes and the divisions.
        return Q.GetNormalized();
    }

    // One "[a b c d] " group a row.
    FString ToString() const
    {
        FString Output;
        for (int32 Row = 0; Row < 4; ++Row)
        {
            // The space after the bracket also follows the last row, so the text ends in a space.
            Output += FString::Printf(TEXT("[%g %g %g %g] "), M[Row][0], M[Row][1], M[Row][2], M[Row][3]);
        }
        return Output;
    }

private:
    // The 2x2 determinants of the top two rows and of the bottom two, shared by Determinant and Inverse.
    struct FMinors
    {
        // Entries 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both arrays.
        // Inverse and Determinant index by this order, so it cannot change in one place alone.
        T Top[6];
        T Bottom[6];

        explicit FMinors(const TMatrix& Matrix)
        {
            const T (&A)[4][4] = Matrix.M;
            Top[0] = A[0][0] * A[1][1] - A[1][0] * A[0][1];
            Top[1] = A[0][0] * A[1][2] - A[1][0] * A[0][2];
            Top[2] = A[0][0] * A[1][3] - A[1][0] * A[0][3];
            Top[3] = A[0][1] * A[1][2] - A[1][1] * A[0][2];
            Top[4] = A[0][1] * A[1][3] - A[1][1] * A[0][3];
            Top[5] = A[0][2] * A[1][3] - A[1][2] * A[0][3];
            Bottom[0] = A[2][0] * A[3][1] - A[3][0] * A[2][1];
            Bottom[1] = A[2][0] * A[3][2] - A[3][0] * A[2][2];
            Bottom[2] = A[2][0] * A[3][3] - A[3][0] * A[2][3];
            Bottom[3] = A[2][1] * A[3][2] - A[3][1] * A[2][2];
            Bottom[4] = A[2][1] * A[3][3] - A[3][1] * A[2][3];
            Bottom[5] = A[2][2] * A[3][3] - A[3][2] * A[2][3];
        }

        T Determinant() const
        {
            return Top[0] * Bottom[5] - Top[1] * Bottom[4] + Top[2] * Bottom[3] + Top[3] * Bottom[2] -
                   Top[4] * Bottom[1] + Top[5] * Bottom[0];
        }
    };
};

// Defined outside the struct because the type is still incomplete within its own body.
template <typename T>
const TMatrix<T> TMatrix<T>::Identity(TPlane<T>(T(1), T(0), T(0), T(0)), TPlane<T>(T(0), T(1), T(0), T(0)),
                                      TPlane<T>(T(0), T(0), T(1), T(0)), TPlane<T>(T(0), T(0), T(0), T(1)));
} // namespace UE::Math

#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
