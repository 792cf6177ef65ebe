/*
 * Plays fixed server scripts to the client's login and checks what it reports. Each test queues a
 * connect job for the worker, waits until the expected number of events has arrived, then compares
 * those events and the log with literal text. A script alternates sent replies with reads of one
 * command, so its order has to match the order in which the client talks. Where a test loops,
 * RestartWorker comes first in each round, because the events and log lines are judged per round.
 */
#include "QuaylinkTestSession.h"
#include "TestPeers/ScriptedFtpServer.h"

namespace
{
    using FServer = FScriptedFtpServer;

    // A server that answers QUIT, for the close that follows every refused login.
    std::vector<FServer::FStep> WithQuit(std::vector<FServer::FStep> Script)
    {
        // The read comes before the 221, so the goodbye answers the client's QUIT and is not taken
        // for part of the refusal sent before it. The script is taken by value, which leaves the
        // caller's steps unchanged.
        Script.push_back(FServer::ReadCommand());
        Script.push_back(FServer::Send("221 Goodbye.\r\n"));
        return Script;
    }
}

class Quaylink_Login : public FQuaylinkTest
{
};

TEST_F(Quaylink_Login, EachOutcomeReportsWhatTheServerSaid)
{
    // Shared opening steps. A ReadCommand has to stand between them, since the 331 answers USER.
    const FServer::FStep Greeting = FServer::Send("220 ready\r\n");
    const FServer::FStep AskPassword = FServer::Send("331 Password please.\r\n");
    const struct
    {
        // Names the case in failure messages.
        const char* What;
        std::vector<FServer::FStep> Script;
        // The complete list in order, compared as a whole, so one event too many fails as well. A
        // refused login reports the closed connection first and the failed connect after it.
        TArray<FString> Events;
        // Null means that no warning text is checked for the case, not that the log has to be free
        // of warnings.
        const TCHAR* Warning;
    } Cases[] = {
        {"no 220 greeting",
         WithQuit({FServer::Send("421 Too many users.\r\n")}),
         {TEXT("status false 0 FTP connection closed."), TEXT("connection false 0 421 Too many users.\r\n")},
         TEXT("FTP Client: Unexpected server response(1): 421 Too many users.\r\n")},
        {"230 after USER",
         WithQuit({Greeting, FServer::ReadCommand(), FServer::Send("230 No password needed.\r\n")}),
         {TEXT("status false 0 FTP connection closed."), TEXT("connection false 0 230 No password needed.\r\n")},
         TEXT("FTP Client: Unexpected server response(2): 230 No password needed.\r\n")},
        {"530 after PASS",
         WithQuit({Greeting, FServer::ReadCommand(), AskPassword, FServer::ReadCommand(),
                   FServer::Send("530 Login incorrect.\r\n")}),
         {TEXT("status false 0 FTP connection closed."), TEXT("connection false 530 530 Login incorrect.\r\n")},
         TEXT("FTP Client: Authentication failed: 530 Login incorrect.\r\n")},
        {"another refusal of PASS",
         WithQuit({Greeting, FServer::ReadCommand(), AskPassword, FServer::ReadCommand(),
                   FServer::Send("421 Service closing.\r\n")}),
         {TEXT("status false 0 FTP connection closed."), TEXT("connection false 0 421 Service closing.\r\n")},
         nullptr},
        {"the UTF-8 option refused",
         {Greeting, FServer::ReadCommand(), AskPassword, FServer::ReadCommand(), FServer::Send("230 In.\r\n"),
          FServer::ReadCommand(), FServer::Send("501 Unknown option.\r\n")},
         {TEXT("connection true 230 501 Unknown option.\r\n")},
         TEXT("FTP Client: Server does not support UTF8. Characters outside ASCII may be displayed incorrectly.  "
              "501 Unknown option.\r\n")},
        {"logged in with UTF-8",
         {Greeting, FServer::ReadCommand(), AskPassword, FServer::ReadCommand(), FServer::Send("230 In.\r\n"),
          FServer::ReadCommand(), FServer::Send("200 Always in UTF8 mode.\r\n")},
         {TEXT("connection true 230 200 Always in UTF8 mode.\r\n")},
         nullptr},
    };
    for (const auto& Case : Cases)
    {
        RestartWorker();
        FServer Server(Case.Script);
        // The connect job's defaults ask for UTF-8, which is why the scripts that get past 230
        // read a third command. If that option is refused the login still counts: the event keeps
        // code 230 but carries the 501 text.
        Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("Secret-Pw")));
        ASSERT_TRUE(WaitForEvents(Case.Events.Num())) << Case.What;
        // Of the refusals only 530 passes its code on; the others report 0 and leave the server's
        // code in the message. "530 Login incorrect." thus gives "false 530 530 Login...", and
        // "421 Service closing." gives "false 0 421 Service...".
        EXPECT_EQ(Events(), Case.Events) << Case.What;
        if (Case.Warning != nullptr)
        {
            EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, Case.Warning)) << Case.What;
        }
        EXPECT_EQ(Log.CountContaining(TEXT("Secret-Pw")), 0) << Case.What;
    }
}

