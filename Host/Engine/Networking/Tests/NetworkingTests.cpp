/*
 * Checks address and endpoint text, the UDP socket builder and the receiver thread, using real
 * sockets on the local machine. The delivery test sends datagrams from one socket to another,
 * gathers them under a mutex on the receiver's thread and waits for an event before it compares
 * them. Sockets come from the builder and go back to the socket subsystem, after the receiver that
 * uses them is gone.
 */
#include "Common/UdpSocketBuilder.h"
#include "Common/UdpSocketReceiver.h"
#include "HAL/Event.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

TEST(Host_SocketIPv4, AddressesAndEndpointsParseAndPrint)
{
    struct FCase
    {
        const TCHAR* Text;
        bool bValid;
        uint32 Value;
    };
    // The refused texts cover too few and too many parts, a number over 255, an empty part, a
    // leading space, a trailing dot, a four-digit number and no text.
    const FCase Cases[] = {
        {TEXT("127.0.0.1"), true, 0x7f000001u}, {TEXT("0.0.0.0"), true, 0u},
        {TEXT("255.255.255.255"), true, 0xffffffffu}, {TEXT("1.2.3"), false, 0u},
        {TEXT("1.2.3.4.5"), false, 0u},          {TEXT("1.2.3.256"), false, 0u},
        {TEXT("1..3.4"), false, 0u},             {TEXT(" 1.2.3.4"), false, 0u},
        {TEXT("1.2.3.4."), false, 0u},           {TEXT("1.2.3.0004"), false, 0u},
        {TEXT(""), false, 0u},
    };
    for (const FCase& Case : Cases)
    {
        FIPv4Address Address(9, 9, 9, 9);
        EXPECT_EQ(FIPv4Address::Parse(Case.Text, Address), Case.bValid) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Address.GetValue(), Case.bValid ? Case.Value : 0x09090909u) << FString(Case.Text).ToUtf8();
    }
    EXPECT_EQ(FIPv4Address(0x0a0b0c0du).ToString(), FString(TEXT("10.11.12.13")));
    EXPECT_TRUE(FIPv4Address::InternalLoopback.IsLoopbackAddress());

    FIPv4Endpoint Endpoint;
    ASSERT_TRUE(FIPv4Endpoint::Parse(TEXT("127.0.0.1:53"), Endpoint));
    EXPECT_EQ(Endpoint, FIPv4Endpoint(FIPv4Address::InternalLoopback, 53));
    EXPECT_EQ(Endpoint.ToString(), FString(TEXT("127.0.0.1:53")));
    EXPECT_EQ(Endpoint.ToInternetAddr()->ToString(true), FString(TEXT("127.0.0.1:53")));
    EXPECT_EQ(FIPv4Endpoint(TSharedPtr<FInternetAddr>(Endpoint.ToInternetAddr())), Endpoint);
    // 65536 is one more than a port can hold, and the next text has no colon to split at.
    EXPECT_FALSE(FIPv4Endpoint::Parse(TEXT("127.0.0.1:65536"), Endpoint));
    EXPECT_FALSE(FIPv4Endpoint::Parse(TEXT("127.0.0.1"), Endpoint));
}

TEST(Host_SocketUdpBuilder, BuildsANonBlockingSocketBoundWhereAsked)
{
    // No port is asked for, so the bind uses port 0 and the system chooses one.
    FSocket* Socket = FUdpSocketBuilder(TEXT("probe"))
                          .AsNonBlocking()
                          .AsReusable()
                          .WithBroadcast()
                          .BoundToAddress(FIPv4Address::InternalLoopback)
                          .WithMulticastTtl(1)
                          .WithReceiveBufferSize(256 * 1024)
                          .Build();
    ASSERT_NE(Socket, nullptr);
    EXPECT_EQ(Socket->GetDescription(), FString(TEXT("probe")));
    EXPECT_EQ(Socket->GetSocketType(), SOCKTYPE_Datagram);
    EXPECT_NE(Socket->GetPortNo(), 0) << "the system picked a port";
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    TSharedRef<FInternetAddr> Bound = Subsystem->CreateInternetAddr();
    Socket->GetAddress(*Bound);
    EXPECT_EQ(Bound->ToString(false), FString(TEXT("127.0.0.1")));

    uint8 Byte = 0;
    int32 Read = 0;
    // Nothing has been sent to this socket. A blocking one would hang here instead of failing with
    // SE_EWOULDBLOCK.
    EXPECT_FALSE(Socket->RecvFrom(&Byte, 1, Read, *Bound)) << "non-blocking: nothing to read returns at once";
    EXPECT_EQ(Subsystem->GetLastErrorCode(), SE_EWOULDBLOCK);
    Subsystem->DestroySocket(Socket);
}

