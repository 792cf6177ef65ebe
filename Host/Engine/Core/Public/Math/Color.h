/*
 * Pairs a byte colour for storage, packing and hashing with a floating-point colour for
 * arithmetic. Bytes become linear values through the converting constructor, are combined with the
 * FLinearColor operators, and return to bytes through ToFColor. The operators do not clamp, so
 * intermediate results may leave [0, 1] until ToFColor brings them back in range.
 * ReinterpretAsLinear and QuantizeRound form a second pair that skips the sRGB curve; mixing one
 * pair with the other changes the colour.
 */
#pragma once

// Colours: FColor holds 8-bit sRGB channels, FLinearColor linear floating-point channels.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Templates/TypeHash.h"

// Storage starts with blue but the constructor takes red first: FColor(1, 2, 3) lies in memory as
// 3, 2, 1, 255.
struct CORE_API FColor
{
    // The engine's byte order in memory: blue, green, red, alpha.
    uint8 B = 0;
    uint8 G = 0;
    uint8 R = 0;
    uint8 A = 0;

    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;
    static const FColor Cyan;
    static const FColor Magenta;
    static const FColor Orange;
    static const FColor Purple;
    static const FColor Turquoise;
    static const FColor Silver;
    static const FColor Emerald;

    // Unlike the engine, which leaves them undefined, the channels start at zero.
    constexpr FColor() = default;
    // Alpha is zeroed too, so the result is transparent black, whereas the three-argument
    // constructor below gives an opaque colour.
    constexpr explicit FColor(EForceInit) {}
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}

    constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

    constexpr FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
    // Each channel is widened before its shift, since a promoted uint8 would be a signed int and
    // an alpha of 128 or more would reach its sign bit. FColor(1, 2, 3) packs to 0xFF010203.
    constexpr uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | B; }

    // Each channel divided by 255, without the sRGB curve.
    FLinearColor ReinterpretAsLinear() const;

    FString ToString() const;
};

struct CORE_API FLinearColor
{
    float R = 0.f;
    float G = 0.f;
    float B = 0.f;
    float A = 0.f;

    static const FLinearColor White;
    static const FLinearColor Gray;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    // Unlike the engine, which leaves them undefined, the channels start at zero.
    constexpr FLinearColor() = default;
    constexpr explicit FLinearColor(EForceInit) {}
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
    // Through the sRGB curve; alpha is only divided by 255.
    FLinearColor(const FColor& Color);

    static FLinearColor FromSRGBColor(const FColor& Color) { return FLinearColor(Color); }

    // Clamped to [0, 1], through the sRGB curve when bSRGB, and rounded to the nearest step.
    FColor ToFColor(bool bSRGB) const;
    FColor ToFColorSRGB() const { return ToFColor(true); }
    // Undoes ReinterpretAsLinear, not the converting constructor: 0.2 becomes 51 because no curve
    // is applied.
    FColor QuantizeRound() const { return ToFColor(false); }

    // Alpha takes part like any other channel, so the sum of two opaque colours has an alpha of 2.
    constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
    constexpr FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
    constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
    // Halving a colour halves its opacity as well; CopyWithNewOpacity can put the wanted alpha
    // back.
    constexpr FLinearColor operator*(float Scalar) const { return {R * Scalar, G * Scalar, B * Scalar, A * Scalar}; }
    constexpr FLinearColor operator/(float Scalar) const { return {R / Scalar, G / Scalar, B / Scalar, A / Scalar}; }
    FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
    FLinearColor& operator-=(const FLinearColor& C) { return *this = *this - C; }
    FLinearColor& operator*=(float Scalar) { return *this = *this * Scalar; }

    // Exact comparison, so a channel holding NaN makes a colour unequal even to itself.
    constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }

    bool Equals(const FLinearColor& C, float Tolerance = 1.e-4f) const;
    FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const;
    constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }

    FString ToString() const;
};

// Host-side, for test failures.
inline void PrintTo(const FColor& Color, std::ostream* Stream)
{
    // The colours live in the global namespace, where lookup through their type does not reach the
    // PrintTo template in UE::Math, so each has its own overload.
    PrintTo(Color.ToString(), Stream);
}

inline void PrintTo(const FLinearColor& Color, std::ostream* Stream)
{
    PrintTo(Color.ToString(), Stream);
}

constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
    return Color * Scalar;
}

inline uint32 GetTypeHash(const FColor& Color)
{
    // The packed value keeps all 32 bits, so different colours have different hashes and equal
    // ones agree.
    return Color.ToPackedARGB();
}