TEST_F(Quaylink_Login, LogsTheConversationOnlyWhenAskedWithThePasswordMasked)
{
    // Both settings run the same conversation, so a log line that shows up in both rounds, or in
    // neither, fails one of them.
    for (const bool bWriteLogs : {true, false})
    {
        RestartWorker();
        FServer Server({FServer::Send("220 ready\r\n"), FServer::ReadCommand(), FServer::Send("331 Password.\r\n"),
                        FServer::ReadCommand(), FServer::Send("230 In.\r\n"), FServer::ReadCommand(),
                        FServer::Send("200 UTF8 on.\r\n")});
        Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("Secret-Pw"), bWriteLogs));
        ASSERT_TRUE(WaitForEvents(1));
        // The server has to receive the real password; the mask belongs to the log line alone.
        EXPECT_EQ(Server.Commands(), (std::vector<std::string>{"USER ftptest", "PASS Secret-Pw", "OPTS UTF8 ON"}));
        // Comparing with the flag checks presence when logging is on and absence when it is off.
        EXPECT_EQ(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Client:> PASS ******")), bWriteLogs);
        EXPECT_EQ(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Client:> USER ftptest\r\n")),
                  bWriteLogs);
        EXPECT_EQ(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Server:< 230 In.\r\n")), bWriteLogs);
        EXPECT_EQ(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display,
                               TEXT("FTP Client: ProtocollType (Command Connection): IPv4")),
                  bWriteLogs);
        EXPECT_EQ(Log.CountContaining(TEXT("Secret-Pw")), 0);
    }
}

TEST_F(Quaylink_Login, AHostThatCannotBeReachedOrFoundFailsTheConnect)
{
    // Nothing listens on port 1; port 70000 does not exist and must not be cut to another one.
    Queue(ConnectJob("127.0.0.1", 1));
    // Cut to 16 bits, 70000 would become 4464, and the client could reach a port nobody asked for.
    Queue(ConnectJob("127.0.0.1", 70000));
    // The .test domain is reserved and has no public hosts, so the lookup itself has to fail.
    Queue(ConnectJob("nosuch.test", 21));
    // One worker takes all three jobs in turn, so a failed connect must not stop it from running
    // the next, and the events come in the order of the queue.
    ASSERT_TRUE(WaitForEvents(3, 30.0));
    EXPECT_EQ(Events()[0], FString(TEXT("connection false 0 Can't connect to 127.0.0.1 on port 1")));
    EXPECT_EQ(Events()[1], FString(TEXT("connection false 0 Can't connect to 127.0.0.1 on port 70000")));
    EXPECT_EQ(Events()[2], FString(TEXT("connection false 0 FTP Client: Ip not found.")));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("Ip not found.")));
}
