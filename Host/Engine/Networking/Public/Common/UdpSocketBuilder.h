#pragma once

// Builds an IPv4 UDP socket of the platform's socket subsystem in one expression:
// FUdpSocketBuilder(TEXT("Probe")).AsNonBlocking().AsReusable().WithBroadcast().Build().
// Unless told otherwise the socket is blocking, not reusable, bound to 0.0.0.0 on a port the system picks, and
// keeps the platform's buffer sizes and multicast settings.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"

class FSocket;

class NETWORKING_API FUdpSocketBuilder
{
public:
    explicit FUdpSocketBuilder(const FString& InDescription) : Description(InDescription) {}

    FUdpSocketBuilder& AsBlocking() { bBlocking = true; return *this; }
    FUdpSocketBuilder& AsNonBlocking() { bBlocking = false; return *this; }
    FUdpSocketBuilder& AsReusable() { bReusable = true; return *this; }
    FUdpSocketBuilder& BoundToAddress(const FIPv4Address& Address) { BoundEndpoint.Address = Address; return *this; }
    FUdpSocketBuilder& BoundToEndpoint(const FIPv4Endpoint& Endpoint) { BoundEndpoint = Endpoint; return *this; }
    FUdpSocketBuilder& BoundToPort(uint16 Port) { BoundEndpoint.Port = Port; return *this; }
    FUdpSocketBuilder& WithBroadcast() { bBroadcast = true; return *this; }
    FUdpSocketBuilder& WithMulticastLoopback() { bMulticastLoopback = true; return *this; }
    FUdpSocketBuilder& WithMulticastTtl(uint8 TimeToLive) { MulticastTtl = TimeToLive; return *this; }
    FUdpSocketBuilder& WithReceiveBufferSize(int32 Size) { ReceiveBufferSize = Size; return *this; }
    FUdpSocketBuilder& WithSendBufferSize(int32 Size) { SendBufferSize = Size; return *this; }

    // Null, with the step that failed logged, when the platform refuses any part; the caller owns the socket
    // and destroys it through the socket subsystem.
    FSocket* Build() const;

private:
    FString Description;
    FIPv4Endpoint BoundEndpoint = FIPv4Endpoint::Any;
    bool bBlocking = true;
    bool bReusable = false;
    bool bBroadcast = false;
    bool bMulticastLoopback = false;
    uint8 MulticastTtl = 1;
    int32 ReceiveBufferSize = 0;
    int32 SendBufferSize = 0;
};
