#pragma once

// An IPv4 address as four bytes, A.B.C.D.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct NETWORKING_API FIPv4Address
{
    FIPv4Address() = default;
    FIPv4Address(uint8 InA, uint8 InB, uint8 InC, uint8 InD) : A(InA), B(InB), C(InC), D(InD) {}
    // In host byte order.
    explicit FIPv4Address(uint32 InValue);

    uint32 GetValue() const;
    bool IsLoopbackAddress() const { return A == 127; }
    FString ToString() const;

    bool operator==(const FIPv4Address& Other) const;
    bool operator!=(const FIPv4Address& Other) const { return !(*this == Other); }

    // Exactly four decimal numbers of 0 to 255 joined by dots.
    static bool Parse(const FString& AddressString, FIPv4Address& OutAddress);

    static const FIPv4Address Any;
    static const FIPv4Address InternalLoopback;
    static const FIPv4Address LanBroadcast;

    uint8 A = 0;
    uint8 B = 0;
    uint8 C = 0;
    uint8 D = 0;
};
