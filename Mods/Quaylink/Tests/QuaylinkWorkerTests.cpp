#include "FTPReplyReader.h"
#include "QuaylinkTestSession.h"
#include "QuaylinkThread.h"
#include "TestPeers/ScriptedFtpServer.h"

#include <thread>

namespace
{
    using FServer = FScriptedFtpServer;

    // Greeting and login without the UTF-8 option, then the steps given.
    std::vector<FServer::FStep> LoggedIn(std::vector<FServer::FStep> Then)
    {
        // The two reads are for USER and PASS, so the server's command list starts with these two
        // entries in each test.
        std::vector<FServer::FStep> Script = {FServer::Send("220 ready\r\n"), FServer::ReadCommand(),
                                              FServer::Send("331 Password.\r\n"), FServer::ReadCommand(),
                                              FServer::Send("230 In.\r\n")};
        Script.insert(Script.end(), Then.begin(), Then.end());
        return Script;
    }
}

class Quaylink_Worker : public FQuaylinkTest
{
};

TEST_F(Quaylink_Worker, DropsJobsQueuedBeforeAnyConnectWithTheirErrorAndStillRunsTheConnect)
{
    // The script ends after the login, since none of the jobs queued ahead of the connect may send
    // anything.
    FServer Server(LoggedIn({}));
    Queue(Job(EFTP_CommandType::E_LIST));
    Queue(Job(EFTP_CommandType::E_CHANGE_WORKING_DIR));
    Queue(Job(EFTP_CommandType::E_COMMAND));
    // A disconnect needs no connection: it runs and, with nothing open, reports nothing.
    Queue(Job(EFTP_CommandType::E_DISCONNECT));
    // Queued last, so its event shows that the earlier jobs have been dealt with and their log
    // lines can be counted.
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), false, false));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Events(), TArray<FString>{TEXT("connection true 230 230 In.\r\n")});
    // One error each for the list, the directory change and the raw command; the disconnect adds
    // none.
    EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("FTP Client: Not connected.")), 3);
    EXPECT_EQ(Server.Commands(), (std::vector<std::string>{"USER ftptest", "PASS pw"}));
}

