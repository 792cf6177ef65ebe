#include "DNSClientFTP.h"
#include "DNSMessage.h"
#include "HAL/PlatformProcess.h"
#include "SocketSubsystem.h"
#include "Sockets.h"
#include "TestPeers/TestPeers.h"
#include "UObject/GarbageCollection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace
{
    // Polls as the library does, every 10 ms for up to a second.
    bool WaitWhileBusy(UDNSClientFTP* Client)
    {
        for (int32 Attempt = 0; Attempt < 100 && Client->isBusy(); ++Attempt)
        {
            FPlatformProcess::Sleep(0.01f);
        }
        // Asks once more instead of using the attempt count, so a lookup that ends during the last
        // sleep still counts as finished.
        return !Client->isBusy();
    }

    UDNSClientFTP* MakeClient()
    {
        UDNSClientFTP* Client = NewObject<UDNSClientFTP>();
        // A raw pointer in a test does not keep a UObject alive. The root set does, until
        // DestroyClient takes the client out again.
        Client->AddToRoot();
        return Client;
    }

    // Destroying the client ends a lookup still open, with its receiver thread.
    void DestroyClient(UDNSClientFTP* Client)
    {
        // A rooted object survives collection, so this has to come before CollectGarbage. The
        // pointer must not be used afterwards.
        Client->RemoveFromRoot();
        CollectGarbage();
    }

    // A UDP socket on a loopback port of its own, for a resolver of the test's own.
    FSocket* BoundToLoopback(ISocketSubsystem* Subsystem, const TCHAR* Description)
    {
        FSocket* Socket = Subsystem->CreateSocket(NAME_DGram, Description, FNetworkProtocolTypes::IPv4);
        TSharedRef<FInternetAddr> Loopback = Subsystem->CreateInternetAddr();
        Loopback->SetLoopbackAddress();
        if (Socket != nullptr && !Socket->Bind(*Loopback))
        {
            Subsystem->DestroySocket(Socket);
            return nullptr;
        }
        return Socket;
    }

    struct FReceivedQuery
    {
        TArray<uint8> Bytes;
        uint16 Id = 0;
        TSharedPtr<FInternetAddr> Asker;
    };

    // The next query that reaches the test's resolver, within five seconds.
    bool ReceiveQuery(ISocketSubsystem* Subsystem, FSocket& Resolver, FReceivedQuery& Out)
    {
        if (!Resolver.Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(5.0)))
        {
            return false;
        }
        uint8 Query[512];
        int32 QueryLength = 0;
        TSharedRef<FInternetAddr> Asker = Subsystem->CreateInternetAddr();
        if (!Resolver.RecvFrom(Query, sizeof(Query), QueryLength, *Asker) || QueryLength < 12)
        {
            return false;
        }
        Out.Bytes = TArray<uint8>(Query, QueryLength);
        Out.Id = uint16((Query[0] << 8) | Query[1]);
        Out.Asker = Asker;
        return true;
    }

    // The answer a resolver gives to the query: an A record 127.0.0.LastByte, under the identifier given.
    TArray<uint8> AnswerTo(const FReceivedQuery& Query, uint16 AnswerId, uint8 LastByte)
    {
        TArray<uint8> Answer = Query.Bytes;
        Answer[0] = uint8(AnswerId >> 8);
        Answer[1] = uint8(AnswerId);
        Answer[2] = 0x81;
        Answer[3] = 0x80;
        Answer[7] = 1;
        Answer.Append({0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 127, 0, 0, LastByte});
        return Answer;
    }
}

TEST(Quaylink_DNSClient, AsksTheResolverAndAnswersAgainFromItsCacheInAnyLetterCase)
{
    std::string Error;
    FDnsServerPeer* Dns = FTestPeers::Dns(Error);
    ASSERT_NE(Dns, nullptr) << Error;
    UDNSClientFTP* Client = MakeClient();
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    const FString Resolver = FString::FromUtf8(Dns->Host());

    // An empty address means that the lookup must end, but with nothing found.
    const struct
    {
        const TCHAR* Domain;
        const TCHAR* Address;
    } Lookups[] = {
        {TEXT("ftp.quaylink.test"), TEXT("127.0.0.1")},
        {TEXT("alias.test"), TEXT("127.0.0.3")},
        {TEXT("v6only.test"), TEXT("")},
        {TEXT("nosuch.test"), TEXT("")},
    };
    for (const auto& Lookup : Lookups)
    {
        Client->sendDNSQuery(Subsystem, Lookup.Domain, true, Resolver, Dns->Port());
        ASSERT_TRUE(WaitWhileBusy(Client)) << FString(Lookup.Domain).ToUtf8() << ": an answer ends the lookup";
        EXPECT_EQ(Client->getResolvedIP(), FString(Lookup.Address)) << FString(Lookup.Domain).ToUtf8();
    }

    // From the cache: answered before sendDNSQuery returns, even with a resolver that does not exist.
    Client->sendDNSQuery(Subsystem, TEXT("FTP.QuayLink.TEST."), true, TEXT("127.0.0.1"), 1);
    Client->sendDNSQuery(Subsystem, TEXT("FTP.QuayLink.TEST"), true, TEXT("127.0.0.1"), 1);
    EXPECT_FALSE(Client->isBusy());
    EXPECT_EQ(Client->getResolvedIP(), FString(TEXT("127.0.0.1")));

    // A name that had no address is asked again rather than remembered as having none.
    Client->sendDNSQuery(Subsystem, TEXT("nosuch.test"), true, TEXT("127.0.0.1"), 1);
    EXPECT_TRUE(Client->isBusy());
    DestroyClient(Client);
}

