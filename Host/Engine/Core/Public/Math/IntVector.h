/*
 * Gives three integers the same componentwise arithmetic, exact comparison and hash that TIntPoint
 * gives two. The binary operators return new vectors, and += and -= assign that result back.
 * Results return to T without an overflow check, so the caller picks a T that holds them.
 */
#pragma once

// A point on an integer grid in three dimensions.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Templates/TypeHash.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TIntVector3
{
    static_assert(std::is_integral_v<T>, "TIntVector3 holds integer components");

    using IntType = T;

    T X = 0;
    T Y = 0;
    T Z = 0;

    static const TIntVector3 ZeroValue;
    static const TIntVector3 NoneValue;

    constexpr TIntVector3() = default;
    constexpr explicit TIntVector3(EForceInit) {}
    // Fills all three components; explicit, so that a plain integer is not accepted where a vector
    // is expected.
    constexpr explicit TIntVector3(T InValue) : X(InValue), Y(InValue), Z(InValue) {}
    constexpr TIntVector3(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}

    constexpr TIntVector3 operator+(const TIntVector3& Other) const
    {
        return TIntVector3(X + Other.X, Y + Other.Y, Z + Other.Z);
    }
    constexpr TIntVector3 operator-(const TIntVector3& Other) const
    {
        return TIntVector3(X - Other.X, Y - Other.Y, Z - Other.Z);
    }
    constexpr TIntVector3 operator*(T Scale) const { return TIntVector3(X * Scale, Y * Scale, Z * Scale); }
    // Truncates towards zero in each component: (-3, 3, 5) / 2 gives (-1, 1, 2). Divisor must not
    // be zero.
    constexpr TIntVector3 operator/(T Divisor) const { return TIntVector3(X / Divisor, Y / Divisor, Z / Divisor); }
    TIntVector3& operator+=(const TIntVector3& Other) { return *this = *this + Other; }
    TIntVector3& operator-=(const TIntVector3& Other) { return *this = *this - Other; }
    constexpr bool operator==(const TIntVector3& Other) const { return X == Other.X && Y == Other.Y && Z == Other.Z; }
    constexpr bool operator!=(const TIntVector3& Other) const { return !(*this == Other); }

    // The larger of X and Y meets Z: for (2, 5, 3) the outer test fails, Y is compared with Z, and
    // 5 is returned.
    constexpr T GetMax() const { return X > Y ? (X > Z ? X : Z) : (Y > Z ? Y : Z); }
    constexpr T GetMin() const { return X < Y ? (X < Z ? X : Z) : (Y < Z ? Y : Z); }

    FString ToString() const
    {
        // The casts make each argument match %lld whatever the width of T.
        return FString::Printf(TEXT("X=%lld Y=%lld Z=%lld"), (long long)X, (long long)Y, (long long)Z);
    }
};

template <typename T> const TIntVector3<T> TIntVector3<T>::ZeroValue(0, 0, 0);
template <typename T> const TIntVector3<T> TIntVector3<T>::NoneValue(T(INDEX_NONE), T(INDEX_NONE), T(INDEX_NONE));

template <typename T>
constexpr uint32 GetTypeHash(const TIntVector3<T>& V)
{
    // HashCombine takes two values, so X and Y are folded first and Z joins their result. The
    // components must be the ones operator== compares, so that equal vectors hash alike.
    return HashCombine(HashCombine(::GetTypeHash(V.X), ::GetTypeHash(V.Y)), ::GetTypeHash(V.Z));
}
} // namespace UE::Math
