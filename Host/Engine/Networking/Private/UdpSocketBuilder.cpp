/*
 * Creates an IPv4 datagram socket and applies the chosen settings in a fixed order, stopping at
 * the first that fails. The caller gets either a fully set up socket or null; a half-configured
 * one is destroyed here.
 */
#include "Common/UdpSocketBuilder.h"

#include "SocketSubsystem.h"
#include "Sockets.h"

FSocket* FUdpSocketBuilder::Build() const
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    FSocket* Socket = Subsystem->CreateSocket(NAME_DGram, Description, FNetworkProtocolTypes::IPv4);
    if (Socket == nullptr)
    {
        UE_LOG(LogSockets, Warning, TEXT("FUdpSocketBuilder: Failed to create the socket %s"), *Description);
        return nullptr;
    }

    const TCHAR* FailedStep = nullptr;
    // Receives the size the buffer calls report and is not looked at, so a grant smaller than the
    // request is no failure.
    int32 Granted = 0;
    // Address reuse must be set before the bind it is meant to affect. Each step runs only if
    // those before it succeeded, so FailedStep names the first failure.
    if (!Socket->SetNonBlocking(!bBlocking))
    {
        FailedStep = TEXT("set the blocking mode");
    }
    else if (!Socket->SetReuseAddr(bReusable))
    {
        FailedStep = TEXT("set address reuse");
    }
    else if (!Socket->SetBroadcast(bBroadcast))
    {
        FailedStep = TEXT("set broadcast");
    }
    else if (!Socket->Bind(*BoundEndpoint.ToInternetAddr()))
    {
        FailedStep = TEXT("bind");
    }
    else if (!Socket->SetMulticastLoopback(bMulticastLoopback) || !Socket->SetMulticastTtl(MulticastTtl))
    {
        FailedStep = TEXT("set the multicast options");
    }
    else if (ReceiveBufferSize > 0 && !Socket->SetReceiveBufferSize(ReceiveBufferSize, Granted))
    {
        FailedStep = TEXT("set the receive buffer size");
    }
    else if (SendBufferSize > 0 && !Socket->SetSendBufferSize(SendBufferSize, Granted))
    {
        FailedStep = TEXT("set the send buffer size");
    }

    if (FailedStep != nullptr)
    {
        // Logged before the socket is destroyed, so that closing it cannot replace the error being
        // reported.
        UE_LOG(LogSockets, Warning, TEXT("FUdpSocketBuilder: Failed to %s on %s (%s)"), FailedStep, *Description,
               Subsystem->GetSocketError());
        Subsystem->DestroySocket(Socket);
        return nullptr;
    }
    return Socket;
}
