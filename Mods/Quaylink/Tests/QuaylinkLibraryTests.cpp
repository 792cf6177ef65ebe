/*
 * Tests the library's name resolution, its choice of socket platform and the static calls that
 * scripts use. The fixture provides Library together with the recorded events and log. Names go to
 * the system's lookup first, which one test replaces with a function of its own, and then to the
 * fallback resolver set on Library. The static calls work on that same object, so the fallback
 * must be set before connecting by name.
 */
#include "HostLookup.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkTestSession.h"
#include "SocketSubsystem.h"
#include "TestPeers/TestPeers.h"

class Quaylink_Library : public FQuaylinkTest
{
protected:
    // The replacement is shared state outside the fixture. Restoring it in the destructor also
    // covers a test that an ASSERT ends early.
    ~Quaylink_Library() override { FHostLookup::Restore(); }
};

TEST_F(Quaylink_Library, ResolvesAddressesAsTheyStandAndNamesThroughTheSystemThenTheFallback)
{
    std::string Error;
    FDnsServerPeer* Dns = FTestPeers::Dns(Error);
    ASSERT_NE(Dns, nullptr) << Error;
    Library->fallbackDNSServer = FString::FromUtf8(Dns->Host());
    Library->fallbackDNSPort = Dns->Port();
    // The system's lookup knows one name, and would say so for any literal it were asked.
    FHostLookup::Replace([](const FString& HostName, TArray<FString>& OutAddresses) {
        if (HostName == TEXT("files.local.test") || HostName == TEXT("a.b.c"))
        {
            OutAddresses.Add(TEXT("127.0.0.5"));
        }
        else if (HostName == TEXT("1.2.3.4") || HostName == TEXT("::1"))
        {
            OutAddresses.Add(TEXT("127.0.0.66"));
        }
        // False with no address is what passes a name on to the fallback, as with alias.test.
        return OutAddresses.Num() > 0;
    });

    const struct
    {
        const TCHAR* Domain;
        const TCHAR* Address;
    } Cases[] = {
        {TEXT("1.2.3.4"), TEXT("1.2.3.4")},
        {TEXT("999.1.1.1"), TEXT("999.1.1.1")},
        {TEXT("a.b.c.d"), TEXT("a.b.c.d")},
        {TEXT("fe80::1"), TEXT("fe80::1")},
        // Split at colons it is a single piece, so the system's lookup decides.
        {TEXT("::1"), TEXT("127.0.0.66")},
        {TEXT("host:21"), TEXT("host:21")},
        {TEXT("a.b.c"), TEXT("127.0.0.5")},
        {TEXT("files.local.test"), TEXT("127.0.0.5")},
        {TEXT("ftp.quaylink.test"), TEXT("127.0.0.1")},
        {TEXT("alias.test"), TEXT("127.0.0.3")},
        {TEXT("nosuch.test"), TEXT("")},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Library->resolveDomain(Case.Domain), FString(Case.Address)) << FString(Case.Domain).ToUtf8();
    }
}

TEST_F(Quaylink_Library, TheSystemSocketPlatformCannotBeLeftAgain)
{
    UQuaylinkBPLibrary::changeSocketPlatform(ESocketPlatformFTP::DEFAULT);
    // The choice holds from one static call to the next. SYSTEM takes effect here, and the DEFAULT
    // after it must leave the same subsystem in place.
    UQuaylinkBPLibrary::changeSocketPlatform(ESocketPlatformFTP::SYSTEM);
    EXPECT_EQ(UQuaylinkBPLibrary::getSocketSubSystem(), ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM));
    UQuaylinkBPLibrary::changeSocketPlatform(ESocketPlatformFTP::DEFAULT);
    EXPECT_EQ(UQuaylinkBPLibrary::getSocketSubSystem(), ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM));
}

TEST_F(Quaylink_Library, ScriptsConnectByANameOnlyTheFallbackKnowsAndWorkThroughTheDefaultObject)
{
    std::string Error;
    FDnsServerPeer* Dns = FTestPeers::Dns(Error);
    ASSERT_NE(Dns, nullptr) << Error;
    FFtpServerPeer* Peer = FTestPeers::Ftp(EFtpServer::Pyftpdlib, EPeerFamily::IPv4, Error);
    ASSERT_NE(Peer, nullptr) << Error;
    Peer->MakeFolder("sub");
    Library->fallbackDNSServer = FString::FromUtf8(Dns->Host());
    Library->fallbackDNSPort = Dns->Port();

    // Returns the object that does the work, which has to be the fixture's Library for its events
    // to be seen below.
    EXPECT_EQ(UQuaylinkBPLibrary::connectToFTP_Server(TEXT("ftp.quaylink.test"), Peer->Port(), TEXT("ftptest"),
                                                      TEXT("ftppass"), true, true),
              Library);
    // The calls follow one another without a wait, and their events must still arrive in the order
    // of the calls.
    UQuaylinkBPLibrary::changeWorkingDirectory(TEXT("sub"));
    UQuaylinkBPLibrary::goToParentWorkingDirectory();
    UQuaylinkBPLibrary::sendFTP_Command(TEXT("NOOP"), TEXT(""));
    UQuaylinkBPLibrary::disconnectFTP_Server();
    // Five calls give four events: the login, two folder changes and the close. NOOP shows only in
    // the log. Stopping here on a failure also keeps the indexing below within range.
    ASSERT_TRUE(WaitForEvents(4, 30.0));
    // pyftpdlib refuses the option: the login stands, with a warning.
    EXPECT_EQ(Events()[0], FString(TEXT("connection true 230 501 Invalid argument.\r\n")));
    EXPECT_EQ(Log.CountContaining(TEXT("FTP Client: Server does not support UTF8.")), 1);
    EXPECT_EQ(Events()[1], FString(TEXT("directory true 250 /sub | /sub")));
    EXPECT_EQ(Events()[2], FString(TEXT("directory true 250 / | /")));
    EXPECT_EQ(Events()[3], FString(TEXT("status false 0 FTP connection closed.")));
    // Going to the parent is sent as a plain CWD with ../ as its argument.
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Client:> CWD ../\r\n")));
    // The space after the command is sent even when the argument is empty.
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Client:> NOOP \r\n")));
}
