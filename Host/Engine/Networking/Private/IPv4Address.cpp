/*
 * Turns an IPv4 address from four bytes into a host-order number or dotted text and back.
 * Comparison goes through the number, and parsing leaves the caller's address alone unless the
 * whole text is valid.
 */
#include "Interfaces/IPv4/IPv4Address.h"

const FIPv4Address FIPv4Address::Any(0, 0, 0, 0);
const FIPv4Address FIPv4Address::InternalLoopback(127, 0, 0, 1);
const FIPv4Address FIPv4Address::LanBroadcast(255, 255, 255, 255);

FIPv4Address::FIPv4Address(uint32 InValue)
    : A(uint8(InValue >> 24)), B(uint8(InValue >> 16)), C(uint8(InValue >> 8)), D(uint8(InValue))
{
}

uint32 FIPv4Address::GetValue() const
{
    return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(C) << 8) | uint32(D);
}

FString FIPv4Address::ToString() const
{
    return FString::Printf(TEXT("%u.%u.%u.%u"), uint32(A), uint32(B), uint32(C), uint32(D));
}

bool FIPv4Address::operator==(const FIPv4Address& Other) const
{
    return GetValue() == Other.GetValue();
}

bool FIPv4Address::Parse(const FString& AddressString, FIPv4Address& OutAddress)
{
    uint8 Bytes[4] = {};
    int32 Part = 0;
    int32 Digits = 0;
    uint32 Value = 0;
    for (int32 Index = 0; Index <= AddressString.Len(); ++Index)
    {
        // A dot is imagined after the last character, so the fourth number is stored by the same
        // branch as the others; "1.2.3.4." fails because that extra dot finds no digits before it.
        const TCHAR Character = Index < AddressString.Len() ? AddressString[Index] : TEXT('.');
        if (Character >= TEXT('0') && Character <= TEXT('9'))
        {
            Value = Value * 10 + uint32(Character - TEXT('0'));
            // Checked at each digit, so Value cannot overflow. The digit limit also rejects
            // "0004", whose value alone would pass.
            if (++Digits > 3 || Value > 255)
            {
                return false;
            }
        }
        else if (Character == TEXT('.') && Digits > 0 && Part < 4)
        {
            Bytes[Part++] = uint8(Value);
            Value = 0;
            Digits = 0;
        }
        else
        {
            return false;
        }
    }
    if (Part != 4)
    {
        return false;
    }
    OutAddress = FIPv4Address(Bytes[0], Bytes[1], Bytes[2], Bytes[3]);
    return true;
}
