/*
 * Exercises streaming sockets over real loopback connections: bulk transfer, a peer's orderly
 * close, sends to a closed peer, refused connections and buffer sizes. Most tests start from an
 * FLoopbackPair, whose constructor has already listened, connected and accepted. They use its
 * Client and Server ends and leave the destruction of the sockets to its destructor. The refused
 * connection is the exception and makes its own sockets.
 */
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
    const FName Protocols[] = {FNetworkProtocolTypes::IPv4, FNetworkProtocolTypes::IPv6};
}

TEST(Host_SocketTcp, SendsTheWholeBufferAndReceivesItOverBothProtocols)
{
    for (const FName& Protocol : Protocols)
    {
        FLoopbackPair Pair(Protocol);
        // Server is the last member the pair sets, so a non-null Server means that the listener
        // and the client exist and are connected.
        ASSERT_NE(Pair.Server, nullptr) << Protocol.ToString().ToUtf8();
        EXPECT_EQ(Pair.Client->GetProtocol(), Protocol);
        EXPECT_EQ(Pair.Client->GetSocketType(), SOCKTYPE_Streaming);
        EXPECT_EQ(Pair.Client->GetDescription(), FString(TEXT("client")));
        EXPECT_EQ(Pair.Client->GetConnectionState(), SCS_Connected);

        TSharedRef<FInternetAddr> Peer = Pair.Subsystem->CreateInternetAddr();
        ASSERT_TRUE(Pair.Client->GetPeerAddress(*Peer));
        EXPECT_TRUE(*Peer == *Pair.ListenAddress);

        // Far more than the socket buffers hold, so the platform takes it in several pieces.
        std::vector<uint8> Sent(24 * 1024 * 1024);
        for (size_t Index = 0; Index < Sent.size(); ++Index)
        {
            // The quotient shifts the pattern every 4093 bytes, so that lost or swapped blocks
            // show up. Index * 7 alone would repeat every 256 bytes; with the quotient, byte 0 is
            // 0 but byte 4096 is 1.
            Sent[Index] = uint8(Index * 7 + Index / 4093);
        }
        std::vector<uint8> Received;
        // The reader needs its own thread: the blocking Send returns only when the whole buffer is
        // taken, and with nobody reading, the full socket buffers would hold it up for good. The
        // ten-second wait lets the thread end if data stops coming.
        std::thread Reader([&]() {
            uint8 Chunk[65536];
            while (Received.size() < Sent.size() && Pair.Server->Wait(ESocketWaitConditions::WaitForRead,
                                                                       FTimespan::FromSeconds(10.0)))
            {
                int32 Read = 0;
                if (!Pair.Server->Recv(Chunk, sizeof(Chunk), Read))
                {
                    break;
                }
                Received.insert(Received.end(), Chunk, Chunk + Read);
            }
        });
        int32 BytesSent = 0;
        EXPECT_TRUE(Pair.Client->Send(Sent.data(), int32(Sent.size()), BytesSent));
        EXPECT_EQ(BytesSent, int32(Sent.size()));
        // Received belongs to the reader thread until the join; comparing it earlier would be a
        // data race.
        Reader.join();
        EXPECT_TRUE(Received == Sent) << Protocol.ToString().ToUtf8() << ": " << Received.size() << " bytes arrived";
    }
}

