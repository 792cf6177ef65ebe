/*
 * Wraps an enumeration in a single byte and converts to and from it, so that it can be used much
 * like the enumeration itself.
 */
#pragma once

// An enumeration stored in one byte, as members of reflected types hold older enumerations.

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

template <typename TEnum>
class TEnumAsByte
{
public:
    using EnumType = TEnum;

    TEnumAsByte() = default;
    // The cast keeps only the low eight bits, so an enumerator of 300 would be stored as 44.
    TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
    explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
    explicit TEnumAsByte(uint8 InValue) : Value(InValue) {}

    bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
    bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }

    operator TEnum() const { return static_cast<TEnum>(Value); }
    TEnum GetValue() const { return static_cast<TEnum>(Value); }
    uint8 GetIntValue() const { return Value; }

    friend uint32 GetTypeHash(const TEnumAsByte& Enum) { return GetTypeHash(Enum.Value); }

private:
    uint8 Value = 0;
};

// Any type argument would do here, since the only data member is a uint8.
static_assert(sizeof(TEnumAsByte<bool>) == 1, "TEnumAsByte is one byte, as reflection reads it");
