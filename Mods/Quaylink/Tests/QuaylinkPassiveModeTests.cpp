#include "QuaylinkTestSession.h"
#include "QuaylinkThread.h"
#include "TestPeers/ScriptedFtpServer.h"

class Quaylink_PassiveMode : public FQuaylinkTest
{
};

TEST_F(Quaylink_PassiveMode, SwitchesBetweenPasvAndEpsvAsTheServerAnswersAndNeverLeavesTheServer)
{
    using FServer = FScriptedFtpServer;
    FServer Server({FServer::Send("220 ready\r\n"), FServer::ReadCommand(), FServer::Send("331 Password.\r\n"),
                    FServer::ReadCommand(), FServer::Send("230 In.\r\n"), FServer::ReadCommand(),
                    FServer::Send("229 Entering Extended Passive Mode (|||5001|)\r\n"), FServer::ReadCommand(),
                    FServer::Send("227 Entering Passive Mode (192,0,2,1,19,137)\r\n"), FServer::ReadCommand(),
                    FServer::Send("227 Entering Passive Mode (127,0,0,1,300,1)\r\n"), FServer::ReadCommand(),
                    FServer::Send("500 No.\r\n")});
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), true, false));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Worker->getIPType(), EFTP_IPType::E_IPv4);

    // PASV answered in the extended form switches to EPSV, and back.
    FString Reply;
    FString Host = TEXT("unset");
    int32 Port = -1;
    EXPECT_TRUE(Worker->switchToPassiveMode(Reply));
    EXPECT_EQ(Worker->getIPType(), EFTP_IPType::E_IPv6);
    Worker->parsePassiveModeResponse(Reply, Host, Port);
    EXPECT_EQ(Host, FString(TEXT("127.0.0.1")));
    EXPECT_EQ(Port, 5001);

    EXPECT_TRUE(Worker->switchToPassiveMode(Reply));
    EXPECT_EQ(Worker->getIPType(), EFTP_IPType::E_IPv4);
    Host = TEXT("unset");
    Worker->parsePassiveModeResponse(Reply, Host, Port);
    EXPECT_EQ(Host, FString(TEXT("127.0.0.1"))) << "the host the reply names is not the server";
    EXPECT_EQ(Port, 5001);

    EXPECT_FALSE(Worker->switchToPassiveMode(Reply)) << "a port out of range makes no usable reply";
    EXPECT_EQ(Reply, FString(TEXT("227 Entering Passive Mode (127,0,0,1,300,1)\r\n")));
    Host = TEXT("unset");
    Port = -1;
    Worker->parsePassiveModeResponse(Reply, Host, Port);
    EXPECT_EQ(Host, FString(TEXT("unset"))) << "a port out of range leaves both as they were";
    EXPECT_EQ(Port, -1);

    EXPECT_FALSE(Worker->switchToPassiveMode(Reply));
    EXPECT_EQ(Reply, FString(TEXT("500 No.\r\n")));
    EXPECT_EQ(Server.Commands(), (std::vector<std::string>{"USER ftptest", "PASS pw", "PASV", "EPSV", "PASV", "PASV"}));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Client: Switch form IPv4 to IPv6")));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Client: Switch form IPv6 to IPv4")));

    FString Error;
    EXPECT_EQ(Worker->createDataConnection(TEXT(""), 21, Error), nullptr);
    EXPECT_EQ(Error, FString(TEXT("Ip not found.")));
    EXPECT_EQ(Worker->createDataConnection(TEXT("127.0.0.1"), 1, Error), nullptr);
    EXPECT_EQ(Error, FString(TEXT("Can't connect to 127.0.0.1:1")));
    EXPECT_EQ(Worker->createDataConnection(TEXT("not a host"), 21, Error), nullptr);
    EXPECT_EQ(Error, FString(TEXT("Can't connect to not a host:21")));
}

TEST_F(Quaylink_PassiveMode, TransferTypesAreSentEveryTime)
{
    using FServer = FScriptedFtpServer;
    FServer Server({FServer::Send("220 ready\r\n"), FServer::ReadCommand(), FServer::Send("331 Password.\r\n"),
                    FServer::ReadCommand(), FServer::Send("230 In.\r\n"), FServer::ReadCommand(),
                    FServer::Send("200 Switching to ASCII mode.\r\n"), FServer::ReadCommand(),
                    FServer::Send("200 Switching to Binary mode.\r\n")});
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), false, false));
    ASSERT_TRUE(WaitForEvents(1));
    FString Reply;
    Worker->setDataMode(EFTP_DataMode::E_ASCII, Reply);
    EXPECT_EQ(Reply, FString(TEXT("200 Switching to ASCII mode.\r\n")));
    Worker->setDataMode(EFTP_DataMode::E_BINARY, Reply);
    EXPECT_EQ(Reply, FString(TEXT("200 Switching to Binary mode.\r\n")));
    // E_NONE sends nothing and fills in a bare "200" itself, so callers see success. The script
    // has no step for a third TYPE, and the command list below shows that none was sent.
    Worker->setDataMode(EFTP_DataMode::E_NONE, Reply);
    EXPECT_EQ(Reply, FString(TEXT("200")));
    EXPECT_EQ(Server.Commands(), (std::vector<std::string>{"USER ftptest", "PASS pw", "TYPE A", "TYPE I"}));
}
