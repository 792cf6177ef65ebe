/*
 * Checks how internet addresses are parsed, printed, converted and compared, without opening a
 * socket. The first test runs a table of texts through SetIp on an address that already holds a
 * known value, so a rejected text can be seen to change nothing. The second sets addresses from
 * raw bytes and special values, then compares copies that differ in one respect at a time.
 */
#include "IPAddress.h"
#include "SocketSubsystem.h"

#include <gtest/gtest.h>

namespace
{
    // Protocol, Printed and Port describe the address after SetIp, for rejected texts too; those
    // rows therefore expect the starting value back.
    struct FAddressCase
    {
        const TCHAR* Text;
        bool bValid;
        const char* Protocol;
        const TCHAR* Printed;
        int32 Port;
    };
}

TEST(Host_SocketAddress, ParsesAndPrintsAddressesOfBothProtocols)
{
    // Invalid text leaves the address as it was: 9.9.9.9 port 7.
    const FAddressCase Cases[] = {
        {TEXT("127.0.0.1"), true, "IPv4", TEXT("127.0.0.1:7"), 7},
        {TEXT(" 10.1.2.3:2121 "), true, "IPv4", TEXT("10.1.2.3:2121"), 2121},
        {TEXT("::1"), true, "IPv6", TEXT("[::1]:7"), 7},
        {TEXT("[::1]"), true, "IPv6", TEXT("[::1]:7"), 7},
        {TEXT("[fe80::1:2]:65535"), true, "IPv6", TEXT("[fe80::1:2]:65535"), 65535},
        {TEXT("::ffff:127.0.0.1"), true, "IPv6", TEXT("[::ffff:127.0.0.1]:7"), 7},
        {TEXT(""), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("1.2.3"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("1.2.3.256"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("1.2.3.4:"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("1.2.3.4:65536"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("1.2.3.4:2x"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("ftp.quaylink.test"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("[::1"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("[::1]21"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
        {TEXT("[::1]:"), false, "IPv4", TEXT("9.9.9.9:7"), 7},
    };
    for (const FAddressCase& Case : Cases)
    {
        TSharedRef<FInternetAddr> Address = ISocketSubsystem::Get()->CreateInternetAddr();
        Address->SetIp(0x09090909u);
        Address->SetPort(7);
        // Starts as the opposite of the expected answer, so a SetIp that never wrote the flag
        // would fail the check.
        bool bValid = !Case.bValid;
        Address->SetIp(Case.Text, bValid);
        EXPECT_EQ(bValid, Case.bValid) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Address->GetProtocolType(), FName(Case.Protocol)) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Address->ToString(true), FString(Case.Printed)) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Address->GetPort(), Case.Port) << FString(Case.Text).ToUtf8();
    }
}

TEST(Host_SocketAddress, RawBytesSpecialAddressesAndComparison)
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    TSharedRef<FInternetAddr> IPv4 = Subsystem->CreateInternetAddr();
    EXPECT_TRUE(IPv4->IsValid());
    EXPECT_EQ(IPv4->ToString(true), FString(TEXT("0.0.0.0:0")));
    IPv4->SetLoopbackAddress();
    IPv4->SetPort(21);
    uint32 HostOrder = 0;
    IPv4->GetIp(HostOrder);
    EXPECT_EQ(HostOrder, 0x7f000001u);
    EXPECT_EQ(IPv4->GetRawIp(), (TArray<uint8>{127, 0, 0, 1}));
    IPv4->SetBroadcastAddress();
    EXPECT_EQ(IPv4->ToString(false), FString(TEXT("255.255.255.255")));

    TSharedRef<FInternetAddr> IPv6 = Subsystem->CreateInternetAddr(FNetworkProtocolTypes::IPv6);
    IPv6->SetLoopbackAddress();
    IPv6->SetPort(21);
    EXPECT_EQ(IPv6->ToString(true), FString(TEXT("[::1]:21")));
    IPv6->GetIp(HostOrder);
    // HostOrder still held 0x7f000001 from the IPv4 check, so 0 shows that GetIp writes it even
    // for an address with no IPv4 form.
    EXPECT_EQ(HostOrder, 0u);
    TArray<uint8> Mapped;
    Mapped.SetNumZeroed(16);
    // Ten zero bytes and two of 0xff mark an IPv4 address written as IPv6; the last four bytes,
    // 10, 0, 0 and 7, are the address itself.
    Mapped[10] = Mapped[11] = 0xff;
    Mapped[12] = 10;
    Mapped[15] = 7;
    IPv6->SetRawIp(Mapped);
    IPv6->GetIp(HostOrder);
    EXPECT_EQ(HostOrder, 0x0a000007u) << "an IPv4 address written as IPv6";
    EXPECT_EQ(IPv6->GetPort(), 21) << "a new address keeps the port";

    TSharedRef<FInternetAddr> Copy = IPv6->Clone();
    EXPECT_TRUE(*Copy == *IPv6);
    Copy->SetPort(22);
    EXPECT_TRUE(*Copy != *IPv6);
    // Four raw bytes turn the copy into an IPv4 address. The port goes back to 21 so that the
    // protocol is the only difference left to compare.
    Copy->SetRawIp({10, 0, 0, 7});
    Copy->SetPort(21);
    EXPECT_EQ(Copy->GetProtocolType(), FNetworkProtocolTypes::IPv4);
    EXPECT_FALSE(*Copy == *IPv6) << "the same host in the other protocol is another address";
}
