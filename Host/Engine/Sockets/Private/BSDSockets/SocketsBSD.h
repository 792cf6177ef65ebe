/*
 * Declares the socket class that wraps a BSD descriptor and the few helpers its operations share.
 * Apart from what the base class keeps, its state is the descriptor and a copy of its blocking
 * mode, with no lock around either.
 */
#pragma once

#include "Sockets.h"

// A socket over one descriptor of the platform's BSD sockets. The descriptor is closed on exec, so programs that
// the process starts never inherit it.
class FSocketBSD final : public FSocket
{
public:
    // Takes over the descriptor, which must not be closed elsewhere afterwards.
    FSocketBSD(int InDescriptor, ESocketType InSocketType, const FString& InSocketDescription,
               const FName& InSocketProtocol);
    ~FSocketBSD() override;

    bool Shutdown(ESocketShutdownMode Mode) override;
    // False if already closed.
    bool Close() override;
    bool Bind(const FInternetAddr& Addr) override;
    bool Connect(const FInternetAddr& Addr) override;
    bool Listen(int32 MaxBacklog) override;
    bool WaitForPendingConnection(bool& bHasPendingConnection, const FTimespan& WaitTime) override;
    bool HasPendingData(uint32& PendingDataSize) override;
    FSocket* Accept(const FString& InSocketDescription) override;
    // Returns a new socket that the caller must destroy, or null with the error recorded.
    FSocket* Accept(FInternetAddr& OutAddr, const FString& InSocketDescription) override;
    bool SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination) override;
    // True does not promise that everything was sent on a non-blocking socket; compare BytesSent
    // with Count.
    bool Send(const uint8* Data, int32 Count, int32& BytesSent) override;
    bool RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source,
                  ESocketReceiveFlags::Type Flags) override;
    // True with BytesRead at 0 means no data yet on a stream; false covers its end as well as
    // errors.
    bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead, ESocketReceiveFlags::Type Flags) override;
    bool Wait(ESocketWaitConditions::Type Condition, FTimespan WaitTime) override;
    ESocketConnectionState GetConnectionState() override;
    void GetAddress(FInternetAddr& OutAddr) override;
    bool GetPeerAddress(FInternetAddr& OutAddr) override;
    bool SetNonBlocking(bool bIsNonBlocking) override;
    bool SetBroadcast(bool bAllowBroadcast) override;
    bool SetNoDelay(bool bIsNoDelay) override;
    bool SetMulticastLoopback(bool bLoopback) override;
    bool SetMulticastTtl(uint8 TimeToLive) override;
    bool SetReuseAddr(bool bAllowReuse) override;
    bool SetLinger(bool bShouldLinger, int32 Timeout) override;
    bool SetSendBufferSize(int32 Size, int32& NewSize) override;
    bool SetReceiveBufferSize(int32 Size, int32& NewSize) override;
    int32 GetPortNo() override;

private:
    // Polls for the events; the number of milliseconds is rounded up. False on a time-out or an error.
    bool PollFor(short Events, FTimespan WaitTime, short& OutReturnedEvents) const;
    // Records the error itself, so callers just pass its result on.
    bool SetOption(int Level, int Name, int Value);
    // NewSize is the size the kernel reports afterwards, or 0 on failure.
    bool SetBufferSize(int Name, int32 Size, int32& NewSize);
    bool CheckReachable(const FInternetAddr& Addr) const;

    // It is -1 once closed.
    int Descriptor;
    // Mirrors O_NONBLOCK; sockets are created without that flag, hence false at first.
    bool bNonBlocking = false;
};
