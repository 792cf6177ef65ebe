#pragma once

// A rotation as a unit quaternion. A * B is the rotation B followed by A, as in the engine.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/RotatorAxes.h"
#include "Math/UnrealMathUtility.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TQuat
{
    static_assert(std::is_floating_point_v<T>, "TQuat holds float or double components");

    using FReal = T;

    T X = T(0);
    T Y = T(0);
    T Z = T(0);
    T W = T(1);

    static const TQuat Identity;

    // Default construction gives the identity; ForceInit gives all zeros, as the engine's does.
    constexpr TQuat() = default;
    constexpr explicit TQuat(EForceInit) : W(T(0)) {}
    constexpr TQuat(T InX, T InY, T InZ, T InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    explicit TQuat(const TRotator<T>& R) { *this = R.Quaternion(); }
    explicit TQuat(const TMatrix<T>& M) { *this = M.ToQuat(); }

    // A turn of AngleRad about the unit vector Axis; positive turns follow the rule that takes X towards Y about Z.
    TQuat(const TVector<T>& Axis, T AngleRad)
    {
        T S;
        T C;
        FMath::SinCos(&S, &C, AngleRad * T(0.5));
        *this = TQuat(Axis.X * S, Axis.Y * S, Axis.Z * S, C);
    }

    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TQuat(const TQuat<FArg>& From) : X(T(From.X)), Y(T(From.Y)), Z(T(From.Z)), W(T(From.W))
    {
    }

    static TQuat MakeFromRotator(const TRotator<T>& R) { return R.Quaternion(); }
    static TQuat MakeFromEuler(const TVector<T>& Euler) { return TRotator<T>::MakeFromEuler(Euler).Quaternion(); }

    // Composition: the right-hand rotation happens first.
    constexpr TQuat operator*(const TQuat& Q) const
    {
        return TQuat(W * Q.X + Q.W * X + (Y * Q.Z - Z * Q.Y), W * Q.Y + Q.W * Y + (Z * Q.X - X * Q.Z),
                     W * Q.Z + Q.W * Z + (X * Q.Y - Y * Q.X), W * Q.W - (X * Q.X + Y * Q.Y + Z * Q.Z));
    }

    TQuat& operator*=(const TQuat& Q) { return *this = *this * Q; }

    TVector<T> operator*(const TVector<T>& V) const { return RotateVector(V); }

    // Componentwise arithmetic, for blending.
    constexpr TQuat operator+(const TQuat& Q) const { return TQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
    constexpr TQuat operator-(const TQuat& Q) const { return TQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
    constexpr TQuat operator-() const { return TQuat(-X, -Y, -Z, -W); }
    TQuat& operator+=(const TQuat& Q) { return *this = *this + Q; }
    TQuat& operator-=(const TQuat& Q) { return *this = *this - Q; }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TQuat operator*(FArg Scale) const
    {
        return TQuat(X * T(Scale), Y * T(Scale), Z * T(Scale), W * T(Scale));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TQuat operator/(FArg Scale) const
    {
        return TQuat(X / T(Scale), Y / T(Scale), Z / T(Scale), W / T(Scale));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    TQuat& operator*=(FArg Scale)
    {
        return *this = *this * Scale;
    }

    constexpr bool operator==(const TQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const TQuat& Q) const { return !(*this == Q); }

    // Dot product.
    constexpr T operator|(const TQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

    // Q and -Q are the same rotation, so both count as equal.
    bool Equals(const TQuat& Q, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        const auto Near = [Tolerance](const TQuat& A, const TQuat& B)
        {
            return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance &&
                   FMath::Abs(A.Z - B.Z) <= Tolerance && FMath::Abs(A.W - B.W) <= Tolerance;
        };
        return Near(*this, Q) || Near(*this, -Q);
    }

    bool IsIdentity(T Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

    T Size() const { return FMath::Sqrt(SizeSquared()); }
    constexpr T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_QUAT_NORMALIZED); }
    bool ContainsNaN() const
    {
        return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
    }

    // Scales to unit length; one too short to scale becomes the identity.
    void Normalize(T Tolerance = UE_SMALL_NUMBER)
    {
        const T SquareSum = SizeSquared();
        *this = SquareSum >= Tolerance ? *this / FMath::Sqrt(SquareSum) : Identity;
    }

    TQuat GetNormalized(T Tolerance = UE_SMALL_NUMBER) const
    {
        TQuat Result(*this);
        Result.Normalize(Tolerance);
        return Result;
    }

    // The inverse of a unit quaternion.
    constexpr TQuat Inverse() const { return TQuat(-X, -Y, -Z, W); }

    TVector<T> RotateVector(const TVector<T>& V) const
    {
        const TVector<T> Q(X, Y, Z);
        const TVector<T> Twice = (Q ^ V) * T(2);
        return V + Twice * W + (Q ^ Twice);
    }

    TVector<T> UnrotateVector(const TVector<T>& V) const { return Inverse().RotateVector(V); }

    // Angle and axis.

    // In [0, 2 pi]; the shorter way round is 2 pi minus an angle above pi.
    T GetAngle() const { return T(2) * FMath::Acos(W); }

    // +X for a rotation too small to have a usable axis.
    TVector<T> GetRotationAxis() const
    {
        const T S = FMath::Sqrt(FMath::Max(T(1) - W * W, T(0)));
        return S >= T(0.0001) ? TVector<T>(X / S, Y / S, Z / S) : TVector<T>(T(1), T(0), T(0));
    }

    void ToAxisAndAngle(TVector<T>& OutAxis, T& OutAngle) const
    {
        OutAngle = GetAngle();
        OutAxis = GetRotationAxis();
    }

    // The angle of the shortest turn from this rotation to Q, in radians.
    T AngularDistance(const TQuat& Q) const
    {
        const T InnerProd = *this | Q;
        return FMath::Acos(T(2) * InnerProd * InnerProd - T(1));
    }

    // Where the rotation turns the unit axes.

    TVector<T> GetAxisX() const { return RotateVector(TVector<T>(T(1), T(0), T(0))); }
    TVector<T> GetAxisY() const { return RotateVector(TVector<T>(T(0), T(1), T(0))); }
    TVector<T> GetAxisZ() const { return RotateVector(TVector<T>(T(0), T(0), T(1))); }
    TVector<T> GetForwardVector() const { return GetAxisX(); }
    TVector<T> GetRightVector() const { return GetAxisY(); }
    TVector<T> GetUpVector() const { return GetAxisZ(); }
    TVector<T> Vector() const { return GetAxisX(); }

    TRotator<T> Rotator() const
    {
        // The rotated X and Z axes, written so that a quaternion of any length gives the same directions.
        const TVector<T> Forward(W * W + X * X - Y * Y - Z * Z, T(2) * (X * Y + W * Z), T(2) * (X * Z - W * Y));
        const TVector<T> Up(T(2) * (X * Z + W * Y), T(2) * (Y * Z - W * X), W * W - X * X - Y * Y + Z * Z);
        return Private::RotatorFromAxes(Forward, Up);
    }

    // Roll, pitch and yaw in degrees as X, Y and Z.
    TVector<T> Euler() const { return Rotator().Euler(); }

    // Construction from directions.

    // The shortest rotation that turns direction A onto direction B (any lengths); zero vectors give the identity.
    static TQuat FindBetweenVectors(const TVector<T>& A, const TVector<T>& B)
    {
        return FindBetweenHelper(A, B, FMath::Sqrt(A.SizeSquared() * B.SizeSquared()));
    }

    static TQuat FindBetween(const TVector<T>& A, const TVector<T>& B) { return FindBetweenVectors(A, B); }

    // As FindBetweenVectors for unit vectors, a square root cheaper.
    static TQuat FindBetweenNormals(const TVector<T>& A, const TVector<T>& B) { return FindBetweenHelper(A, B, T(1)); }

    // Interpolation.

    // Along the shorter arc, normalised.
    static TQuat Slerp(const TQuat& Quat1, const TQuat& Quat2, T Alpha)
    {
        return Slerp_NotNormalized(Quat1, Quat2, Alpha).GetNormalized();
    }

    static TQuat Slerp_NotNormalized(const TQuat& Quat1, const TQuat& Quat2, T Alpha)
    {
        const T RawCosom = Quat1 | Quat2;
        const T Cosom = FMath::Abs(RawCosom);
        T Scale0 = T(1) - Alpha;
        T Scale1 = Alpha;
        // Nearly equal rotations fall back to a straight blend, where the sine below would vanish.
        if (Cosom < T(0.9999))
        {
            const T Omega = FMath::Acos(Cosom);
            const T InvSin = T(1) / FMath::Sin(Omega);
            Scale0 = FMath::Sin((T(1) - Alpha) * Omega) * InvSin;
            Scale1 = FMath::Sin(Alpha * Omega) * InvSin;
        }
        return Quat1 * Scale0 + Quat2 * (RawCosom >= T(0) ? Scale1 : -Scale1);
    }

    // A straight blend along the shorter arc, not normalised.
    static TQuat FastLerp(const TQuat& A, const TQuat& B, T Alpha)
    {
        const T Bias = (A | B) >= T(0) ? T(1) : T(-1);
        return B * Alpha + A * (Bias * (T(1) - Alpha));
    }

    FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }

private:
    static TQuat FindBetweenHelper(const TVector<T>& A, const TVector<T>& B, T NormAB)
    {
        const T HalfCos = NormAB + (A | B);
        if (HalfCos >= T(1e-6) * NormAB)
        {
            return TQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, HalfCos)
                .GetNormalized();
        }
        // Opposite directions: half a turn about any axis at right angles to A.
        const TQuat HalfTurn = FMath::Abs(A.X) > FMath::Abs(A.Z) ? TQuat(-A.Y, A.X, T(0), T(0))
                                                                  : TQuat(T(0), -A.Z, A.Y, T(0));
        return HalfTurn.GetNormalized();
    }
};

template <typename T> const TQuat<T> TQuat<T>::Identity(T(0), T(0), T(0), T(1));

template <typename FArg, typename T>
    requires std::is_arithmetic_v<FArg>
constexpr TQuat<T> operator*(FArg Scale, const TQuat<T>& Q)
{
    return Q * Scale;
}
} // namespace UE::Math

#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
