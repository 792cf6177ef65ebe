#pragma once

#include "Sockets.h"

// A socket for what a real one cannot be made to do on purpose. Every call succeeds doing nothing: it takes no
// bytes, has none to give, and its waits end at once. A test overrides the calls whose misbehaviour it shows.
class FQuaylinkFakeSocket : public FSocket
{
public:
    explicit FQuaylinkFakeSocket(const TCHAR* Description)
        : FSocket(SOCKTYPE_Streaming, Description, FName(TEXT("IPv4")))
    {
    }

    bool Send(const uint8*, int32, int32& BytesSent) override { return (BytesSent = 0) != 0; }
    bool SetSendBufferSize(int32, int32& NewSize) override { return (NewSize = 0) != 0; }
    bool Shutdown(ESocketShutdownMode) override { return true; }
    bool Close() override { return true; }
    bool Bind(const FInternetAddr&) override { return false; }
    bool Connect(const FInternetAddr&) override { return false; }
    bool Listen(int32) override { return false; }
    bool WaitForPendingConnection(bool& bPending, const FTimespan&) override { return bPending = false; }
    bool HasPendingData(uint32& Size) override { return (Size = 0) != 0; }
    FSocket* Accept(const FString&) override { return nullptr; }
    FSocket* Accept(FInternetAddr&, const FString&) override { return nullptr; }
    bool SendTo(const uint8*, int32, int32& Sent, const FInternetAddr&) override { return (Sent = 0) != 0; }
    bool RecvFrom(uint8*, int32, int32& Read, FInternetAddr&, ESocketReceiveFlags::Type) override
    {
        return (Read = 0) != 0;
    }
    bool Recv(uint8*, int32, int32& Read, ESocketReceiveFlags::Type) override { return (Read = 0) != 0; }
    bool Wait(ESocketWaitConditions::Type, FTimespan) override { return true; }
    ESocketConnectionState GetConnectionState() override { return SCS_Connected; }
    void GetAddress(FInternetAddr&) override {}
    bool GetPeerAddress(FInternetAddr&) override { return false; }
    bool SetNonBlocking(bool) override { return true; }
    bool SetBroadcast(bool) override { return true; }
    bool SetNoDelay(bool) override { return true; }
    bool SetMulticastLoopback(bool) override { return true; }
    bool SetMulticastTtl(uint8) override { return true; }
    bool SetReuseAddr(bool) override { return true; }
    bool SetLinger(bool, int32) override { return true; }
    bool SetReceiveBufferSize(int32, int32& NewSize) override { return (NewSize = 0) != 0; }
    int32 GetPortNo() override { return 0; }
};