TEST_F(Quaylink_Worker, RunsJobsInQueueOrderAndReportsEach)
{
    // A rename takes two exchanges, RNFR answered by 350 and then RNTO. The second rename gets 450
    // to its RNFR and stops there, so the next read already takes the DELE.
    FServer Server(LoggedIn({
        FServer::ReadCommand(), FServer::Send("250 \"/in box\" is the current directory.\r\n"),
        FServer::ReadCommand(), FServer::Send("550 No such folder\r\n"),
        FServer::ReadCommand(), FServer::Send("350 Ready for RNTO.\r\n"),
        FServer::ReadCommand(), FServer::Send("250 Renamed\r\n"),
        FServer::ReadCommand(), FServer::Send("450 Busy\r\n"),
        FServer::ReadCommand(), FServer::Send("250 Deleted\r\n"),
        FServer::ReadCommand(), FServer::Send("211 no-op\r\n"),
        FServer::ReadCommand(), FServer::Send("221 Goodbye.\r\n"), FServer::Close(),
    }));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), true, false));
    FFTPJobDataStruct Into = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    Into.targetPath = TEXT("in box");
    Queue(Into);
    // Queue takes the job by value, so the same variable can be changed and queued again.
    Into.targetPath = TEXT("missing");
    Queue(Into);
    FFTPJobDataStruct Rename = Job(EFTP_CommandType::E_RENAME);
    Rename.userOrOldName = TEXT("a.txt");
    Rename.newName = TEXT("b c.txt");
    Queue(Rename);
    Rename.userOrOldName = TEXT("b c.txt");
    Queue(Rename);
    FFTPJobDataStruct Delete = Job(EFTP_CommandType::E_DELETE);
    Delete.sourcePath = TEXT("b c.txt");
    Queue(Delete);
    FFTPJobDataStruct Raw = Job(EFTP_CommandType::E_COMMAND);
    Raw.command = TEXT("NOOP");
    Queue(Raw);
    Queue(Job(EFTP_CommandType::E_DISCONNECT));

    // Eight jobs give seven events, because the raw NOOP reports none. Where the reply quotes a
    // directory, the event shows that directory in place of the reply text, and again after the
    // bar.
    const TArray<FString> Expected = {
        TEXT("connection true 230 230 In.\r\n"),
        TEXT("directory true 250 /in box | /in box"),
        TEXT("directory false 550 550 No such folder\r\n | "),
        TEXT("rename true 250 250 Renamed\r\n"),
        TEXT("rename false 450 450 Busy\r\n"),
        TEXT("delete true 250 250 Deleted\r\n"),
        TEXT("status false 0 FTP connection closed."),
    };
    ASSERT_TRUE(WaitForEvents(Expected.Num()));
    EXPECT_EQ(Events(), Expected);
    // The empty parameter still leaves its separating space, hence "NOOP " with a blank at the
    // end.
    EXPECT_EQ(Server.Commands(),
              (std::vector<std::string>{"USER ftptest", "PASS pw", "CWD in box", "CWD missing", "RNFR a.txt",
                                        "RNTO b c.txt", "RNFR b c.txt", "DELE b c.txt", "NOOP ", "QUIT"}));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning,
                             TEXT("FTP Client: Unexpected server response(7): 550 No such folder\r\n")));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning,
                             TEXT("FTP Client: Unexpected server response(7): 450 Busy\r\n")));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("FTP Server:< 211 no-op\r\n")));
    // The worker logs this just after posting the closing status, so it may come a moment after the events.
    EXPECT_TRUE(PumpUntil([this] {
        return Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display,
                            TEXT("FTP Client: Connection closed and destroyed."));
    }));
}

TEST_F(Quaylink_Worker, RefusesCommandsThatCouldInjectAnotherCommand)
{
    // Only one exchange follows the login, because only the last of the three jobs may reach the
    // server.
    FServer Server(LoggedIn({FServer::ReadCommand(), FServer::Send("250 fine\r\n")}));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), false, false));
    FFTPJobDataStruct Injected = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    // A line break ends an FTP command, so this one path would arrive as two commands.
    Injected.targetPath = TEXT("x\r\nDELE important.txt");
    Queue(Injected);
    FFTPJobDataStruct Raw = Job(EFTP_CommandType::E_COMMAND);
    Raw.command = TEXT("NOOP");
    // A bare line feed in the parameter is refused as well, not only the CR LF pair.
    Raw.parameter = TEXT("\nDELE important.txt");
    Queue(Raw);
    FFTPJobDataStruct Plain = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    Plain.targetPath = TEXT("x");
    Queue(Plain);
    ASSERT_TRUE(WaitForEvents(3));
    // Code 0 marks a result that did not come from the server. The refused raw command has no
    // event, so the next entry already belongs to the plain change.
    EXPECT_EQ(Events()[1], FString(TEXT("directory false 0 ")) + FQuaylinkThread::RefusedCommandReply + TEXT(" | "));
    EXPECT_EQ(Events()[2], FString(TEXT("directory true 250 250 fine\r\n | ")));
    EXPECT_EQ(Server.Commands(), (std::vector<std::string>{"USER ftptest", "PASS pw", "CWD x"}));
    // Both refusals are logged as errors although the connect asked for no logs.
    EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, FQuaylinkThread::RefusedCommandReply), 2);
}

