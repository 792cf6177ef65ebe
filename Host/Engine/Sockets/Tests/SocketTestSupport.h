#pragma once

#include "IPAddress.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

// A listening TCP socket on a loopback address and the connection made to it, through the host's own API.
struct FLoopbackPair
{
    explicit FLoopbackPair(const FName& Protocol = FNetworkProtocolTypes::IPv4);
    ~FLoopbackPair();

    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    FSocket* Listener = nullptr;
    FSocket* Client = nullptr;
    FSocket* Server = nullptr;
    TSharedPtr<FInternetAddr> ListenAddress;
};
