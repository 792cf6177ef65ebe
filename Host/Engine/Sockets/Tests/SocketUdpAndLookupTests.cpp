/*
 * Covers datagram sockets, the loopback-only switch, host lookup and the choice of subsystem. The
 * datagram test sends between two bound sockets on this machine. The switch tests first ask
 * Permits about a table of addresses and then check that Connect and SendTo obey the same rule.
 * The lookup tests go through both FHostLookup and the platform subsystem's GetHostByName, and
 * show that a replacement set on the first also governs the second. That replacement outlasts the
 * call that sets it, so it has to be restored before the test ends.
 */
#include "HostLookup.h"
#include "IPAddress.h"
#include "Logging/LogSink.h"
#include "SocketLoopbackOnly.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <gtest/gtest.h>

TEST(Host_SocketUdp, DatagramsCarryTheirSender)
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    FSocket* Receiver = Subsystem->CreateSocket(NAME_DGram, TEXT("receiver"), FNetworkProtocolTypes::IPv4);
    FSocket* Sender = Subsystem->CreateSocket(NAME_DGram, TEXT("sender"), FNetworkProtocolTypes::IPv4);
    ASSERT_NE(Receiver, nullptr);
    ASSERT_NE(Sender, nullptr);
    EXPECT_EQ(Receiver->GetSocketType(), SOCKTYPE_Datagram);
    TSharedRef<FInternetAddr> Address = Subsystem->CreateInternetAddr();
    Address->SetLoopbackAddress();
    ASSERT_TRUE(Receiver->Bind(*Address));
    // Both binds use port 0, so each socket gets a free port of its own. Only afterwards does
    // Address take the receiver's port and become the destination. Binding the sender as well
    // gives it a port to compare with Source.
    ASSERT_TRUE(Sender->Bind(*Address));
    Address->SetPort(Receiver->GetPortNo());
    // Without this the first RecvFrom would block forever, as nothing has been sent yet.
    ASSERT_TRUE(Receiver->SetNonBlocking(true));

    uint8 Buffer[64] = {};
    int32 Read = 0;
    TSharedRef<FInternetAddr> Source = Subsystem->CreateInternetAddr();
    EXPECT_FALSE(Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *Source)) << "nothing has arrived yet";
    EXPECT_EQ(Subsystem->GetLastErrorCode(), SE_EWOULDBLOCK);

    const uint8 Datagram[] = {1, 2, 3, 4, 5};
    int32 BytesSent = 0;
    ASSERT_TRUE(Sender->SendTo(Datagram, 5, BytesSent, *Address));
    EXPECT_EQ(BytesSent, 5);
    // Delivery need not be finished when SendTo returns, and the receiver does not block, so the
    // test waits before it reads.
    ASSERT_TRUE(Receiver->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(5.0)));
    uint32 Pending = 0;
    EXPECT_TRUE(Receiver->HasPendingData(Pending));
    EXPECT_EQ(Pending, 5u);
    ASSERT_TRUE(Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *Source));
    EXPECT_EQ(Read, 5);
    EXPECT_EQ(Buffer[4], 5);
    EXPECT_EQ(Source->GetPort(), Sender->GetPortNo());
    EXPECT_EQ(Source->ToString(false), FString(TEXT("127.0.0.1")));
    Subsystem->DestroySocket(Receiver);
    Subsystem->DestroySocket(Sender);
}

TEST(Host_SocketLoopbackOnly, IsOnInEveryTestProcessAndPermitsOnlyLoopback)
{
    // Permits answers true for every address while the switch is off, so the table means something
    // only when it is on.
    ASSERT_TRUE(FSocketLoopbackOnly::IsEnabled());
    struct FCase
    {
        const TCHAR* Address;
        bool bPermitted;
    };
    const FCase Cases[] = {
        {TEXT("127.0.0.1"), true},    {TEXT("127.45.6.7"), true},    {TEXT("::1"), true},
        {TEXT("::ffff:127.0.0.1"), true}, {TEXT("0.0.0.0"), false},  {TEXT("10.255.255.53"), false},
        {TEXT("192.0.2.1"), false},   {TEXT("128.0.0.1"), false},    {TEXT("::"), false},
        {TEXT("::2"), false},         {TEXT("::ffff:192.0.2.1"), false}, {TEXT("fe80::1"), false},
        {TEXT("2001:db8::1"), false}, {TEXT("::127.0.0.1"), false},
    };
    for (const FCase& Case : Cases)
    {
        TSharedRef<FInternetAddr> Address = ISocketSubsystem::Get()->CreateInternetAddr();
        bool bValid = false;
        Address->SetIp(Case.Address, bValid);
        ASSERT_TRUE(bValid) << FString(Case.Address).ToUtf8();
        EXPECT_EQ(FSocketLoopbackOnly::Permits(*Address), Case.bPermitted) << FString(Case.Address).ToUtf8();
    }
}

