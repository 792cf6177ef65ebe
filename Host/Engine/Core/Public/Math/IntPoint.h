/*
 * Gives a pair of integers componentwise arithmetic, exact comparison and a hash, so that it can
 * serve as a grid position or a key. The binary operators return new points and the compound forms
 * assign that result back. Results return to T with no saturation or overflow check, so T must be
 * wide enough for the sums and products.
 */
#pragma once

// A point on an integer grid, such as a pixel or a cell.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Templates/TypeHash.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TIntPoint
{
    static_assert(std::is_integral_v<T>, "TIntPoint holds integer components");

    using IntType = T;

    T X = 0;
    T Y = 0;

    static const TIntPoint ZeroValue;
    static const TIntPoint NoneValue;

    constexpr TIntPoint() = default;
    constexpr explicit TIntPoint(EForceInit) {}
    // Explicit, so that a lone integer does not silently turn into a point on the diagonal.
    constexpr explicit TIntPoint(T InXY) : X(InXY), Y(InXY) {}
    constexpr TIntPoint(T InX, T InY) : X(InX), Y(InY) {}

    constexpr TIntPoint operator+(const TIntPoint& Other) const { return TIntPoint(X + Other.X, Y + Other.Y); }
    constexpr TIntPoint operator-(const TIntPoint& Other) const { return TIntPoint(X - Other.X, Y - Other.Y); }
    constexpr TIntPoint operator*(T Scale) const { return TIntPoint(X * Scale, Y * Scale); }
    // Division truncates towards zero, so -1 / 2 and 1 / 2 both give 0. Divisor must not be zero.
    constexpr TIntPoint operator/(T Divisor) const { return TIntPoint(X / Divisor, Y / Divisor); }
    TIntPoint& operator+=(const TIntPoint& Other) { return *this = *this + Other; }
    TIntPoint& operator-=(const TIntPoint& Other) { return *this = *this - Other; }
    TIntPoint& operator*=(T Scale) { return *this = *this * Scale; }
    TIntPoint& operator/=(T Divisor) { return *this = *this / Divisor; }
    constexpr bool operator==(const TIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
    constexpr bool operator!=(const TIntPoint& Other) const { return !(*this == Other); }

    // The sum must fit T: for int32, (32767, 32767) still fits, while (32768, 32768) would need 2
    // to the power 31.
    constexpr T SizeSquared() const { return X * X + Y * Y; }
    constexpr T GetMax() const { return X > Y ? X : Y; }
    constexpr T GetMin() const { return X < Y ? X : Y; }

    FString ToString() const { return FString::Printf(TEXT("X=%lld Y=%lld"), (long long)X, (long long)Y); }
};

template <typename T> const TIntPoint<T> TIntPoint<T>::ZeroValue(0, 0);
template <typename T> const TIntPoint<T> TIntPoint<T>::NoneValue(T(INDEX_NONE), T(INDEX_NONE));

template <typename T>
constexpr uint32 GetTypeHash(const TIntPoint<T>& P)
{
    // The leading :: is needed because this function's own name hides the global overloads for
    // plain integers.
    return HashCombine(::GetTypeHash(P.X), ::GetTypeHash(P.Y));
}
} // namespace UE::Math