TEST(Host_SocketTcp, AClosedPeerReadsAsReadableWithNothingPending)
{
    FLoopbackPair Pair;
    ASSERT_NE(Pair.Server, nullptr);
    // Starts at 1 so that the zero checked below must have been written by HasPendingData.
    uint32 Pending = 1;
    EXPECT_FALSE(Pair.Client->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromMilliseconds(20.0)))
        << "an open, quiet connection times out";
    EXPECT_FALSE(Pair.Client->HasPendingData(Pending));
    EXPECT_EQ(Pending, 0u);

    const uint8 Hello[] = {'h', 'i'};
    int32 BytesSent = 0;
    ASSERT_TRUE(Pair.Server->Send(Hello, 2, BytesSent));
    ASSERT_TRUE(Pair.Client->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(5.0)));
    ASSERT_TRUE(Pair.Client->HasPendingData(Pending));
    EXPECT_EQ(Pending, 2u);
    uint8 Buffer[8] = {};
    int32 Read = 0;
    ASSERT_TRUE(Pair.Client->Recv(Buffer, sizeof(Buffer), Read));
    EXPECT_EQ(Read, 2);

    Pair.Server->Close();
    // The close makes the socket readable although no byte waits. The wait succeeds,
    // HasPendingData is false, and Recv returns false with 0 bytes, which is how a caller
    // recognises the end of the stream.
    EXPECT_TRUE(Pair.Client->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(5.0)));
    EXPECT_FALSE(Pair.Client->HasPendingData(Pending));
    EXPECT_FALSE(Pair.Client->Recv(Buffer, sizeof(Buffer), Read));
    EXPECT_EQ(Read, 0);
    EXPECT_EQ(Pair.Client->GetConnectionState(), SCS_ConnectionError);
}

TEST(Host_SocketTcp, SendingToAGonePeerFailsInsteadOfRaisingSigpipe)
{
    FLoopbackPair Pair;
    ASSERT_NE(Pair.Server, nullptr);
    Pair.Server->Close();
    const std::vector<uint8> Data(64 * 1024, 'x');
    bool bFailed = false;
    // The first sends may succeed, because the platform can accept bytes before it learns that the
    // peer is gone. The loop stops at the first failure, or after 100 attempts of 64 KiB.
    for (int32 Attempt = 0; Attempt < 100 && !bFailed; ++Attempt)
    {
        int32 BytesSent = 0;
        bFailed = !Pair.Client->Send(Data.data(), int32(Data.size()), BytesSent);
    }
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(Pair.Subsystem->GetLastErrorCode(), SE_ECONNRESET);
}

TEST(Host_SocketTcp, ConnectingToAClosedPortFails)
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    TSharedRef<FInternetAddr> Address = Subsystem->CreateInternetAddr();
    Address->SetLoopbackAddress();
    {
        // A port that was free a moment ago and has nobody listening.
        FSocket* Probe = Subsystem->CreateSocket(NAME_Stream, TEXT("probe"), FNetworkProtocolTypes::IPv4);
        // The address still has port 0, so the platform picks a free port, which GetPortNo then
        // reports.
        ASSERT_TRUE(Probe->Bind(*Address));
        Address->SetPort(Probe->GetPortNo());
        Subsystem->DestroySocket(Probe);
    }
    // The probe must be destroyed before this point, or its port would still be in use when the
    // client tries it.
    FSocket* Client = Subsystem->CreateSocket(NAME_Stream, TEXT("client"), FNetworkProtocolTypes::IPv4);
    EXPECT_FALSE(Client->Connect(*Address));
    EXPECT_EQ(Subsystem->GetLastErrorCode(), SE_ECONNREFUSED);
    EXPECT_EQ(FString(Subsystem->GetSocketError()), FString(TEXT("SE_ECONNREFUSED")));
    Subsystem->DestroySocket(Client);
}

TEST(Host_SocketTcp, BufferSizesAreGrantedAndReported)
{
    FLoopbackPair Pair;
    // A failed ASSERT leaves the test here, before the null client is used.
    ASSERT_NE(Pair.Client, nullptr);
    int32 Granted = 0;
    EXPECT_TRUE(Pair.Client->SetReceiveBufferSize(1024 * 1024, Granted));
    EXPECT_GT(Granted, 0);
    EXPECT_TRUE(Pair.Client->SetSendBufferSize(64 * 1024, Granted));
    EXPECT_GE(Granted, 64 * 1024) << "the platform grants at least a modest request";
}