namespace
{
    // What one delegate call saw, copied out so that the test's thread can check it after the
    // receiver is gone.
    struct FReceived
    {
        std::vector<uint8> Bytes;
        FIPv4Endpoint Sender;
        std::thread::id Thread;
    };
}

TEST(Host_SocketUdpReceiver, HandsEveryDatagramWithItsSenderToTheDelegateOnItsOwnThread)
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    // Left blocking, the builder's default; that suits the receiver, which waits for data before
    // each read.
    FSocket* Socket = FUdpSocketBuilder(TEXT("listener")).BoundToAddress(FIPv4Address::InternalLoopback).Build();
    FSocket* Sender = FUdpSocketBuilder(TEXT("sender")).BoundToAddress(FIPv4Address::InternalLoopback).Build();
    ASSERT_NE(Socket, nullptr);
    ASSERT_NE(Sender, nullptr);

    std::mutex Mutex;
    std::vector<FReceived> Received;
    FEvent AllThere;
    // Sizes 3, 0 and 65507: an ordinary datagram, an empty one that must still reach the delegate,
    // and one that fills MaxReadBufferSize exactly.
    const std::vector<std::vector<uint8>> Datagrams = {{1, 2, 3}, {}, std::vector<uint8>(65507, 0x5a)};

    FUdpSocketReceiver* Receiver = new FUdpSocketReceiver(Socket, FTimespan::FromMilliseconds(100), TEXT("Receiver"));
    // The lambda holds the test's locals by reference and runs on the receiver's thread, so they
    // have to outlive the receiver.
    Receiver->OnDataReceived().BindLambda([&](const FArrayReaderPtr& Data, const FIPv4Endpoint& From) {
        std::lock_guard<std::mutex> Lock(Mutex);
        Received.push_back({std::vector<uint8>(Data->GetData(), Data->GetData() + Data->Num()), From,
                            std::this_thread::get_id()});
        if (Received.size() == Datagrams.size())
        {
            AllThere.Trigger();
        }
    });
    Receiver->Start();

    // The listener's port was picked by the system, so it can only be learnt from the bound
    // socket.
    const FIPv4Endpoint Destination(FIPv4Address::InternalLoopback, uint16(Socket->GetPortNo()));
    for (const std::vector<uint8>& Datagram : Datagrams)
    {
        int32 BytesSent = -1;
        ASSERT_TRUE(Sender->SendTo(Datagram.data(), int32(Datagram.size()), BytesSent,
                                   *Destination.ToInternetAddr()));
        EXPECT_EQ(BytesSent, int32(Datagram.size()));
    }
    // The limit of ten seconds turns a lost datagram into a failed test instead of an endless
    // wait.
    ASSERT_TRUE(AllThere.Wait(10000u));
    // Deleting the receiver joins its thread, so no delegate call can follow and neither the
    // locals nor the socket are in use any more.
    delete Receiver;

    std::lock_guard<std::mutex> Lock(Mutex);
    ASSERT_EQ(Received.size(), Datagrams.size());
    for (size_t Index = 0; Index < Datagrams.size(); ++Index)
    {
        // Compared index by index, so the datagrams are also expected to arrive in the order they
        // were sent.
        EXPECT_EQ(Received[Index].Bytes, Datagrams[Index]) << "datagram " << Index;
        EXPECT_EQ(Received[Index].Sender, FIPv4Endpoint(FIPv4Address::InternalLoopback, uint16(Sender->GetPortNo())));
        EXPECT_NE(Received[Index].Thread, std::this_thread::get_id());
    }
    Subsystem->DestroySocket(Socket);
    Subsystem->DestroySocket(Sender);
}

TEST(Host_SocketUdpReceiver, EndsItsLoopWhenTheSocketCannotBeWaitedOn)
{
    FSocket* Socket = FUdpSocketBuilder(TEXT("closed")).Build();
    ASSERT_NE(Socket, nullptr);
    // Closes the descriptor but keeps the FSocket object, so the receiver still has a valid
    // pointer whose wait fails.
    Socket->Close();
    {
        // The inner scope destroys the receiver before the socket it points to.
        bool bCalled = false;
        FUdpSocketReceiver Receiver(Socket, FTimespan::FromSeconds(30.0), TEXT("Closed"));
        Receiver.OnDataReceived().BindLambda([&](const FArrayReaderPtr&, const FIPv4Endpoint&) { bCalled = true; });
        // Without Start there is no second thread: Run executes right here. Its 1 marks the exit
        // on an error other than a timeout; a requested stop would give 0.
        EXPECT_EQ(Receiver.Run(), 1u) << "the loop gives up at once instead of spinning";
        EXPECT_FALSE(bCalled);
    }
    ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM)->DestroySocket(Socket);
}