TEST_F(Quaylink_Worker, ABrokenConnectionIsReportedAtOnceAndStaysBrokenUntilClosed)
{
    // The server reads the first DELE and closes without a reply.
    FServer Server(LoggedIn({FServer::ReadCommand(), FServer::Close()}));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), true, false));
    FFTPJobDataStruct Delete = Job(EFTP_CommandType::E_DELETE);
    Delete.sourcePath = TEXT("a.txt");
    Queue(Delete);
    Queue(Delete);
    // Each delete gives a pair, the connection event first and then its own failure. The second
    // delete gives the same pair, as the worker still holds the broken connection.
    const TArray<FString> Expected = {
        TEXT("connection true 230 230 In.\r\n"),
        TEXT("connection false 0 TCP connection broken."),
        TEXT("delete false 0 TCP connection broken."),
        TEXT("connection false 0 TCP connection broken."),
        TEXT("delete false 0 TCP connection broken."),
    };
    ASSERT_TRUE(WaitForEvents(Expected.Num(), 10.0));
    EXPECT_EQ(Events(), Expected);
    EXPECT_TRUE(Worker->isConnected()) << "a broken connection is reported, not closed";
    EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("FTP Client: TCP connection broken.")), 2);
}

TEST_F(Quaylink_Worker, AReplyBeyondItsBoundEndsTheConnectionInsteadOfPassingItsRestOnAsTheNextReply)
{
    std::string Flood;
    while (Flood.size() <= size_t(FFTPReplyReader::MaxReplyBytes))
    {
        Flood += "250-" + std::string(100, 'x') + "\r\n";
    }
    FServer Server(LoggedIn({FServer::ReadCommand(), FServer::Send(Flood + "250 end\r\n"), FServer::ReadCommand(),
                             FServer::Send("250 next\r\n")}));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), true, false));
    FFTPJobDataStruct Delete = Job(EFTP_CommandType::E_DELETE);
    Delete.sourcePath = TEXT("a.txt");
    Queue(Delete);
    Delete.sourcePath = TEXT("b.txt");
    Queue(Delete);
    EXPECT_TRUE(PumpUntil(
        [this] { return Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("FTP Client: Not connected.")) == 1; },
        10.0));
    // Compared without printing: a reply passed on whole would be a text of a MiB.
    const TArray<FString> Expected = {
        TEXT("connection true 230 230 In.\r\n"),
        TEXT("connection false 0 TCP connection broken."),
        TEXT("delete false 0 TCP connection broken."),
    };
    ASSERT_TRUE(WaitForEvents(Expected.Num()));
    EXPECT_TRUE(Events() == Expected);
    EXPECT_FALSE(Worker->isConnected());
    EXPECT_EQ(Server.Commands(), (std::vector<std::string>{"USER ftptest", "PASS pw", "DELE a.txt"}));
    EXPECT_EQ(Log.CountContaining(TEXT("FTP Client: Reply longer than 1048576 bytes, connection closed.")), 1);
}

TEST_F(Quaylink_Worker, ACancelAndDisconnectLetTheWaitingJobRunFirst)
{
    // The pause holds back the first reply, giving the test time to queue the second change, the
    // cancel and the disconnect while the first is still in progress.
    FServer Server(LoggedIn({FServer::ReadCommand(), FServer::Pause(0.3), FServer::Send("250 slow\r\n"),
                             FServer::ReadCommand(), FServer::Send("250 next\r\n"), FServer::ReadCommand(),
                             FServer::Send("221 Goodbye.\r\n")}));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), false, false));
    FFTPJobDataStruct Change = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    Change.targetPath = TEXT("slow");
    Queue(Change);
    Change.targetPath = TEXT("next");
    Queue(Change);
    // Called straight from the test's thread rather than queued, so it can overtake the waiting
    // jobs. They must still both run and report before the closing status.
    Worker->cancelFileTransfer();
    Queue(Job(EFTP_CommandType::E_DISCONNECT));
    ASSERT_TRUE(WaitForEvents(4));
    EXPECT_EQ(Events()[1], FString(TEXT("directory true 250 250 slow\r\n | ")));
    EXPECT_EQ(Events()[2], FString(TEXT("directory true 250 250 next\r\n | ")));
    EXPECT_EQ(Events()[3], FString(TEXT("status false 0 FTP connection closed.")));
    EXPECT_FALSE(Worker->isConnected());
}

