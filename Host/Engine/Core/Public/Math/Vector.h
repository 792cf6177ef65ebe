/*
 * Three-component vector maths for float or double, built from small methods that lean on each
 * other. Lengths come from the squared lengths, distances from the length of a difference, and the
 * normalising methods divide by a length after testing the squared one against a tolerance.
 * Projections and the plane helpers rest on the dot product and expect unit normals unless they
 * divide by the squared length themselves. Rotators and quaternions are derived from the direction
 * alone, with the quaternion going through the rotator.
 */
#pragma once

// A point or direction in the engine's frame: X forward, Y right, Z up (left-handed), in world units.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TVector
{
    static_assert(std::is_floating_point_v<T>, "TVector holds float or double components");

    using FReal = T;

    T X = T(0);
    T Y = T(0);
    T Z = T(0);

    // Declared here and defined below the struct, because the type is still incomplete at this
    // point and cannot hold a constexpr member of itself.
    static const TVector ZeroVector;
    static const TVector OneVector;
    static const TVector UpVector;
    static const TVector DownVector;
    static const TVector ForwardVector;
    static const TVector BackwardVector;
    static const TVector RightVector;
    static const TVector LeftVector;
    static const TVector XAxisVector;
    static const TVector YAxisVector;
    static const TVector ZAxisVector;

    // Unlike the static constants above, these functions can be used inside constant expressions.
    static constexpr TVector Zero() { return TVector(T(0)); }
    static constexpr TVector One() { return TVector(T(1)); }
    static constexpr TVector UnitX() { return TVector(T(1), T(0), T(0)); }
    static constexpr TVector UnitY() { return TVector(T(0), T(1), T(0)); }
    static constexpr TVector UnitZ() { return TVector(T(0), T(0), T(1)); }

    // Unlike the engine, which leaves them undefined, the components start at zero.
    constexpr TVector() = default;
    // Neither tag constructor names a component, so the field initialisers apply and both give (0,
    // 0, 0), ENoInit included.
    constexpr explicit TVector(EForceInit) {}
    constexpr explicit TVector(ENoInit) {}
    // Explicit, so a lone scalar never turns into a vector unnoticed.
    constexpr explicit TVector(T InF) : X(InF), Y(InF), Z(InF) {}
    constexpr TVector(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit TVector(const TVector2<T>& V, T InZ);

    // Explicit because double to float can lose precision. The constraint leaves same-type copies
    // to the implicit copy constructor.
    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TVector(const TVector<FArg>& From) : X(T(From.X)), Y(T(From.Y)), Z(T(From.Z))
    {
    }

    void Set(T InX, T InY, T InZ)
    {
        X = InX;
        Y = InY;
        Z = InZ;
    }

    // Arithmetic, componentwise unless named otherwise.

    constexpr TVector operator+(const TVector& V) const { return TVector(X + V.X, Y + V.Y, Z + V.Z); }
    constexpr TVector operator-(const TVector& V) const { return TVector(X - V.X, Y - V.Y, Z - V.Z); }
    constexpr TVector operator*(const TVector& V) const { return TVector(X * V.X, Y * V.Y, Z * V.Z); }
    constexpr TVector operator/(const TVector& V) const { return TVector(X / V.X, Y / V.Y, Z / V.Z); }
    constexpr TVector operator-() const { return TVector(-X, -Y, -Z); }

    // The scalar overloads accept int, float or double and cast to T before calculating, so an
    // integer divides as a fraction: (1, 2, 3) / 2 gives (0.5, 1, 1.5).
    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TVector operator+(FArg Bias) const
    {
        return TVector(X + T(Bias), Y + T(Bias), Z + T(Bias));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TVector operator-(FArg Bias) const
    {
        return TVector(X - T(Bias), Y - T(Bias), Z - T(Bias));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TVector operator*(FArg Scale) const
    {
        return TVector(X * T(Scale), Y * T(Scale), Z * T(Scale));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TVector operator/(FArg Scale) const
    {
        return TVector(X / T(Scale), Y / T(Scale), Z / T(Scale));
    }

    // The right side is computed in full before the assignment, so V may be this same vector.
    TVector& operator+=(const TVector& V) { return *this = *this + V; }
    TVector& operator-=(const TVector& V) { return *this = *this - V; }
    TVector& operator*=(const TVector& V) { return *this = *this * V; }
    TVector& operator/=(const TVector& V) { return *this = *this / V; }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    TVector& operator*=(FArg Scale)
    {
        return *this = *this * Scale;
    }

    // Scale is a copy, so V /= V.X divides all three components by the old X.
    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    TVector& operator/=(FArg Scale)
    {
        return *this = *this / Scale;
    }

    // Exact comparison: -0 equals 0, and a NaN component makes a vector unequal even to itself.
    // Equals is the tolerant form.
    constexpr bool operator==(const TVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const TVector& V) const { return !(*this == V); }

    // Dot product.
    constexpr T operator|(const TVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product; X ^ Y is Z.
    constexpr TVector operator^(const TVector& V) const
    {
        // Swapping the operands flips the sign: for Y ^ X the last term is 0 * 0 - 1 * 1 = -1,
        // which is -Z. Parallel vectors give zero.
        return TVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
    }

    // The operators | and ^ bind more loosely than arithmetic and comparisons, so A | B > 0 parses
    // as A | (B > 0). The named forms need no extra parentheses.
    constexpr T Dot(const TVector& V) const { return *this | V; }
    constexpr TVector Cross(const TVector& V) const { return *this ^ V; }
    static constexpr T DotProduct(const TVector& A, const TVector& B) { return A | B; }
    static constexpr TVector CrossProduct(const TVector& A, const TVector& B) { return A ^ B; }

    T& operator[](int32 Index)
    {
        // Any index other than 0 or 1 falls through to Z below, so this check is what catches a
        // bad one.
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    T operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    T GetComponentForAxis(EAxis::Type Axis) const
    {
        // An axis other than X, Y or Z reads as 0 instead of failing.
        return Axis == EAxis::X ? X : (Axis == EAxis::Y ? Y : (Axis == EAxis::Z ? Z : T(0)));
    }

    void SetComponentForAxis(EAxis::Type Axis, T Component)
    {
        // None writes nothing. The index below relies on the X, Y and Z enumerators being 1, 2 and
        // 3.
        if (Axis != EAxis::None)
        {
            (*this)[int32(Axis) - 1] = Component;
        }
    }

    // Lengths and distances.

    T Size() const { return FMath::Sqrt(SizeSquared()); }
    T Length() const { return Size(); }
    // Enough for comparing lengths, without the root. (3, 4, 12) gives 9 + 16 + 144 = 169, so Size
    // is 13, while Size2D is 5. In float, a component above roughly 1.8e19 overflows to infinity
    // when squared.
    constexpr T SizeSquared() const { return X * X + Y * Y + Z * Z; }
    constexpr T SquaredLength() const { return SizeSquared(); }
    T Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
    constexpr T SizeSquared2D() const { return X * X + Y * Y; }

    static T Dist(const TVector& A, const TVector& B) { return (B - A).Size(); }
    static T Distance(const TVector& A, const TVector& B) { return Dist(A, B); }
    // Compare this with a squared radius, not with the radius itself.
    static constexpr T DistSquared(const TVector& A, const TVector& B) { return (B - A).SizeSquared(); }
    static T DistXY(const TVector& A, const TVector& B) { return (B - A).Size2D(); }
    static T Dist2D(const TVector& A, const TVector& B) { return DistXY(A, B); }
    static constexpr T DistSquaredXY(const TVector& A, const TVector& B) { return (B - A).SizeSquared2D(); }
    static constexpr T DistSquared2D(const TVector& A, const TVector& B) { return DistSquaredXY(A, B); }

    // Comparisons.

    bool Equals(const TVector& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // The limit is inclusive and applies per component, so accepted vectors can lie up to
        // about 1.73 times Tolerance apart. NaN fails, and so do two equal infinities, since their
        // difference is NaN.
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
               FMath::Abs(Z - V.Z) <= Tolerance;
    }

    bool AllComponentsEqual(T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // All three pairs are needed because closeness does not carry over: with a tolerance of 1,
        // (1, 0, 2) passes the first two tests but fails Y against Z.
        return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
    }

    bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Equals(ZeroVector, Tolerance); }
    constexpr bool IsZero() const { return X == T(0) && Y == T(0) && Z == T(0); }
    bool IsUnit(T LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // The tolerance is on the squared length, where an error is about doubled: a length of
        // 1.01 is off by 0.0201 here.
        return FMath::Abs(T(1) - SizeSquared()) < LengthSquaredTolerance;
    }
    bool IsNormalized() const { return IsUnit(UE_THRESH_VECTOR_NORMALIZED); }
    // True for infinities as well as NaN, since it tests for finite values.
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

    // Componentwise helpers.

    constexpr T GetMax() const { return FMath::Max3(X, Y, Z); }
    constexpr T GetMin() const { return FMath::Min3(X, Y, Z); }
    constexpr T GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
    constexpr T GetAbsMin() const { return FMath::Min3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
    constexpr TVector GetAbs() const { return TVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
    // Picks per component, so the result may match neither input: (1, 5, 3) and (4, 2, 3) give (1,
    // 2, 3).
    constexpr TVector ComponentMin(const TVector& V) const
    {
        return TVector(FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z));
    }
    constexpr TVector ComponentMax(const TVector& V) const
    {
        return TVector(FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z));
    }
    static constexpr TVector Min(const TVector& A, const TVector& B) { return A.ComponentMin(B); }
    static constexpr TVector Max(const TVector& A, const TVector& B) { return A.ComponentMax(B); }

    // 1 for every component at or above zero (including -0), -1 below.
    constexpr TVector GetSignVector() const
    {
        // NaN fails the comparison and therefore yields -1.
        return TVector(X >= T(0) ? T(1) : T(-1), Y >= T(0) ? T(1) : T(-1), Z >= T(0) ? T(1) : T(-1));
    }

    TVector GridSnap(const T& GridSz) const
    {
        return TVector(FMath::GridSnap(X, GridSz), FMath::GridSnap(Y, GridSz), FMath::GridSnap(Z, GridSz));
    }

    // Each component clamped to [-Radius, Radius].
    TVector BoundToCube(T Radius) const
    {
        // Radius must not be negative, or the bounds swap. Clamping each component can turn the
        // direction: (9, 3, 0) with 5 becomes (5, 3, 0). GetClampedToMaxSize keeps it.
        return TVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius),
                       FMath::Clamp(Z, -Radius, Radius));
    }

    TVector BoundToBox(const TVector& Min, const TVector& Max) const
    {
        return TVector(FMath::Clamp(X, Min.X, Max.X), FMath::Clamp(Y, Min.Y, Max.Y), FMath::Clamp(Z, Min.Z, Max.Z));
    }

    TVector GetClampedToMaxSize(T MaxSize) const
    {
        // Also catches negative sizes, whose square below would look like a valid limit.
        if (MaxSize < UE_KINDA_SMALL_NUMBER)
        {
            return ZeroVector;
        }
        const T SquaredSize = SizeSquared();
        // The root is taken only when the vector is too long. (6, 8, 0) with a limit of 5 has 100
        // > 25, is scaled by 5 / 10 and becomes (3, 4, 0).
        return SquaredSize > FMath::Square(MaxSize) ? *this * (MaxSize / FMath::Sqrt(SquaredSize)) : *this;
    }

    // Normals.

    // Scales to unit length when the squared length is above Tolerance; otherwise leaves the vector and says no.
    bool Normalize(T Tolerance = UE_SMALL_NUMBER)
    {
        const T SquareSum = SizeSquared();
        // Tolerance is compared with the squared length: 0.01 demands a length above 0.1. On false
        // the vector may still be short and not of unit length, so callers need the result.
        if (SquareSum > Tolerance)
        {
            *this /= FMath::Sqrt(SquareSum);
            return true;
        }
        return false;
    }

    // A squared length of exactly 1 is kept as it is, one of at least Tolerance is divided by the length, and a
    // shorter vector gives ResultIfZero.
    TVector GetSafeNormal(T Tolerance = UE_SMALL_NUMBER, const TVector& ResultIfZero = ZeroVector) const
    {
        const T SquareSum = SizeSquared();
        // Comes before the tolerance test, so a unit vector is returned even when Tolerance is
        // above 1.
        if (SquareSum == T(1))
        {
            return *this;
        }
        // Keep Tolerance above zero: a zero vector is not less than 0 and would go on to the
        // division.
        if (SquareSum < Tolerance)
        {
            return ResultIfZero;
        }
        return *this / FMath::Sqrt(SquareSum);
    }

    // The same rule on X and Y only; Z of the result is 0.
    TVector GetSafeNormal2D(T Tolerance = UE_SMALL_NUMBER, const TVector& ResultIfZero = ZeroVector) const
    {
        const T SquareSum = SizeSquared2D();
        if (SquareSum == T(1))
        {
            // Z is cleared even though the XY part is already of unit length: (1, 0, 5) gives (1,
            // 0, 0).
            return Z == T(0) ? *this : TVector(X, Y, T(0));
        }
        if (SquareSum < Tolerance)
        {
            // Handed back as given, so a Z in ResultIfZero survives.
            return ResultIfZero;
        }
        const T Length = FMath::Sqrt(SquareSum);
        // Divides by the XY length alone: (3, 4, 12) gives (0.6, 0.8, 0).
        return TVector(X / Length, Y / Length, T(0));
    }

    // No check for a zero length: the caller knows the vector is long enough.
    TVector GetUnsafeNormal() const { return *this / Size(); }

    void ToDirectionAndLength(TVector& OutDir, T& OutLength) const
    {
        OutLength = Size();
        // The threshold applies to the plain length here, not its square. A shorter vector gets a
        // zero direction, but OutLength still holds its real length.
        OutDir = OutLength > UE_SMALL_NUMBER ? *this / OutLength : ZeroVector;
    }

    // Projections and reflections.

    TVector ProjectOnTo(const TVector& A) const { return A * ((*this | A) / (A | A)); }
    // Needs a unit Normal, as it skips the division by A | A that ProjectOnTo makes. A normal of
    // length 2 would give a result four times too large.
    TVector ProjectOnToNormal(const TVector& Normal) const { return Normal * (*this | Normal); }
    TVector MirrorByVector(const TVector& MirrorNormal) const
    {
        // Reverses the part along the unit normal and keeps the rest: (1, 0, -1) mirrored by (0,
        // 0, 1) has a dot product of -1 and becomes (1, 0, 1).
        return *this - MirrorNormal * (T(2) * (*this | MirrorNormal));
    }

    static TVector VectorPlaneProject(const TVector& V, const TVector& PlaneNormal)
    {
        return V - V.ProjectOnToNormal(PlaneNormal);
    }

    // Signed distance of Point from the plane through PlaneBase with the unit normal PlaneNormal.
    static T PointPlaneDist(const TVector& Point, const TVector& PlaneBase, const TVector& PlaneNormal)
    {
        return (Point - PlaneBase) | PlaneNormal;
    }

    static TVector PointPlaneProject(const TVector& Point, const TVector& PlaneBase, const TVector& PlaneNormal)
    {
        // Steps back along the normal by the signed distance, which works from either side: (0, 0,
        // 5) over a base at height 2 is 3 away and lands at height 2.
        return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
    }

    // TPlane<T> depends on T, so its members are looked up on instantiation and the full type can
    // follow at the end of the header.
    static TVector PointPlaneProject(const TVector& Point, const TPlane<T>& Plane)
    {
        return Point - Plane.GetNormal() * Plane.PlaneDot(Point);
    }

    static bool Parallel(const TVector& Normal1, const TVector& Normal2, T ParallelCosineThreshold = T(0.999845))
    {
        // Both normals must be of unit length. Abs makes opposite directions count as parallel,
        // and the default cosine allows about one degree.
        return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
    }

    // Angles and rotations.

    // The angle of the XY part from +X towards +Y, in radians.
    T HeadingAngle() const { return FMath::Atan2(Y, X); }

    // Cosine of the angle between the XY parts of both vectors.
    T CosineAngle2D(const TVector& B) const
    {
        // If either XY part is too short to normalise, the result is 0, the same as for
        // perpendicular vectors.
        return TVector(X, Y, T(0)).GetSafeNormal() | TVector(B.X, B.Y, T(0)).GetSafeNormal();
    }

    // Turns about a unit axis; positive angles turn X towards Y about Z, as yaw does.
    TVector RotateAngleAxisRad(T AngleRad, const TVector& Axis) const
    {
        T S;
        T C;
        FMath::SinCos(&S, &C, AngleRad);
        // Rodrigues' formula: the part along Axis stays and the rest turns around it. For +X about
        // +Z by 90 degrees, C is 0 and S is 1, leaving Z ^ X = +Y. Swapping that cross product
        // would reverse the turn.
        return *this * C + (Axis ^ *this) * S + Axis * ((Axis | *this) * (T(1) - C));
    }

    TVector RotateAngleAxis(T AngleDeg, const TVector& Axis) const
    {
        return RotateAngleAxisRad(FMath::DegreesToRadians(AngleDeg), Axis);
    }

    // The rotator that turns +X onto this direction: yaw from X and Y, pitch from the height, no roll.
    TRotator<T> ToOrientationRotator() const
    {
        // The arguments are pitch, yaw, roll in degrees. Size2D is never negative, so pitch stays
        // within -90 to 90. (1, 1, 0) gives yaw 45, and straight up gives pitch 90 with yaw 0. The
        // length does not matter.
        return TRotator<T>(FMath::RadiansToDegrees(FMath::Atan2(Z, Size2D())),
                           FMath::RadiansToDegrees(FMath::Atan2(Y, X)), T(0));
    }

    TRotator<T> Rotation() const { return ToOrientationRotator(); }
    TQuat<T> ToOrientationQuat() const { return ToOrientationRotator().Quaternion(); }

    // Three decimals only, so 0.0004 prints as 0.000 and the text cannot restore the exact value.
    FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z); }
};

// The constexpr constructor and constant arguments let these be initialised at compile time,
// before any dynamic initialiser could read them, for instance through the ZeroVector default
// arguments.
template <typename T> const TVector<T> TVector<T>::ZeroVector(T(0), T(0), T(0));
template <typename T> const TVector<T> TVector<T>::OneVector(T(1), T(1), T(1));
template <typename T> const TVector<T> TVector<T>::UpVector(T(0), T(0), T(1));
template <typename T> const TVector<T> TVector<T>::DownVector(T(0), T(0), T(-1));
template <typename T> const TVector<T> TVector<T>::ForwardVector(T(1), T(0), T(0));
template <typename T> const TVector<T> TVector<T>::BackwardVector(T(-1), T(0), T(0));
template <typename T> const TVector<T> TVector<T>::RightVector(T(0), T(1), T(0));
template <typename T> const TVector<T> TVector<T>::LeftVector(T(0), T(-1), T(0));
template <typename T> const TVector<T> TVector<T>::XAxisVector(T(1), T(0), T(0));
template <typename T> const TVector<T> TVector<T>::YAxisVector(T(0), T(1), T(0));
template <typename T> const TVector<T> TVector<T>::ZAxisVector(T(0), T(0), T(1));

template <typename T>
constexpr TVector<T>::TVector(const TVector2<T>& V, T InZ) : X(V.X), Y(V.Y), Z(InZ)
{
}

// The member operator only takes the scalar on the right; this one allows 2 * V.
template <typename FArg, typename T>
    requires std::is_arithmetic_v<FArg>
constexpr TVector<T> operator*(FArg Scale, const TVector<T>& V)
{
    return V * Scale;
}

template <typename T>
uint32 GetTypeHash(const TVector<T>& V)
{
    // The leading :: reaches the global overloads for the components, which this function's own
    // name would otherwise hide. No tolerance applies, so vectors that Equals accepts can hash
    // differently.
    return HashCombine(HashCombine(::GetTypeHash(V.X), ::GetTypeHash(V.Y)), ::GetTypeHash(V.Z));
}
} // namespace UE::Math

// The types that Rotation(), ToOrientationQuat() and the plane projection hand back.
#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector2D.h"
