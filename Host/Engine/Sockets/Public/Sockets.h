#pragma once

// A socket of the platform: TCP (streaming) or UDP (datagram), over IPv4 or IPv6. Sockets are made and destroyed
// by the socket subsystem (ISocketSubsystem::CreateSocket and DestroySocket).
//
// Sends never raise SIGPIPE: a peer that has gone away makes the send fail instead. While the loopback-only switch
// is on (SocketLoopbackOnly.h), Connect and SendTo refuse every address outside loopback.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Timespan.h"
#include "SocketTypes.h"

class FInternetAddr;

class SOCKETS_API FSocket
{
public:
    FSocket(ESocketType InSocketType, const FString& InSocketDescription, const FName& InSocketProtocol)
        : SocketType(InSocketType), SocketDescription(InSocketDescription), SocketProtocol(InSocketProtocol)
    {
    }
    virtual ~FSocket() = default;

    FSocket(const FSocket&) = delete;
    FSocket& operator=(const FSocket&) = delete;

    virtual bool Shutdown(ESocketShutdownMode Mode) = 0;
    virtual bool Close() = 0;
    virtual bool Bind(const FInternetAddr& Addr) = 0;
    // A blocking socket returns once connected or refused; a non-blocking one returns true while the connection
    // is still being made.
    virtual bool Connect(const FInternetAddr& Addr) = 0;
    virtual bool Listen(int32 MaxBacklog) = 0;
    virtual bool WaitForPendingConnection(bool& bHasPendingConnection, const FTimespan& WaitTime) = 0;
    // True when bytes wait to be read; PendingDataSize is how many (for a datagram socket, the next datagram's
    // size).
    virtual bool HasPendingData(uint32& PendingDataSize) = 0;
    virtual FSocket* Accept(const FString& InSocketDescription) = 0;
    virtual FSocket* Accept(FInternetAddr& OutAddr, const FString& InSocketDescription) = 0;

    virtual bool SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination) = 0;
    // A blocking socket sends the whole buffer before it returns, whatever the platform accepts per call; a
    // non-blocking one sends what fits now. False when the connection failed; BytesSent counts what went out.
    virtual bool Send(const uint8* Data, int32 Count, int32& BytesSent) = 0;
    virtual bool RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source,
                          ESocketReceiveFlags::Type Flags = ESocketReceiveFlags::None) = 0;
    // For a streaming socket false also when the peer has closed the connection (0 bytes); true with 0 bytes
    // when a non-blocking socket has nothing yet.
    virtual bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead,
                      ESocketReceiveFlags::Type Flags = ESocketReceiveFlags::None) = 0;

    // True when the condition holds within the wait. A socket whose peer has closed, or that has failed, counts
    // as readable: a read will not block, and tells what happened. A wait that timed out leaves SE_ETIMEDOUT as
    // the last error, so a caller can tell it from a socket that cannot be waited on.
    virtual bool Wait(ESocketWaitConditions::Type Condition, FTimespan WaitTime) = 0;
    // SCS_ConnectionError once the socket has failed or its peer has closed the connection.
    virtual ESocketConnectionState GetConnectionState() = 0;
    virtual void GetAddress(FInternetAddr& OutAddr) = 0;
    virtual bool GetPeerAddress(FInternetAddr& OutAddr) = 0;

    virtual bool SetNonBlocking(bool bIsNonBlocking = true) = 0;
    virtual bool SetBroadcast(bool bAllowBroadcast = true) = 0;
    virtual bool SetNoDelay(bool bIsNoDelay = true) = 0;
    virtual bool SetMulticastLoopback(bool bLoopback) = 0;
    virtual bool SetMulticastTtl(uint8 TimeToLive) = 0;
    virtual bool SetReuseAddr(bool bAllowReuse = true) = 0;
    virtual bool SetLinger(bool bShouldLinger = true, int32 Timeout = 0) = 0;
    // NewSize is what the platform granted, which may differ from what was asked.
    virtual bool SetSendBufferSize(int32 Size, int32& NewSize) = 0;
    virtual bool SetReceiveBufferSize(int32 Size, int32& NewSize) = 0;
    virtual int32 GetPortNo() = 0;

    ESocketType GetSocketType() const { return SocketType; }
    FString GetDescription() const { return SocketDescription; }
    FName GetProtocol() const { return SocketProtocol; }

private:
    const ESocketType SocketType;
    const FString SocketDescription;
    const FName SocketProtocol;
};
