#pragma once

// A plane as its normal (X, Y, Z) and W: the points P on it satisfy Normal | P == W.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TPlane : public TVector<T>
{
    using FReal = T;
    using TVector<T>::X;
    using TVector<T>::Y;
    using TVector<T>::Z;

    T W = T(0);

    // Unlike the engine, which leaves them undefined, all four start at zero.
    constexpr TPlane() = default;
    constexpr explicit TPlane(EForceInit) {}
    constexpr TPlane(T InX, T InY, T InZ, T InW) : TVector<T>(InX, InY, InZ), W(InW) {}
    constexpr TPlane(const TVector<T>& InNormal, T InW) : TVector<T>(InNormal), W(InW) {}
    // Through InBase with the normal InNormal, which is taken as given.
    constexpr TPlane(const TVector<T>& InBase, const TVector<T>& InNormal)
        : TVector<T>(InNormal), W(InBase | InNormal)
    {
    }

    // Through three points; the normal is unit length and follows (B - A) ^ (C - A).
    TPlane(const TVector<T>& A, const TVector<T>& B, const TVector<T>& C)
        : TVector<T>(((B - A) ^ (C - A)).GetSafeNormal()), W(A | GetNormal())
    {
    }

    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TPlane(const TPlane<FArg>& From) : TVector<T>(T(From.X), T(From.Y), T(From.Z)), W(T(From.W))
    {
    }

    // Signed distance of P from the plane, in lengths of the normal: positive on the side the normal points to.
    constexpr T PlaneDot(const TVector<T>& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }

    constexpr TVector<T> GetNormal() const { return TVector<T>(X, Y, Z); }
    // The point of the plane nearest the world origin, for a unit normal.
    constexpr TVector<T> GetOrigin() const { return GetNormal() * W; }
    bool IsValid() const { return !this->IsNearlyZero(); }
    constexpr TPlane Flip() const { return TPlane(-X, -Y, -Z, -W); }

    constexpr bool operator==(const TPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
    constexpr bool operator!=(const TPlane& V) const { return !(*this == V); }

    bool Equals(const TPlane& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return TVector<T>::Equals(V, Tolerance) && FMath::Abs(W - V.W) <= Tolerance;
    }

    FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W); }
};
} // namespace UE::Math
