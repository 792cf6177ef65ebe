/*
 * Plain value arithmetic on pairs of float or double components: sums, products, lengths,
 * normalising, rotation and tolerant comparison. The binary operators build new vectors and the
 * compound forms assign that result back, so the arithmetic is written once. Lengths and distances
 * rest on SizeSquared, and Normalize and GetSafeNormal both test that squared length before
 * dividing by its root. Apart from the index check, unusual input is not refused: a zero divisor
 * or a NaN passes into the components.
 */
#pragma once

// A point or direction in a plane, such as the XY plane of the world or a screen.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TVector2
{
    static_assert(std::is_floating_point_v<T>, "TVector2 holds float or double components");

    using FReal = T;

    T X = T(0);
    T Y = T(0);

    // Defined below the class, since the type is still incomplete here. Constant expressions need
    // Zero() and One() instead.
    static const TVector2 ZeroVector;
    static const TVector2 UnitVector;

    static constexpr TVector2 Zero() { return TVector2(T(0), T(0)); }
    static constexpr TVector2 One() { return TVector2(T(1), T(1)); }

    // Unlike the engine, which leaves them undefined, the components start at zero.
    constexpr TVector2() = default;
    constexpr explicit TVector2(EForceInit) {}
    constexpr explicit TVector2(T InF) : X(InF), Y(InF) {}
    constexpr TVector2(T InX, T InY) : X(InX), Y(InY) {}
    // Drops Z.
    constexpr explicit TVector2(const TVector<T>& V);

    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TVector2(const TVector2<FArg>& From) : X(T(From.X)), Y(T(From.Y))
    {
    }

    void Set(T InX, T InY)
    {
        X = InX;
        Y = InY;
    }

    constexpr TVector2 operator+(const TVector2& V) const { return TVector2(X + V.X, Y + V.Y); }
    constexpr TVector2 operator-(const TVector2& V) const { return TVector2(X - V.X, Y - V.Y); }
    constexpr TVector2 operator*(const TVector2& V) const { return TVector2(X * V.X, Y * V.Y); }
    constexpr TVector2 operator/(const TVector2& V) const { return TVector2(X / V.X, Y / V.Y); }
    constexpr TVector2 operator-() const { return TVector2(-X, -Y); }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TVector2 operator*(FArg Scale) const
    {
        return TVector2(X * T(Scale), Y * T(Scale));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TVector2 operator/(FArg Scale) const
    {
        // Scale becomes T before the division, so (1, 2) / 2 gives (0.5, 1) even for an integer
        // Scale.
        return TVector2(X / T(Scale), Y / T(Scale));
    }

    TVector2& operator+=(const TVector2& V) { return *this = *this + V; }
    TVector2& operator-=(const TVector2& V) { return *this = *this - V; }
    TVector2& operator*=(const TVector2& V) { return *this = *this * V; }
    TVector2& operator/=(const TVector2& V) { return *this = *this / V; }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    TVector2& operator*=(FArg Scale)
    {
        return *this = *this * Scale;
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    TVector2& operator/=(FArg Scale)
    {
        // Scale is a copy, so V /= V.X divides both components by the old X: (4, 2) becomes (1,
        // 0.5).
        return *this = *this / Scale;
    }

    constexpr bool operator==(const TVector2& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const TVector2& V) const { return !(*this == V); }

    // Dot product.
    constexpr T operator|(const TVector2& V) const { return X * V.X + Y * V.Y; }
    // The Z of the three-dimensional cross product.
    constexpr T operator^(const TVector2& V) const { return X * V.Y - Y * V.X; }

    constexpr T Dot(const TVector2& V) const { return *this | V; }
    static constexpr T DotProduct(const TVector2& A, const TVector2& B) { return A | B; }
    // Positive when B lies from A in the turn from +X towards +Y: (1, 0) with (0, 1) gives 1, and
    // swapping them gives -1.
    static constexpr T CrossProduct(const TVector2& A, const TVector2& B) { return A ^ B; }

    T& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }

    T operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }

    T Size() const { return FMath::Sqrt(SizeSquared()); }
    T Length() const { return Size(); }
    constexpr T SizeSquared() const { return X * X + Y * Y; }
    constexpr T SquaredLength() const { return SizeSquared(); }
    static T Distance(const TVector2& A, const TVector2& B) { return (B - A).Size(); }
    // Saves the root when comparing with a squared radius: (1, 1) to (4, 5) gives 9 + 16 = 25.
    static constexpr T DistSquared(const TVector2& A, const TVector2& B) { return (B - A).SizeSquared(); }

    // Tolerance is inclusive and applies to each axis, not to the distance: with 4, (0, 0) equals
    // (3, 4) though they are 5 apart. A NaN component makes the result false.
    bool Equals(const TVector2& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }

    bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Equals(ZeroVector, Tolerance); }
    constexpr bool IsZero() const { return X == T(0) && Y == T(0); }
    // Infinity counts as well as NaN.
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

    constexpr T GetMax() const { return FMath::Max(X, Y); }
    constexpr T GetMin() const { return FMath::Min(X, Y); }
    constexpr T GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
    constexpr TVector2 GetAbs() const { return TVector2(FMath::Abs(X), FMath::Abs(Y)); }
    constexpr TVector2 ComponentMin(const TVector2& V) const
    {
        return TVector2(FMath::Min(X, V.X), FMath::Min(Y, V.Y));
    }
    constexpr TVector2 ComponentMax(const TVector2& V) const
    {
        return TVector2(FMath::Max(X, V.X), FMath::Max(Y, V.Y));
    }

    // The rule of TVector::Normalize.
    bool Normalize(T Tolerance = UE_SMALL_NUMBER)
    {
        const T SquareSum = SizeSquared();
        // Tolerance is compared with the squared length, so 0.01 refuses lengths up to 0.1. A
        // refused vector, NaN included, stays as it was; (3, 4) has 25 and becomes (0.6, 0.8).
        if (SquareSum > Tolerance)
        {
            *this /= FMath::Sqrt(SquareSum);
            return true;
        }
        return false;
    }

    // The rule of TVector::GetSafeNormal: exactly unit kept, at least Tolerance divided by the length, else zero.
    TVector2 GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
    {
        const T SquareSum = SizeSquared();
        if (SquareSum == T(1))
        {
            return *this;
        }
        // NaN passes this test and yields a NaN result. Keep Tolerance above zero, or a zero
        // vector is divided by zero.
        if (SquareSum < Tolerance)
        {
            return ZeroVector;
        }
        return *this / FMath::Sqrt(SquareSum);
    }

    // Turned from +X towards +Y.
    TVector2 GetRotated(T AngleDeg) const
    {
        T S;
        T C;
        FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
        // At 90 degrees C is about 0 and S is 1, so (1, 0) becomes (0, 1).
        return TVector2(C * X - S * Y, S * X + C * Y);
    }

    FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
};

template <typename T> const TVector2<T> TVector2<T>::ZeroVector(T(0), T(0));
template <typename T> const TVector2<T> TVector2<T>::UnitVector(T(1), T(1));

// Reads members of TVector, which must be complete where this is instantiated; Math/Vector.h is
// therefore included at the end, once TVector2 is defined.
template <typename T>
constexpr TVector2<T>::TVector2(const TVector<T>& V) : X(V.X), Y(V.Y)
{
}

template <typename FArg, typename T>
    requires std::is_arithmetic_v<FArg>
constexpr TVector2<T> operator*(FArg Scale, const TVector2<T>& V)
{
    return V * Scale;
}

template <typename T>
uint32 GetTypeHash(const TVector2<T>& V)
{
    // The :: is needed: inside this namespace the plain name finds the vector overload, which
    // hides the global ones for float and double.
    return HashCombine(::GetTypeHash(V.X), ::GetTypeHash(V.Y));
}
} // namespace UE::Math

#include "Math/Vector.h"
