#pragma once

// An IPv4 address and a port.

#include "CoreTypes.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "Templates/SharedPointer.h"

class FInternetAddr;

struct NETWORKING_API FIPv4Endpoint
{
    FIPv4Endpoint() = default;
    FIPv4Endpoint(const FIPv4Address& InAddress, uint16 InPort) : Address(InAddress), Port(InPort) {}
    // The IPv4 address of the internet address; an IPv6 one that is no IPv4 address in disguise gives 0.0.0.0.
    explicit FIPv4Endpoint(const TSharedPtr<FInternetAddr>& InternetAddr);

    TSharedRef<FInternetAddr> ToInternetAddr() const;
    // "A.B.C.D:Port".
    FString ToString() const;

    bool operator==(const FIPv4Endpoint& Other) const { return Address == Other.Address && Port == Other.Port; }
    bool operator!=(const FIPv4Endpoint& Other) const { return !(*this == Other); }

    // "A.B.C.D:Port".
    static bool Parse(const FString& EndpointString, FIPv4Endpoint& OutEndpoint);

    static const FIPv4Endpoint Any;

    FIPv4Address Address;
    uint16 Port = 0;
};
