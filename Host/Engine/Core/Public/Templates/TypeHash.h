#pragma once

// GetTypeHash for the built-in types. Hashed containers call GetTypeHash unqualified, so a type's own overload
// is found by argument-dependent lookup beside these.

#include "CoreTypes.h"

#include <bit>
#include <type_traits>

// Mixes both inputs through a 64-bit finaliser so that neither order nor small values collide.
FORCEINLINE constexpr uint32 HashCombine(uint32 A, uint32 B)
{
    uint64 Mixed = (uint64(A) << 32) | B;
    Mixed ^= Mixed >> 33;
    Mixed *= 0xff51afd7ed558ccdULL;
    Mixed ^= Mixed >> 33;
    Mixed *= 0xc4ceb9fe1a85ec53ULL;
    Mixed ^= Mixed >> 33;
    return uint32(Mixed);
}

// Cheaper and weaker than HashCombine; the result may change between versions, so never store it.
FORCEINLINE constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
    return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

template <typename T>
    requires std::is_integral_v<T>
FORCEINLINE constexpr uint32 GetTypeHash(T Value)
{
    if constexpr (sizeof(T) <= 4)
    {
        return uint32(Value);
    }
    else
    {
        return uint32(uint64(Value)) + uint32(uint64(Value) >> 32) * 23u;
    }
}

template <typename T>
    requires std::is_enum_v<T>
FORCEINLINE constexpr uint32 GetTypeHash(T Value)
{
    return GetTypeHash(std::underlying_type_t<T>(Value));
}

template <typename T>
    requires std::is_floating_point_v<T>
FORCEINLINE uint32 GetTypeHash(T Value)
{
    // 0.0 and -0.0 compare equal, so they must hash equal.
    if (Value == T(0))
    {
        return 0;
    }
    if constexpr (sizeof(T) == 4)
    {
        return std::bit_cast<uint32>(Value);
    }
    else
    {
        return GetTypeHash(std::bit_cast<uint64>(Value));
    }
}

// Every address bit counts: neighbouring elements of one array differ only in the low bits.
template <typename T>
FORCEINLINE uint32 GetTypeHash(T* Pointer)
{
    const uint64 Address = reinterpret_cast<UPTRINT>(Pointer);
    return HashCombine(uint32(Address), uint32(Address >> 32));
}
