/*
 * Converts between bytes and hexadecimal text, so that tests can write their vectors as strings
 * and compare results in lower case.
 */
#pragma once

// Known-answer vectors are written in hexadecimal.

#include "CoreTypes.h"

#include <string>
#include <string_view>
#include <vector>

inline std::vector<uint8> FromHex(std::string_view Hex)
{
    std::vector<uint8> Bytes;
    // Takes two digits at a time; a single digit left at the end is ignored.
    for (size_t Index = 0; Index + 1 < Hex.size(); Index += 2)
    {
        Bytes.push_back(uint8(std::stoi(std::string(Hex.substr(Index, 2)), nullptr, 16)));
    }
    return Bytes;
}

inline std::string ToHex(const uint8* Bytes, size_t Count)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Hex;
    for (size_t Index = 0; Index < Count; ++Index)
    {
        Hex += Digits[Bytes[Index] >> 4];
        Hex += Digits[Bytes[Index] & 15];
    }
    return Hex;
}
