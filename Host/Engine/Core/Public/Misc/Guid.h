#pragma once

// FGuid: 128 bits as four 32-bit words. NewGuid() makes a random (version 4) one; the all-zero GUID is the
// invalid one.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

#include <compare>

enum class EGuidFormats
{
    // "00000000000000000000000000000000"
    Digits,
    // "00000000000000000000000000000000", lower-case letters
    DigitsLower,
    // "00000000-0000-0000-0000-000000000000"
    DigitsWithHyphens,
    // "00000000-0000-0000-0000-000000000000", lower-case letters
    DigitsWithHyphensLower,
    // "{00000000-0000-0000-0000-000000000000}"
    DigitsWithHyphensInBraces,
    // "(00000000-0000-0000-0000-000000000000)"
    DigitsWithHyphensInParentheses,
    // "{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}"
    HexValuesInBraces,
    // "00000000-00000000-00000000-00000000"
    UniqueObjectGuid,
};

struct CORE_API FGuid
{
    constexpr FGuid() = default;
    constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}
    // The GUID that the text holds in any of the formats, or the invalid GUID.
    explicit FGuid(const FString& InGuidString);

    // Any thread.
    static FGuid NewGuid();

    bool IsValid() const { return (A | B | C | D) != 0; }
    void Invalidate() { A = B = C = D = 0; }

    // The digits run A, B, C, D from the most significant end of each word in every format.
    FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;

    // Reads any of the formats (hexadecimal letters in either case); false, OutGuid untouched, for anything else.
    static bool Parse(const FString& GuidString, FGuid& OutGuid);
    // Reads only the given format; the lower-case formats and the others read letters in either case alike.
    static bool ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid);

    // 0 is A, 3 is D; a check failure for any other index.
    uint32& operator[](int32 Index);
    const uint32& operator[](int32 Index) const;

    // Word by word from A.
    constexpr auto operator<=>(const FGuid& Other) const = default;

    friend uint32 GetTypeHash(const FGuid& Guid)
    {
        return HashCombine(HashCombine(Guid.A, Guid.B), HashCombine(Guid.C, Guid.D));
    }

    uint32 A = 0;
    uint32 B = 0;
    uint32 C = 0;
    uint32 D = 0;
};

inline FString LexToString(const FGuid& Value)
{
    return Value.ToString();
}