TEST(Quaylink_DNSClient, TakesOnlyTheResolversAnswerToItsOwnQuery)
{
    // A resolver of the test's own: it reads the query, then answers first from another port, then with another
    // identifier, and only then properly.
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    FSocket* Resolver = BoundToLoopback(Subsystem, TEXT("resolver"));
    FSocket* Impostor = BoundToLoopback(Subsystem, TEXT("impostor"));
    ASSERT_NE(Resolver, nullptr);
    ASSERT_NE(Impostor, nullptr);

    UDNSClientFTP* Client = MakeClient();
    Client->sendDNSQuery(Subsystem, TEXT("quaylink.test"), false, TEXT("127.0.0.1"), Resolver->GetPortNo());
    ASSERT_TRUE(Client->isBusy());

    FReceivedQuery Query;
    ASSERT_TRUE(ReceiveQuery(Subsystem, *Resolver, Query));
    const uint16 Id = Query.Id;
    const FInternetAddr& Asker = *Query.Asker;
    const auto AnswerWith = [&](uint16 AnswerId, uint8 LastByte) { return AnswerTo(Query, AnswerId, LastByte); };
    int32 Sent = 0;
    const TArray<uint8> FromImpostor = AnswerWith(Id, 66);
    Impostor->SendTo(FromImpostor.GetData(), FromImpostor.Num(), Sent, Asker);
    const TArray<uint8> WrongId = AnswerWith(uint16(Id + 1), 77);
    Resolver->SendTo(WrongId.GetData(), WrongId.Num(), Sent, Asker);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Client->isBusy()) << "neither answer counts";

    const TArray<uint8> Proper = AnswerWith(Id, 9);
    Resolver->SendTo(Proper.GetData(), Proper.Num(), Sent, Asker);
    ASSERT_TRUE(WaitWhileBusy(Client));
    EXPECT_EQ(Client->getResolvedIP(), FString(TEXT("127.0.0.9")));

    DestroyClient(Client);
    Subsystem->DestroySocket(Resolver);
    Subsystem->DestroySocket(Impostor);
}

TEST(Quaylink_DNSClient, EachQueryCarriesAFreshIdentifierAndAnAnswerUnderTheLastOnesIsIgnored)
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    FSocket* Resolver = BoundToLoopback(Subsystem, TEXT("resolver"));
    ASSERT_NE(Resolver, nullptr);
    UDNSClientFTP* Client = MakeClient();

    constexpr int32 Queries = 5;
    std::set<uint16> Ids;
    uint16 Previous = 0;
    for (int32 Index = 0; Index < Queries; ++Index)
    {
        Client->sendDNSQuery(Subsystem, FString::Printf(TEXT("q%d.quaylink.test"), Index), false, TEXT("127.0.0.1"),
                             Resolver->GetPortNo());
        FReceivedQuery Query;
        ASSERT_TRUE(ReceiveQuery(Subsystem, *Resolver, Query)) << Index;
        const uint16 Id = Query.Id;
        int32 Sent = 0;
        // Sent first, an answer under the last query's identifier would end the lookup with 127.0.0.66.
        if (Index > 0 && Id != Previous)
        {
            const TArray<uint8> Stale = AnswerTo(Query, Previous, 66);
            Resolver->SendTo(Stale.GetData(), Stale.Num(), Sent, *Query.Asker);
        }
        const TArray<uint8> Proper = AnswerTo(Query, Id, uint8(Index + 1));
        Resolver->SendTo(Proper.GetData(), Proper.Num(), Sent, *Query.Asker);
        ASSERT_TRUE(WaitWhileBusy(Client)) << Index;
        EXPECT_EQ(Client->getResolvedIP(), FString::Printf(TEXT("127.0.0.%d"), Index + 1)) << Index;
        Ids.insert(Id);
        Previous = Id;
    }
    // Random 16-bit identifiers: one repeat among five comes by chance about once in 6500 runs and passes; two
    // almost never come.
    EXPECT_GE(Ids.size(), size_t(Queries - 1));

    DestroyClient(Client);
    Subsystem->DestroySocket(Resolver);
}

TEST(Quaylink_DNSClient, ALookupWithoutAnswerGivesNoAddressNotAnEarlierOne)
{
    std::string Error;
    FDnsServerPeer* Dns = FTestPeers::Dns(Error);
    ASSERT_NE(Dns, nullptr) << Error;
    UDNSClientFTP* Client = MakeClient();
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
    Client->sendDNSQuery(Subsystem, TEXT("quaylink.test"), true, TEXT("127.0.0.1"), Dns->Port());
    ASSERT_TRUE(WaitWhileBusy(Client));
    ASSERT_EQ(Client->getResolvedIP(), FString(TEXT("127.0.0.1")));

    const struct
    {
        const char* What;
        const TCHAR* Resolver;
        int32 Port;
    } Silent[] = {
        {"nobody on the port", TEXT("127.0.0.1"), 1},
        {"a resolver that is no address", TEXT("resolver.test"), 53},
        {"a resolver beyond loopback", TEXT("192.0.2.53"), 53},
    };
    for (const auto& Case : Silent)
    {
        // The name differs from the one resolved above, so the cache cannot answer it.
        Client->sendDNSQuery(Subsystem, TEXT("other.quaylink.test"), true, Case.Resolver, Case.Port);
        // False means still busy after 100 sleeps of 10 ms, so each case takes about a second and
        // the next one starts while this lookup is open.
        EXPECT_FALSE(WaitWhileBusy(Client)) << Case.What;
        EXPECT_EQ(Client->getResolvedIP(), FString()) << Case.What;
    }
    DestroyClient(Client);
}