TEST_F(Quaylink_Worker, NoJobWaitsForALostWakeUp)
{
    // Each round queues its jobs around the moment the worker goes idle after the last round (a reply costs the
    // 10 ms follow-up wait): jobs that run nothing, a pause of a few microseconds, then a command that must reach
    // the server without a further job to wake the worker.
    constexpr int32 Rounds = 150;
    // One read and one reply for each round, all prepared before the server starts.
    std::vector<FServer::FStep> Steps;
    for (int32 Round = 0; Round < Rounds; ++Round)
    {
        Steps.push_back(FServer::ReadCommand());
        Steps.push_back(FServer::Send("200 ok\r\n"));
    }
    FServer Server(LoggedIn(Steps));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), false, false));
    // Waiting for the login means that the server's list holds exactly USER and PASS when the
    // rounds begin.
    ASSERT_TRUE(WaitForEvents(1));
    for (int32 Round = 0; Round < Rounds; ++Round)
    {
        // Sweeps from 9500 to 10900 microseconds in steps of 200, so that the rounds fall on both
        // sides of the 10 ms wait. Round 13 sleeps 10500, queues one idle job and then pauses 30.
        // The three cycles of 8, 4 and 5 line up again after 40 rounds, so 150 rounds try each
        // combination at least three times.
        std::this_thread::sleep_for(std::chrono::microseconds(9500 + 200 * (Round % 8)));
        for (int32 Idle = 0; Idle < Round % 4; ++Idle)
        {
            Queue(Job(EFTP_CommandType::E_NONE));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(10 * (Round % 5)));
        FFTPJobDataStruct Raw = Job(EFTP_CommandType::E_COMMAND);
        Raw.command = TEXT("NOOP");
        Raw.parameter = FString::FromInt(Round);
        Queue(Raw);
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // USER, PASS and one NOOP for each round so far: round 0 expects 3 commands. The server's
        // list is polled because a raw command raises no event to wait for.
        while (int32(Server.Commands().size()) < 3 + Round && std::chrono::steady_clock::now() < Deadline)
        {
            std::this_thread::yield();
        }
        // Stops the test at once, since a missing command would make the later counts wrong too.
        ASSERT_EQ(int32(Server.Commands().size()), 3 + Round) << "round " << Round << " was never woken";
    }
    EXPECT_TRUE(Server.WaitUntilDone(10.0));
}

TEST_F(Quaylink_Worker, CodesAndDirectoriesAreReadFromTheReplyAsItStands)
{
    // The first two replies have no usable quoted directory, one for lack of a closing quote and
    // one for an empty name. The last two answer the RNFR and RNTO of the rename.
    FServer Server(LoggedIn({FServer::ReadCommand(), FServer::Send("250 \"only one quote\r\n"),
                             FServer::ReadCommand(), FServer::Send("250 \"\" empty quotes\r\n"),
                             FServer::ReadCommand(), FServer::Send("350 Ready.\r\n"), FServer::ReadCommand(),
                             FServer::Send("250\r\n")}));
    Queue(ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("pw"), false, false));
    FFTPJobDataStruct Change = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    Change.targetPath = TEXT("a");
    Queue(Change);
    Queue(Change);
    FFTPJobDataStruct Rename = Job(EFTP_CommandType::E_RENAME);
    Rename.userOrOldName = TEXT("x");
    Rename.newName = TEXT("y");
    Queue(Rename);
    ASSERT_TRUE(WaitForEvents(4));
    // Without a directory the event keeps the whole reply as its message and leaves the part after
    // the bar empty.
    EXPECT_EQ(Events()[1], FString(TEXT("directory true 250 250 \"only one quote\r\n | ")));
    EXPECT_EQ(Events()[2], FString(TEXT("directory true 250 250 \"\" empty quotes\r\n | ")));
    // Success and code are found separately: the rename counts as done although its code is 0.
    EXPECT_EQ(Events()[3], FString(TEXT("rename true 0 250\r\n"))) << "a reply without a space has no code";
}