TEST(Host_SocketLoopbackOnly, ConnectAndSendToRefuseAnAddressBeyondLoopback)
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    TSharedRef<FInternetAddr> Outside = Subsystem->CreateInternetAddr();
    bool bValid = false;
    Outside->SetIp(TEXT("192.0.2.1:21"), bValid);
    // Should the switch fail, this address of the documentation range is still never routed anywhere.
    ASSERT_FALSE(FSocketLoopbackOnly::Permits(*Outside));

    // Must exist before the two refused calls, whose log lines it counts below.
    FLogCapture Capture;
    FSocket* Tcp = Subsystem->CreateSocket(NAME_Stream, TEXT("tcp"), FNetworkProtocolTypes::IPv4);
    EXPECT_FALSE(Tcp->Connect(*Outside));
    EXPECT_EQ(Subsystem->GetLastErrorCode(), SE_ENETUNREACH);
    FSocket* Udp = Subsystem->CreateSocket(NAME_DGram, TEXT("udp"), FNetworkProtocolTypes::IPv4);
    const uint8 Byte = 0;
    // Starts at a value other than 0 to show that a refused SendTo resets the count.
    int32 BytesSent = 7;
    EXPECT_FALSE(Udp->SendTo(&Byte, 1, BytesSent, *Outside));
    EXPECT_EQ(BytesSent, 0);
    // One line comes from Connect and one from SendTo, with the same wording and the port
    // included.
    EXPECT_EQ(Capture.Count(TEXT("LogSockets"), ELogVerbosity::Error,
                            TEXT("Refused to reach 192.0.2.1:21: the loopback-only switch keeps this process on "
                                 "this machine")),
              2);
    Subsystem->DestroySocket(Tcp);
    Subsystem->DestroySocket(Udp);
}

TEST(Host_SocketLookup, AnswersLiteralsAndLocalhostButAsksNoResolverForOtherNames)
{
    TArray<FString> Found;
    EXPECT_TRUE(FHostLookup::Resolve(TEXT("127.0.0.9"), Found));
    EXPECT_EQ(Found, (TArray<FString>{TEXT("127.0.0.9")}));
    EXPECT_TRUE(FHostLookup::Resolve(TEXT("::1"), Found));
    EXPECT_TRUE(FHostLookup::Resolve(TEXT("LocalHost"), Found));
    // The name matches whatever its case, and the IPv4 address comes first.
    EXPECT_EQ(Found, (TArray<FString>{TEXT("127.0.0.1"), TEXT("::1")}));
    EXPECT_FALSE(FHostLookup::Resolve(TEXT("ftp.quaylink.test"), Found));
    // Found held the two localhost addresses until now, so a failed lookup clears the array rather
    // than leaving old answers in it.
    EXPECT_EQ(Found.Num(), 0);

    ISocketSubsystem* Platform = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    FResolveInfo* Info = Platform->GetHostByName("ftp.quaylink.test");
    ASSERT_NE(Info, nullptr);
    EXPECT_TRUE(Info->IsComplete());
    EXPECT_EQ(Info->GetErrorCode(), SE_HOST_NOT_FOUND);
    delete Info;
}

TEST(Host_SocketLookup, AReplacedLookupAnswersEveryNameUntilRestored)
{
    // The replacement knows a single name and returns false for all others, even literal
    // addresses. Its first answer is not an address, which makes the lookup pass over it and
    // settle on ::1.
    FHostLookup::Replace([](const FString& HostName, TArray<FString>& OutAddresses) {
        if (HostName == TEXT("ftp.quaylink.test"))
        {
            OutAddresses.Add(TEXT("not an address"));
            OutAddresses.Add(TEXT("::1"));
        }
        return OutAddresses.Num() > 0;
    });
    ISocketSubsystem* Platform = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    FResolveInfo* Info = Platform->GetHostByName("ftp.quaylink.test");
    EXPECT_EQ(Info->GetErrorCode(), SE_NO_ERROR);
    EXPECT_EQ(Info->GetResolvedAddress().ToString(false), FString(TEXT("::1"))) << "the first usable address";
    delete Info;
    TSharedRef<FInternetAddr> Address = Platform->CreateInternetAddr();
    EXPECT_EQ(Platform->GetHostByName("127.0.0.1", *Address), SE_HOST_NOT_FOUND) << "the table sees literals too";

    // Brings the built-in rules back: the literal resolves again and the test's name is unknown
    // again. Without it, later lookups in this process would still get the table's answers.
    FHostLookup::Restore();
    EXPECT_EQ(Platform->GetHostByName("127.0.0.1", *Address), SE_NO_ERROR);
    EXPECT_EQ(Platform->GetHostByName("ftp.quaylink.test", *Address), SE_HOST_NOT_FOUND);
}

TEST(Host_SocketSubsystem, TheDefaultAndThePlatformSubsystemAreTwo)
{
    ISocketSubsystem* Default = ISocketSubsystem::Get();
    ISocketSubsystem* Platform = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    ASSERT_NE(Default, nullptr);
    ASSERT_NE(Platform, nullptr);
    EXPECT_NE(Default, Platform);
    EXPECT_EQ(ISocketSubsystem::Get(), Default);
    EXPECT_EQ(ISocketSubsystem::Get(TEXT("STEAM")), nullptr);
    EXPECT_EQ(Default->CreateSocket(TEXT("Raw"), TEXT("raw"), FNetworkProtocolTypes::IPv4), nullptr);
    // An unknown socket type gives null and leaves its reason as the last error, read here before
    // another call can fail.
    EXPECT_EQ(Default->GetLastErrorCode(), SE_EPROTOTYPE);
}
