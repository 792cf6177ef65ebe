/*
 * Checks the peers themselves over loopback sockets, so that a fault in a test server is not
 * mistaken for one in the client under test. The FTP greeting and DNS tests use the shared
 * instances of FTestPeers, which stay up for later tests. The test that stops a server makes a
 * private one, and the scripted server lives only inside its own test.
 */
#include "LoopbackProbe.h"
#include "TestPeers/ScriptedFtpServer.h"
#include "TestPeers/TestPeers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TEST(TestPeers_Ftp, EveryServerGreetsWithItsBannerOnItsFamily)
{
    const struct
    {
        EFtpServer Server;
        EPeerFamily Family;
        const char* Host;
    } Cases[] = {
        {EFtpServer::Vsftpd, EPeerFamily::IPv4, "127.0.0.1"},
        {EFtpServer::Vsftpd, EPeerFamily::IPv6, "::1"},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv4, "127.0.0.1"},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv6, "::1"},
        {EFtpServer::PureFtpd, EPeerFamily::IPv4, "127.0.0.1"},
        {EFtpServer::PureFtpd, EPeerFamily::IPv6, "::1"},
        {EFtpServer::Proftpd, EPeerFamily::IPv4, "127.0.0.1"},
        {EFtpServer::Proftpd, EPeerFamily::IPv6, "::1"},
    };
    for (const auto& Case : Cases)
    {
        std::string Error;
        FFtpServerPeer* Peer = FTestPeers::Ftp(Case.Server, Case.Family, Error);
        // An assertion rather than an expectation, because Peer is dereferenced just below.
        ASSERT_NE(Peer, nullptr) << Error;
        EXPECT_EQ(Peer->Host(), Case.Host);
        EXPECT_EQ(FTestPeers::Ftp(Case.Server, Case.Family, Error), Peer) << "one instance a process";
        std::string Greeting;
        ASSERT_TRUE(TestPeers::ReadFtpGreeting(Peer->Host(), Peer->Port(), 5.0, Greeting)) << Peer->Name();
        // pure-ftpd puts the banner on a line of its own, before the lines it always sends.
        const std::string Expected =
            Case.Server == EFtpServer::PureFtpd ? "220-" + Peer->Banner() + "\r\n" : "220 " + Peer->Banner() + "\r\n";
        // Only the start is compared, since more lines may follow. The banner holds a nonce, so a
        // match also shows that this very server answered. A greeting that is too short simply
        // compares unequal.
        EXPECT_EQ(Greeting.substr(0, Expected.size()), Expected) << Peer->Name();
    }
}

TEST(TestPeers_Ftp, AStoppedServerIsGoneWithItsFolder)
{
    std::string Error;
    const std::unique_ptr<FFtpServerPeer> Peer = FTestPeers::MakeFtp(EFtpServer::Vsftpd, EPeerFamily::IPv4);
    ASSERT_TRUE(Peer->Start(Error)) << Error;
    Peer->WriteFile("a/b/c.txt", "hello");
    EXPECT_TRUE(std::filesystem::exists(Peer->Root() / "a/b/c.txt"));
    // Copied, not held by reference, so that the check after Stop does not depend on what the
    // stopped peer does with its members.
    const std::filesystem::path Root = Peer->Root();
    const int Port = Peer->Port();
    Peer->Stop();
    EXPECT_FALSE(std::filesystem::exists(Root));
    std::string Greeting;
    EXPECT_FALSE(TestPeers::ReadFtpGreeting("127.0.0.1", Port, 0.5, Greeting));
}

TEST(TestPeers_Dns, AnswersTheTestNamesOnly)
{
    std::string Error;
    FDnsServerPeer* Dns = FTestPeers::Dns(Error);
    ASSERT_NE(Dns, nullptr) << Error;
    const struct
    {
        const char* Name;
        bool bAnswered;
        const char* Address;
    } Cases[] = {
        {"quaylink.test", true, "127.0.0.1"},
        {"ftp.QuayLink.test", true, "127.0.0.1"},
        {"target.test", true, "127.0.0.3"},
        {"v6only.test", false, ""},
        {"nosuch.test", false, ""},
        {"example.org", false, ""},
    };
    // The mixed-case name shows that matching ignores case. The three unanswered names fail for
    // different reasons: one has only an AAAA record, one does not exist, and one lies outside
    // .test and is refused.
    for (const auto& Case : Cases)
    {
        std::string Address;
        EXPECT_EQ(TestPeers::QueryDnsA(Dns->Port(), Case.Name, 2.0, Address), Case.bAnswered) << Case.Name;
        if (Case.bAnswered)
        {
            EXPECT_EQ(Address, Case.Address) << Case.Name;
        }
    }
}

TEST(TestPeers_Scripted, RunsItsScriptOnTheFirstConnection)
{
    FScriptedFtpServer Server({FScriptedFtpServer::Send("220 hi\r\n"), FScriptedFtpServer::ReadCommand(),
                               FScriptedFtpServer::Send("331 more\r\n"), FScriptedFtpServer::Close()});
    // Port 0 would mean that the server could not listen.
    ASSERT_NE(Server.Port(), 0);
    const int Client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_port = htons(uint16_t(Server.Port()));
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(Client, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)), 0);
    // Sent without waiting for the greeting: the bytes sit in the socket until the ReadCommand
    // step takes them.
    ASSERT_EQ(send(Client, "USER x\r\n", 8, 0), 8);
    std::string Received;
    char Chunk[64];
    ssize_t Read;
    // The replies may arrive joined or split, so they are gathered until the script's Close step
    // ends the stream. Without that step this loop would block, as the server keeps its connection
    // open.
    while ((Read = read(Client, Chunk, sizeof(Chunk))) > 0)
    {
        Received.append(Chunk, size_t(Read));
    }
    close(Client);
    EXPECT_EQ(Received, "220 hi\r\n331 more\r\n");
    // The client can see the connection close just before bDone is set, hence a wait instead of a
    // plain check.
    EXPECT_TRUE(Server.WaitUntilDone(5.0));
    EXPECT_EQ(Server.Commands(), std::vector<std::string>{"USER x"});
}
