#include "QuaylinkTestSession.h"
#include "QuaylinkThread.h"
#include "Sockets.h"
#include "TestPeers/TestPeers.h"

#include <filesystem>

namespace
{
    struct FServerCase
    {
        EFtpServer Server;
        EPeerFamily Family;
        // What the server answers a CWD into "sub": the event's message and current directory.
        const TCHAR* IntoSub;
    };

    // The two servers word the reply to CWD differently. One event carries the plain reply and an
    // empty directory after the bar; the other gives /sub for both.
    const FServerCase Servers[] = {
        {EFtpServer::Vsftpd, EPeerFamily::IPv4, TEXT("directory true 250 250 Directory successfully changed.\r\n | ")},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv4, TEXT("directory true 250 /sub | /sub")},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv6, TEXT("directory true 250 /sub | /sub")},
    };
}

class Quaylink_RealServer : public FQuaylinkTest
{
};

TEST_F(Quaylink_RealServer, ConnectChangeDirectoryRenameDeleteAndRawCommands)
{
    for (const FServerCase& Case : Servers)
    {
        std::string Error;
        FFtpServerPeer* Peer = FTestPeers::Ftp(Case.Server, Case.Family, Error);
        ASSERT_NE(Peer, nullptr) << Error;
        const std::string Name = Peer->Name() + " on " + Peer->Host();
        Peer->MakeFolder("sub");
        Peer->WriteFile("sub/old name.txt", "content");
        RestartWorker();

        Queue(ConnectJob(Peer->Host(), Peer->Port(), FString::FromUtf8(Peer->User())));
        FFTPJobDataStruct Change = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
        Change.targetPath = TEXT("sub");
        Queue(Change);
        FFTPJobDataStruct Rename = Job(EFTP_CommandType::E_RENAME);
        Rename.userOrOldName = TEXT("old name.txt");
        Rename.newName = TEXT("new name.txt");
        Queue(Rename);
        FFTPJobDataStruct Raw = Job(EFTP_CommandType::E_COMMAND);
        Raw.command = TEXT("PWD");
        Queue(Raw);
        FFTPJobDataStruct Delete = Job(EFTP_CommandType::E_DELETE);
        Delete.sourcePath = TEXT("new name.txt");
        Queue(Delete);
        Queue(Delete);
        Change.targetPath = TEXT("missing");
        Queue(Change);
        Queue(Job(EFTP_CommandType::E_DISCONNECT));

        ASSERT_TRUE(WaitForEvents(7, 30.0)) << Name;
        EXPECT_TRUE(Events()[0].StartsWith(TEXT("connection true 230 "))) << Name;
        EXPECT_EQ(Events()[1], FString(Case.IntoSub)) << Name;
        EXPECT_TRUE(Events()[2].StartsWith(TEXT("rename true 250 "))) << Name;
        EXPECT_TRUE(Events()[3].StartsWith(TEXT("delete true 250 "))) << Name;
        EXPECT_TRUE(Events()[4].StartsWith(TEXT("delete false 550 "))) << Name;
        EXPECT_TRUE(Events()[5].StartsWith(TEXT("directory false 550 "))) << Name;
        EXPECT_EQ(Events()[6], FString(TEXT("status false 0 FTP connection closed."))) << Name;
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Server:< 257 \"/sub\"")), 1) << Name << ": the reply to PWD";
        EXPECT_FALSE(std::filesystem::exists(Peer->Root() / "sub/old name.txt")) << Name;
        EXPECT_FALSE(std::filesystem::exists(Peer->Root() / "sub/new name.txt")) << Name;
    }
}

TEST_F(Quaylink_RealServer, AWrongPasswordIsAnAuthenticationFailure)
{
    std::string Error;
    FFtpServerPeer* Peer = FTestPeers::Ftp(EFtpServer::Pyftpdlib, EPeerFamily::IPv4, Error);
    ASSERT_NE(Peer, nullptr) << Error;
    Queue(ConnectJob(Peer->Host(), Peer->Port(), TEXT("ftptest"), TEXT("wrong")));
    ASSERT_TRUE(WaitForEvents(2, 30.0));
    EXPECT_EQ(Events()[0], FString(TEXT("status false 0 FTP connection closed.")));
    // The first 530 is the event's code and the second begins the server's own text, whose wording
    // is left open.
    EXPECT_TRUE(Events()[1].StartsWith(TEXT("connection false 530 530 "))) << Events()[1].ToUtf8();
}

TEST_F(Quaylink_RealServer, PassiveModeOpensADataConnectionToTheControlServer)
{
    const struct
    {
        EFtpServer Server;
        EPeerFamily Family;
        const char* Asked;
    } Cases[] = {
        {EFtpServer::Vsftpd, EPeerFamily::IPv4, "PASV"},
        {EFtpServer::Vsftpd, EPeerFamily::IPv6, "EPSV"},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv4, "PASV"},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv6, "EPSV"},
    };
    for (const auto& Case : Cases)
    {
        std::string Error;
        FFtpServerPeer* Peer = FTestPeers::Ftp(Case.Server, Case.Family, Error);
        ASSERT_NE(Peer, nullptr) << Error;
        const std::string Name = Peer->Name() + " on " + Peer->Host();
        RestartWorker();
        Queue(ConnectJob(Peer->Host(), Peer->Port(), FString::FromUtf8(Peer->User())));
        ASSERT_TRUE(WaitForEvents(1, 30.0)) << Name;
        ASSERT_TRUE(Events()[0].StartsWith(TEXT("connection true"))) << Name;

        // The worker is idle between jobs, so its passive steps can run from here.
        FString Reply;
        ASSERT_TRUE(Worker->switchToPassiveMode(Reply)) << Name << ": " << Reply.ToUtf8();
        EXPECT_TRUE(Log.CountContaining(FString(TEXT("FTP Client:> ")) + Case.Asked) == 1) << Name;
        FString Host;
        int32 Port = 0;
        Worker->parsePassiveModeResponse(Reply, Host, Port);
        EXPECT_EQ(Host, FString::FromUtf8(Peer->Host())) << Name;
        ASSERT_GT(Port, 0) << Name;
        FString ConnectError;
        FSocket* Data = Worker->createDataConnection(Host, Port, ConnectError);
        ASSERT_NE(Data, nullptr) << Name << ": " << ConnectError.ToUtf8();
        EXPECT_EQ(Data->GetDescription(), FString(TEXT("FTPClientBPLibraryDataSocket")));
        Data->Close();
        delete Data;
    }
}
