#include "FTP_DownloadFileAsyncNode.h"
#include "FTP_ListDirAsyncNode.h"
#include "FTP_UploadFileAsyncNode.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkThread.h"
#include "QuaylinkTransferTest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

using S = FScriptedFtpServer;

namespace
{
    // Compares whole lines, so a trailing space counts: a listing of the empty path is found as
    // "LIST ", not as "LIST".
    bool HasCommand(const FScriptedFtpServer& Server, const std::string& Line)
    {
        const std::vector<std::string> Commands = Server.Commands();
        return std::find(Commands.begin(), Commands.end(), Line) != Commands.end();
    }

    size_t CountStarting(const FScriptedFtpServer& Server, const std::string& Prefix)
    {
        const std::vector<std::string> Commands = Server.Commands();
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes this a prefix test.
        return size_t(std::count_if(Commands.begin(), Commands.end(),
                                    [&Prefix](const std::string& Line) { return Line.rfind(Prefix, 0) == 0; }));
    }

    // Builds one line in the long form of a Unix listing. The first letter of the permissions
    // gives the kind of entry: d for a folder, l for a link, - for a file. For a link, the caller
    // passes the name together with " -> " and the target.
    std::string ListingLine(const char* Permissions, size_t Size, const std::string& Name)
    {
        return std::string(Permissions) + "    1 1001     1001     " + std::to_string(Size) + " Jan 02  2020 " + Name +
               "\r\n";
    }

    // The values of a recorded "download ..." or "upload ..." line.
    struct FProgressLine
    {
        bool bEnd = false;
        // Left and Sent are in units of 1048576 bytes, so tests multiply by that to get back to
        // bytes.
        double Left = 0;
        double Sent = 0;
        int Percent = 0;
        double Speed = 0;
    };

    FProgressLine ParseProgress(const FString& Line)
    {
        FProgressLine Values;
        // Seven characters and the terminator fill these eight bytes, hence %7s below. %*s skips
        // the leading word, and a value missing from the line keeps its 0. "download true 0
        // 3.8147e-06 40 0" gives bEnd true, Left 0, Sent 3.8147e-06, Percent 40 and Speed 0.
        char End[8] = {};
        std::sscanf(Line.ToUtf8().c_str(), "%*s %7s %lf %lf %d %lf", End, &Values.Left, &Values.Sent, &Values.Percent,
                    &Values.Speed);
        Values.bEnd = std::string(End) == "true";
        return Values;
    }
}

class Quaylink_ScriptedTransfer : public FQuaylinkTransferTest
{
protected:
    // Runs the jobs against a server that plays the script after a login, until the script has run and the
    // condition holds.
    void Run(const FScript& AfterLogin, const std::vector<FFTPJobDataStruct>& Jobs,
             const std::function<bool()>& Until, double TimeoutSeconds = 20.0)
    {
        // The connection job is queued ahead of the others and uses up the login steps, so
        // AfterLogin starts with the first command of the first job.
        FScript Script = Login();
        Script.insert(Script.end(), AfterLogin.begin(), AfterLogin.end());
        Server = std::make_unique<FScriptedFtpServer>(Script);
        RestartWorker();
        // Several tests call Run once per case and compare whole event lists, so nothing from the
        // case before may remain. Clearing after the restart also removes what the previous worker
        // reported up to then.
        Nodes->Events.Reset();
        Queue(ConnectTo(*Server));
        for (const FFTPJobDataStruct& Queued : Jobs)
        {
            Queue(Queued);
        }
        // The zero wait only asks whether the script has ended, so pumping goes on meanwhile.
        // Until is not evaluated before that point. A timeout is recorded as a failure but does
        // not stop the test, so the expectations after Run still show how far the session got.
        EXPECT_TRUE(PumpUntil([&] { return Server->WaitUntilDone(0.0) && Until(); }, TimeoutSeconds));
    }

    static FFTPJobDataStruct Noop()
    {
        FFTPJobDataStruct Made = Job(EFTP_CommandType::E_COMMAND);
        Made.command = TEXT("NOOP");
        return Made;
    }

    static FFTPJobDataStruct Listing(const FString& Path)
    {
        FFTPJobDataStruct Made = Job(EFTP_CommandType::E_LIST);
        Made.sourcePath = Path;
        return Made;
    }

    // A NOOP queued behind a job serves as an end marker: its reply can reach the log only after
    // the job's own replies on the same control connection were used up. Exactly one match is
    // wanted, so a repeated answer fails as well.
    bool NoopAnswered() const { return Log.CountContaining(TEXT("FTP Server:< 200 Still here.")) == 1; }

    // Kept after Run returns so that tests can still ask for the commands and data received. The
    // next Run replaces it.
    std::unique_ptr<FScriptedFtpServer> Server;
};

TEST_F(Quaylink_ScriptedTransfer, ListingLinesSplitAtCRLFOrElseLFAndA226JoinedToThe150IsTakenFromIt)
{
    // The first data holds a CRLF, so only CRLF splits it: "a b", an empty line that is dropped,
    // and "c\nd" with its lone LF kept. The second has no CRLF and is split at LF into x and y.
    const struct
    {
        const char* Data;
        bool bJoined;
        const TCHAR* Expected;
    } Cases[] = {
        {"a b\r\n\r\nc\nd\r\n", true, TEXT("list a b|c\nd")},
        {"x\ny\n\n", false, TEXT("list x|y")},
    };
    for (const auto& Case : Cases)
    {
        FScript Script = {S::ReadCommand(), S::Send("200 Type A.\r\n"), S::ReadCommand(), S::Passive(),
                          S::ReadCommand(), S::AcceptData()};
        // In the joined case the 226 leaves together with the 150, before any data. A client that
        // took the pair for one reply and then waited for another 226 would swallow the answer to
        // the NOOP.
        Append(Script, {S::Send(Case.bJoined ? "150 Here.\r\n226 Done.\r\n" : "150 Here.\r\n"),
                        S::SendData(Case.Data), S::CloseData()});
        if (!Case.bJoined)
        {
            Append(Script, {S::Send("226 Done.\r\n")});
        }
        Append(Script, {S::ReadCommand(), S::Send("200 Still here.\r\n")});
        Run(Script, {Listing(FString()), Noop()}, [this] { return NoopAnswered(); });
        EXPECT_EQ(EventsStarting(TEXT("list")), TArray<FString>({Case.Expected})) << Case.Data;
        // The path is empty, the space is sent all the same.
        EXPECT_TRUE(HasCommand(*Server, "LIST ")) << Case.Data;
    }
}

TEST_F(Quaylink_ScriptedTransfer, AListingWhoseDataConnectionStaysOpenEndsAfterThreeQuietSeconds)
{
    UFTP_ListDirAsyncNode* Node = UFTP_ListDirAsyncNode::listAsyncNode(TEXT("held"));
    Nodes->Watch(Node);
    // There is no CloseData step, so the client has to end the listing by itself, although the 226
    // has arrived, and within the 20 seconds that Run allows.
    FScript Script = {S::ReadCommand(), S::Send("200 Type A.\r\n"), S::ReadCommand(), S::Passive(),
                      S::ReadCommand(), S::AcceptData(), S::Send("150 Here.\r\n"), S::SendData("held open\r\n"),
                      S::Pause(0.1), S::Send("226 Done.\r\n")};
    // The list event is posted just after the node's, so wait for both.
    Run(Script, {Node->job}, [this] { return Nodes->Events.Num() == 1 && !EventsStarting(TEXT("list")).IsEmpty(); });
    EXPECT_EQ(Nodes->Events, TArray<FString>({TEXT("OnSuccess [held open] ")}));
    EXPECT_EQ(EventsStarting(TEXT("list")), TArray<FString>({TEXT("list held open")}));
}

TEST_F(Quaylink_ScriptedTransfer, AListingBeyondItsBoundEndsAsTooLongAndTheTransferReplyIsStillRead)
{
    UFTP_ListDirAsyncNode* Node = UFTP_ListDirAsyncNode::listAsyncNode(TEXT("endless"));
    Nodes->Watch(Node);
    std::string Piece;
    while (Piece.size() < 65536)
    {
        Piece += ListingLine("-rw-r--r--", 5, "x");
    }
    FScript Script = {S::ReadCommand(),
                      S::Send("200 Type A.\r\n"),
                      S::ReadCommand(),
                      S::Passive(),
                      S::ReadCommand(),
                      S::AcceptData(),
                      S::Send("150 Here.\r\n"),
                      S::StreamData(Piece, size_t(FQuaylinkThread::MaxListingBytes) + 1048576),
                      S::Send("426 Connection closed; transfer aborted.\r\n"),
                      S::ReadCommand(),
                      S::Send("200 Still here.\r\n")};
    Run(Script, {Node->job, Noop()},
        [this] { return NoopAnswered() && Nodes->Events.Num() == 1 && !EventsStarting(TEXT("list")).IsEmpty(); });
    const FString Failure = TEXT("Listing too long: more than 32 MiB, the rest was not read.");
    // Compared without printing: a listing read whole would make a text of tens of MiB.
    ASSERT_EQ(Nodes->Events.Num(), 1);
    EXPECT_TRUE(Nodes->Events[0] == TEXT("OnFail [] ") + Failure);
    EXPECT_TRUE(EventsStarting(TEXT("list")) == TArray<FString>({TEXT("list ")}));
    EXPECT_EQ(Log.CountContaining(TEXT("FTP Client: ") + Failure), 1);
    EXPECT_EQ(Server->Commands().back(), "NOOP ");
}

TEST_F(Quaylink_ScriptedTransfer, APassiveReplyNamingAClosedPortFailsTheTransferAndTheNextJobStillGetsItsReply)
{
    const struct
    {
        const char* Name;
        FFTPJobDataStruct Transfer;
        // The steps before the passive command differ: a listing only sets the type, a download
        // also asks for the size.
        FScript Before;
        const TCHAR* Logged;
        const TCHAR* Event;
        // Null where no status event may come: a failed listing shows only as an empty list event,
        // a failed download reports its reason too.
        const TCHAR* Status;
    } Cases[] = {
        {"list", Listing(TEXT("x")), {S::ReadCommand(), S::Send("200 Type A.\r\n")},
         TEXT("FTP Client Error : Can't connect to 127.0.0.1:"), TEXT("list "), nullptr},
        {"download", Download(TEXT("x"), LocalText(), false),
         {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 4\r\n")},
         TEXT("FTP Client Error: Can't connect to 127.0.0.1:"), TEXT("download true 0 0 0 0"),
         TEXT("status false 0 Can't connect to 127.0.0.1:")},
    };
    for (const auto& Case : Cases)
    {
        FScript Script = Case.Before;
        // The client still sends its transfer command after failing to connect, and the server
        // answers it with 425. That reply has to be read as part of the failed transfer; left
        // over, it would be taken for the answer to the NOOP and NoopAnswered would not become
        // true.
        Append(Script, {S::ReadCommand(), S::PassiveToClosedPort(), S::ReadCommand(),
                        S::Send("425 No data connection.\r\n"), S::ReadCommand(), S::Send("200 Still here.\r\n")});
        Run(Script, {Case.Transfer, Noop()}, [this] { return NoopAnswered(); });
        EXPECT_EQ(Log.CountContaining(Case.Logged), 1) << Case.Name;
        EXPECT_TRUE(Events().Contains(FString(Case.Event))) << Case.Name;
        EXPECT_EQ(EventsStarting(TEXT("status")).Num(), Case.Status ? 1 : 0) << Case.Name;
        if (Case.Status != nullptr)
        {
            // Only the beginning is compared because the port number follows it.
            EXPECT_TRUE(EventsStarting(TEXT("status"))[0].StartsWith(Case.Status)) << Case.Name;
        }
    }
}

TEST_F(Quaylink_ScriptedTransfer, A226ThatFollowsAMultiLine150AtOnceEndsTheDownload)
{
    // A server that sends each reply in its own piece: the 226 comes within the wait that follows the 150.
    FScript Script = {S::NoDelay(),      S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(),
                      S::Send("213 4\r\n"), S::ReadCommand(), S::Passive(), S::ReadCommand(), S::AcceptData(),
                      S::Send("150-Opening BINARY mode data connection.\r\n150 4 bytes\r\n"), S::SendData("abcd"),
                      S::CloseData(), S::Pause(0.004), S::Send("226 Done.\r\n"), S::ReadCommand(),
                      S::Send("200 Still here.\r\n")};
    Run(Script, {Download(TEXT("f.bin"), LocalText(), false), Noop()}, [this] { return NoopAnswered(); });
    EXPECT_EQ(ReadFile(Local("f.bin")), "abcd");
    EXPECT_EQ(EventsStarting(TEXT("download")), TArray<FString>({TEXT("download true 0 3.8147e-06 100 0")}));
    EXPECT_TRUE(EventsStarting(TEXT("status")).IsEmpty());
}

TEST_F(Quaylink_ScriptedTransfer, APassiveReplyWithoutAUsablePortFailsThePassiveStepBeforeAnyTransferCommand)
{
    WriteLocal("up.bin", "data");
    const char* const Above255 = "227 Entering Passive Mode (127,0,0,1,300,1).\r\n";
    const struct
    {
        const char* Name;
        EFTP_CommandType Transfer;
        const char* Reply;
    } Cases[] = {
        {"list, p1 above 255", EFTP_CommandType::E_LIST, Above255},
        {"download, p1 above 255", EFTP_CommandType::E_DOWNLOAD, Above255},
        {"upload, p1 above 255", EFTP_CommandType::E_UPLOAD, Above255},
        {"download, no numbers", EFTP_CommandType::E_DOWNLOAD, "227 Entering Passive Mode.\r\n"},
        {"download, port 0", EFTP_CommandType::E_DOWNLOAD, "227 Entering Passive Mode (127,0,0,1,0,0).\r\n"},
        {"download, five numbers", EFTP_CommandType::E_DOWNLOAD, "227 Entering Passive Mode (127,0,0,1,19).\r\n"},
        {"download, an extended reply without a port", EFTP_CommandType::E_DOWNLOAD,
         "229 Entering Extended Passive Mode (|||x|)\r\n"},
    };
    for (const auto& Case : Cases)
    {
        const FString Reply = FString::FromUtf8(Case.Reply);
        FScript Script;
        FFTPJobDataStruct Transfer;
        int32 Warning = 0;
        FString NodeOutcome = TEXT("OnFail '") + Reply + TEXT("' 0.00 0.00 0 0.00");
        TArray<FString> Outcome = {TEXT("download true 0 0 0 0"), TEXT("status false 0 Server Error : ") + Reply};
        if (Case.Transfer == EFTP_CommandType::E_LIST)
        {
            UFTP_ListDirAsyncNode* Node = UFTP_ListDirAsyncNode::listAsyncNode(TEXT("x"));
            Nodes->Watch(Node);
            Transfer = Node->job;
            Script = {S::ReadCommand(), S::Send("200 Type A.\r\n")};
            Warning = 4;
            NodeOutcome = TEXT("OnFail [] ") + Reply;
            Outcome = {TEXT("list ")};
        }
        else if (Case.Transfer == EFTP_CommandType::E_DOWNLOAD)
        {
            UFTP_DownloadFileAsyncNode* Node = UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(
                false, TEXT("x"), LocalText(), EFTP_ClientDirectoryType::E_ad);
            Nodes->Watch(Node);
            Transfer = Node->job;
            Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 4\r\n")};
            Warning = 13;
        }
        else
        {
            UFTP_UploadFileAsyncNode* Node = UFTP_UploadFileAsyncNode::uploadFileAsyncNode(
                false, LocalText("up.bin"), EFTP_ClientDirectoryType::E_ad, FString());
            Nodes->Watch(Node);
            Transfer = Node->job;
            Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("550 None.\r\n")};
            Warning = 18;
            Outcome[0] = TEXT("upload true 0 0 0 0");
        }
        Append(Script, {S::ReadCommand(), S::Send(Case.Reply), S::ReadCommand(), S::Send("200 Still here.\r\n")});
        Run(Script, {Transfer, Noop()}, [&] { return NoopAnswered() && Events().Num() >= 1 + Outcome.Num(); });

        // No transfer command went out: the command after the passive one is the next job's, and gets its reply.
        const std::vector<std::string> Commands = Server->Commands();
        ASSERT_GE(Commands.size(), 2u) << Case.Name;
        EXPECT_EQ(Commands[Commands.size() - 2], "PASV") << Case.Name;
        EXPECT_EQ(Commands.back(), "NOOP ") << Case.Name;
        EXPECT_EQ(Log.CountContaining(FString::Printf(TEXT("FTP Client: Unexpected server response(%d): "), Warning) +
                                      Reply),
                  1)
            << Case.Name;
        EXPECT_EQ(Log.CountContaining(TEXT("Ip not found.")), 0) << Case.Name;
        EXPECT_EQ(Nodes->Events, TArray<FString>({NodeOutcome})) << Case.Name;
        TArray<FString> Reported = Events();
        Reported.RemoveAt(0);
        EXPECT_EQ(Reported, Outcome) << Case.Name;
    }
}

TEST_F(Quaylink_ScriptedTransfer, SizeRepliesAndByteCountsDecideTheDownloadsOutcome)
{
    const struct
    {
        const char* Name;
        const char* SizeReply;
        // Empty when the download stops at the size.
        const char* Data;
        const TCHAR* Warning;
        TArray<FString> Events;
    } Cases[] = {
        {"negative", "213 -5\r\n", nullptr, TEXT("FTP Client: Unexpected filesize: -5"),
         {TEXT("download true 0 0 0 0"), TEXT("status false 0 Server Error : -5")}},
        {"letters", "213 many\r\n", nullptr, TEXT("FTP Client: Unexpected filesize: many"),
         {TEXT("download true 0 0 0 0"), TEXT("status false 0 Server Error : many")}},
        {"refused", "550 No such file.\r\n", nullptr,
         TEXT("FTP Client: Unexpected server response(12): 550 No such file."),
         {TEXT("download true 0 0 0 0"), TEXT("status false 0 Server Error : 550 No such file.\r\n")}},
        {"no size, no bytes", "213\r\n", "", nullptr, {TEXT("download true 0 0 100 0")}},
        {"fewer bytes", "213 10\r\n", "abcd", nullptr, {TEXT("download true 0 3.8147e-06 40 0")}},
        // More bytes than a size of 0: no division by it, and no success.
        {"bytes beyond a size of 0", "213 0\r\n", "abc", nullptr, {TEXT("download true 0 2.86102e-06 0 0")}},
    };
    for (const auto& Case : Cases)
    {
        // Each case gets a folder of its own, since a file left by an earlier case would make a
        // download without resume fail for that reason instead.
        const std::string Folder = std::string("size-") + Case.Name;
        std::filesystem::create_directories(Local(Folder));
        FScript Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send(Case.SizeReply)};
        // Null and "" differ here. Null ends the script at the size reply, so the client must not
        // go on to ask for a data connection; "" is a full transfer that carries no bytes.
        if (Case.Data != nullptr)
        {
            Append(Script, {S::ReadCommand(), S::Passive(), S::ReadCommand(), S::AcceptData(),
                            S::Send("150 Sending.\r\n"), S::SendData(Case.Data), S::CloseData(),
                            S::Send("226 Sent.\r\n")});
        }
        UFTP_DownloadFileAsyncNode* Node =
            UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(false, TEXT("dir/f.bin"), LocalText(Folder),
                                                              EFTP_ClientDirectoryType::E_ad);
        Nodes->Watch(Node);
        // One event precedes those of the download. It is counted in the wait and removed before
        // the comparison. With a size of 10 and the four bytes "abcd", what remains is 4 / 1048576
        // = 3.8147e-06 sent at 40 percent, a failure in spite of the server's 226.
        Run(Script, {Node->job}, [&] { return Events().Num() >= 1 + Case.Events.Num(); });
        TArray<FString> Outcome = Events();
        Outcome.RemoveAt(0);
        EXPECT_EQ(Outcome, Case.Events) << Case.Name;
        if (Case.Warning != nullptr)
        {
            EXPECT_EQ(Log.CountContaining(Case.Warning), 1) << Case.Name;
        }
        if (Case.Data != nullptr)
        {
            // The bytes that did arrive stay on disk even when the download counts as failed.
            EXPECT_EQ(ReadFile(Local(Folder + "/f.bin")), Case.Data) << Case.Name;
        }
        // A finished download reaches the node twice, as its last progress report and as
        // OnSuccess; a failed one only as OnFail. The check is an ASSERT because Last needs at
        // least one entry.
        ASSERT_EQ(Nodes->Events.Num(), Case.Events[0].Contains(TEXT(" 100 ")) ? 2 : 1) << Case.Name;
        EXPECT_TRUE(Nodes->Events.Last().StartsWith(Case.Events[0].Contains(TEXT(" 100 ")) ? TEXT("OnSuccess")
                                                                                          : TEXT("OnFail")))
            << Case.Name;
    }
}

TEST_F(Quaylink_ScriptedTransfer, ALocalFileThatCannotBeContinuedIsLeftAsItIsAndTheDownloadFails)
{
    const struct
    {
        const char* Name;
        bool bResume;
        const TCHAR* Status;
    } Cases[] = {
        {"longer than the server's", true,
         TEXT("status false 0 FTP Client Download: Download aborted. The local file is bigger than the file on the "
              "server: ")},
        {"there already, not resumed", false, TEXT("status false 0 FTP Client Download: Can't write into: ")},
    };
    for (const auto& Case : Cases)
    {
        const std::string Folder = std::string("keep-") + (Case.bResume ? "resume" : "fresh");
        // The local file has 5 bytes and the server announces 3. With resume there is nothing to
        // continue from, and without resume an existing file must not be overwritten.
        WriteLocal(Folder + "/f.bin", "local");
        FScript Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 3\r\n"),
                          S::ReadCommand(), S::Passive()};
        // Only a resumed download sends REST, so the script needs the extra command and reply just
        // in that case; otherwise each later step would answer the wrong command.
        if (Case.bResume)
        {
            Append(Script, {S::ReadCommand(), S::Send("350 Restarting.\r\n")});
        }
        // The client finds the problem only after the transfer has been opened, so the script goes
        // through the data connection and a closing 226. That 226 must not turn the outcome into a
        // success.
        Append(Script, {S::ReadCommand(), S::AcceptData(), S::Send("150 Sending.\r\n"), S::ReceiveData(),
                        S::Send("226 Sent.\r\n")});
        Run(Script, {Download(TEXT("f.bin"), LocalText(Folder), Case.bResume)},
            [this] { return EventsStarting(TEXT("status")).Num() == 1; });
        EXPECT_EQ(EventsStarting(TEXT("download")), TArray<FString>({TEXT("download true 0 0 0 0")})) << Case.Name;
        EXPECT_EQ(EventsStarting(TEXT("status"))[0], Case.Status + LocalText(Folder + "/f.bin")) << Case.Name;
        EXPECT_EQ(ReadFile(Local(Folder + "/f.bin")), "local") << Case.Name;
        EXPECT_EQ(CountStarting(*Server, "REST "), Case.bResume ? 1u : 0u) << Case.Name;
    }
}

TEST_F(Quaylink_ScriptedTransfer, AWriteThatFailsEndsTheDownloadAsUnwritable)
{
    // Every write to /dev/full fails as on a full disk.
    FScript Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 4\r\n"),
                      S::ReadCommand(), S::Passive(), S::ReadCommand(), S::AcceptData(), S::Send("150 Sending.\r\n"),
                      S::SendData("abcd"), S::ReceiveData(), S::Send("426 Aborted.\r\n")};
    // The four bytes sent equal the announced size, so a short transfer cannot be the cause of the
    // failure. The status names the file that could not be written and not the server's 426.
    Run(Script, {Download(TEXT("full"), TEXT("/dev"), false)},
        [this] { return EventsStarting(TEXT("status")).Num() == 1; });
    EXPECT_EQ(EventsStarting(TEXT("download")), TArray<FString>({TEXT("download true 0 0 0 0")}));
    EXPECT_EQ(EventsStarting(TEXT("status")),
              TArray<FString>({TEXT("status false 0 FTP Client Download: Can't write into: /dev/full")}));
}

TEST_F(Quaylink_ScriptedTransfer, ProgressComesAtMostOnceASecondWithTheBytesOfThisTransferAsItsSpeed)
{
    // The local file starts with 100000 bytes and six pieces of 60000 follow, 460000 in all. With
    // 0.45 seconds after each piece the transfer lasts about 2.7 seconds, long enough for a report
    // but too short for more than three at one a second.
    constexpr size_t Present = 100000;
    constexpr size_t Piece = 60000;
    constexpr size_t Pieces = 6;
    const std::string Content = Pattern(Present + Piece * Pieces);
    WriteLocal("paced/f.bin", Content.substr(0, Present));
    FScript Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(),
                      S::Send("213 " + std::to_string(Content.size()) + "\r\n"), S::ReadCommand(), S::Passive(),
                      S::ReadCommand(), S::Send("350 Restarting.\r\n"), S::ReadCommand(), S::AcceptData(),
                      S::Send("150 Sending.\r\n")};
    for (size_t Index = 0; Index < Pieces; ++Index)
    {
        Append(Script, {S::SendData(Content.substr(Present + Index * Piece, Piece)), S::Pause(0.45)});
    }
    Append(Script, {S::CloseData(), S::Send("226 Sent.\r\n")});
    UFTP_DownloadFileAsyncNode* Node = UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(
        true, TEXT("f.bin"), LocalText("paced"), EFTP_ClientDirectoryType::E_ad);
    Nodes->Watch(Node);
    Run(Script, {Node->job}, [this] { return !EventsStarting(TEXT("download true")).IsEmpty(); });
    EXPECT_EQ(ReadFile(Local("paced/f.bin")), Content);

    const double Size = double(Content.size());
    // Starting from the bytes already on disk makes the first speed cover only what this transfer
    // brought.
    double Previous = double(Present);
    double PreviousSeconds = 0;
    int32 Reports = 0;
    for (int32 Index = 0; Index < Events().Num(); ++Index)
    {
        if (!Events()[Index].StartsWith(TEXT("download false")))
        {
            continue;
        }
        // If the first report came after three pieces, Moved would be 280000: 180000 bytes left,
        // 60 percent (60.87 cut down) and a speed of 180000 * 8e-6 = 1.44, that is megabits. The
        // tolerances absorb the rounding of the printed values.
        const FProgressLine Values = ParseProgress(Events()[Index]);
        const double Moved = Values.Sent * 1048576.0;
        EXPECT_NEAR(Values.Left * 1048576.0, Size - Moved, 2.0);
        EXPECT_EQ(Values.Percent, int(Moved / Size * 100.0));
        // The speed counts what came since the report before; the part already on disk never counts.
        EXPECT_NEAR(Values.Speed, (Moved - Previous) * 8e-6, 1e-4);
        EXPECT_GT(Moved, Previous);
        // The first report has no earlier one to be measured against. Seconds runs parallel to
        // Events, so the same index gives the time of the event, and 0.95 leaves some room for
        // jitter in the recording.
        if (Reports > 0)
        {
            EXPECT_GE(Recorder->Seconds[Index] - PreviousSeconds, 0.95);
        }
        Previous = Moved;
        PreviousSeconds = Recorder->Seconds[Index];
        ++Reports;
    }
    EXPECT_GE(Reports, 1);
    EXPECT_LE(Reports, 3);
    // The event text holds six significant digits, so the expected value is printed the same way:
    // 460000 / 1048576 becomes 0.43869.
    const FString Megabytes = FString::Printf(TEXT("%g"), float(Size / 1048576.0));
    EXPECT_EQ(EventsStarting(TEXT("download true")),
              TArray<FString>({TEXT("download true 0 ") + Megabytes + TEXT(" 100 0")}));
    // The node hears the same reports, then its success.
    EXPECT_EQ(Nodes->Events.Num(), Reports + 2);
    // The two calls beyond Reports are the closing report at 100 percent and this outcome.
    EXPECT_TRUE(Nodes->Events.Last().StartsWith(TEXT("OnSuccess '' 0.00 ")));
}

TEST_F(Quaylink_ScriptedTransfer, ACancelEndsADownloadWhoseDataConnectionStaysOpen)
{
    UFTP_DownloadFileAsyncNode* Node = UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(
        false, TEXT("f.bin"), LocalText(), EFTP_ClientDirectoryType::E_ad);
    Nodes->Watch(Node);
    // The server announces 100 bytes, sends 4 and does not close the data connection, so the
    // download cannot end by itself. Run is not used because it waits for the end of the script,
    // while the cancel has to come in the middle.
    FScript Script = {S::ReadCommand(),   S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 100\r\n"),
                      S::ReadCommand(),   S::Passive(),               S::ReadCommand(), S::AcceptData(),
                      S::Send("150 Sending.\r\n"), S::SendData("part"), S::ReceiveData(),
                      S::Send("426 Transfer aborted.\r\n")};
    FScript Full = Login();
    Full.insert(Full.end(), Script.begin(), Script.end());
    Server = std::make_unique<FScriptedFtpServer>(Full);
    Queue(ConnectTo(*Server));
    Queue(Node->job);
    // Four bytes on disk prove that the transfer is under way; an earlier cancel would test
    // another path.
    ASSERT_TRUE(PumpUntil([this] { return std::filesystem::exists(Local("f.bin")) &&
                                          std::filesystem::file_size(Local("f.bin")) == 4; }));
    // Called on the worker directly, since a queued job would have its turn only after the
    // download it is meant to end.
    Worker->cancelFileTransfer();
    // The status event is posted after the node's outcome.
    ASSERT_TRUE(PumpUntil(
        [this] { return Nodes->Events.Num() == 1 && !EventsStarting(TEXT("status")).IsEmpty(); }, 5.0));
    EXPECT_EQ(Nodes->Events[0], FString(TEXT("OnFail '426 Transfer aborted.\r\n' 0.00 0.00 0 0.00")));
    EXPECT_EQ(EventsStarting(TEXT("status")),
              TArray<FString>({TEXT("status false 0 Server Error : 426 Transfer aborted.\r\n")}));
}

TEST_F(Quaylink_ScriptedTransfer, ACancelWhileADownloadOnlyWaitsLeavesItToRunInFull)
{
    FScript Script = {S::ReadCommand(), S::Pause(0.5), S::Send("250 Slowly there.\r\n")};
    AddDownload(Script, "hello");
    FScript Full = Login();
    Full.insert(Full.end(), Script.begin(), Script.end());
    Server = std::make_unique<FScriptedFtpServer>(Full);
    Queue(ConnectTo(*Server));
    FFTPJobDataStruct Change = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    Change.targetPath = TEXT("slow");
    Queue(Change);
    Queue(Download(TEXT("f.bin"), LocalText(), false));
    // No transfer runs while the folder changes: the cancel finds nothing to stop.
    ASSERT_TRUE(PumpUntil([this] { return HasCommand(*Server, "CWD slow"); }));
    Worker->cancelFileTransfer();
    ASSERT_TRUE(PumpUntil([this] { return !EventsStarting(TEXT("download true")).IsEmpty(); }));
    EXPECT_EQ(EventsStarting(TEXT("download true")), TArray<FString>({TEXT("download true 0 4.76837e-06 100 0")}));
    EXPECT_EQ(ReadFile(Local("f.bin")), "hello");
    EXPECT_TRUE(EventsStarting(TEXT("status")).IsEmpty());
}

TEST_F(Quaylink_ScriptedTransfer, ADisconnectStopsTheRunningDownloadLetsTheWaitingOneRunInFullThenCloses)
{
    FScript Script = {S::ReadCommand(),   S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 100\r\n"),
                      S::ReadCommand(),   S::Passive(),               S::ReadCommand(), S::AcceptData(),
                      S::Send("150 Sending.\r\n"), S::SendData("part"), S::ReceiveData(),
                      S::Send("426 Transfer aborted.\r\n")};
    AddDownload(Script, "hello");
    Append(Script, {S::ReadCommand(), S::Send("221 Goodbye.\r\n")});
    FScript Full = Login();
    Full.insert(Full.end(), Script.begin(), Script.end());
    Server = std::make_unique<FScriptedFtpServer>(Full);
    // Through the script library, whose disconnect cancels the transfer under way before it queues.
    UQuaylinkBPLibrary::connectToFTP_Server(FString::FromUtf8(Server->Host()), Server->Port(), TEXT("ftptest"),
                                            TEXT("ftppass"), true, false);
    UQuaylinkBPLibrary::downloadFile(false, TEXT("first.bin"), LocalText(), EFTP_ClientDirectoryType::E_ad);
    UQuaylinkBPLibrary::downloadFile(false, TEXT("second.bin"), LocalText(), EFTP_ClientDirectoryType::E_ad);
    ASSERT_TRUE(PumpUntil([this] { return std::filesystem::exists(Local("first.bin")) &&
                                          std::filesystem::file_size(Local("first.bin")) == 4; }));
    UQuaylinkBPLibrary::disconnectFTP_Server();
    ASSERT_TRUE(PumpUntil([this] { return EventsStarting(TEXT("status")).Num() == 2; }));
    EXPECT_TRUE(Server->WaitUntilDone(5.0));
    EXPECT_EQ(EventsStarting(TEXT("status")),
              TArray<FString>({TEXT("status false 0 Server Error : 426 Transfer aborted.\r\n"),
                               TEXT("status false 0 FTP connection closed.")}));
    EXPECT_EQ(EventsStarting(TEXT("download true")),
              TArray<FString>({TEXT("download true 0 0 0 0"), TEXT("download true 0 4.76837e-06 100 0")}));
    EXPECT_EQ(ReadFile(Local("second.bin")), "hello");
    const std::vector<std::string> Commands = Server->Commands();
    ASSERT_GE(Commands.size(), 2u);
    EXPECT_EQ(Commands[Commands.size() - 2], "RETR second.bin");
    EXPECT_EQ(Commands.back(), "QUIT");
}

TEST_F(Quaylink_ScriptedTransfer, AnUploadThatCannotContinueReportsItsFailureOnce)
{
    const struct
    {
        // In all three cases the server's size is no smaller than the local one: 10 against 10, 10
        // against 4, and 0 against 0 for the missing file. The size also picks the command, APPE
        // to continue an existing file and STOR for a new one.
        const char* Name;
        const char* Local;
        const char* ServerSize;
        const char* Command;
    } Cases[] = {
        {"server file as long", "0123456789", "213 10\r\n", "APPE up/f.bin"},
        {"server file longer", "0123", "213 10\r\n", "APPE up/f.bin"},
        {"empty local file", "", "550 No such file.\r\n", "STOR up/f.bin"},
    };
    for (const auto& Case : Cases)
    {
        const std::string Folder = std::string("abort-") + Case.Name;
        WriteLocal(Folder + "/f.bin", Case.Local);
        UFTP_UploadFileAsyncNode* Node = UFTP_UploadFileAsyncNode::uploadFileAsyncNode(
            true, LocalText(Folder + "/f.bin"), EFTP_ClientDirectoryType::E_ad, TEXT("up/"));
        Nodes->Watch(Node);
        FScript Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send(Case.ServerSize),
                          S::ReadCommand(), S::Passive(), S::ReadCommand(), S::AcceptData(),
                          S::Send("150 Ok to send.\r\n"), S::ReceiveData(), S::Send("226 Stored.\r\n")};
        // The script has no step that answers the NOOP, so the wait is for the node's outcome and
        // the status event instead of NoopAnswered.
        Run(Script, {Node->job, Noop()},
            [this] { return Nodes->Events.Num() == 1 && !EventsStarting(TEXT("status")).IsEmpty(); });
        EXPECT_TRUE(HasCommand(*Server, Case.Command)) << Case.Name;
        // The data connection is opened but nothing may be written to it, as even one byte after
        // APPE would change the file on the server. The 226 that follows does not make it a
        // success.
        EXPECT_EQ(Server->DataReceived(), "") << Case.Name;
        EXPECT_EQ(Nodes->Events, TArray<FString>({TEXT("OnFail 'Abort, file on the server has the same size or is "
                                                       "bigger.' 0.00 0.00 0 0.00")}))
            << Case.Name;
        EXPECT_EQ(EventsStarting(TEXT("upload")), TArray<FString>({TEXT("upload true 0 0 0 0")})) << Case.Name;
        EXPECT_EQ(EventsStarting(TEXT("status")),
                  TArray<FString>({TEXT("status false 0 FTP Client Upload: Abort, file on the server has the same "
                                        "size or is bigger.")}))
            << Case.Name;
    }
}

TEST_F(Quaylink_ScriptedTransfer, AnUploadCountsOnlyWhatWasSentWhenTheDataConnectionBreaks)
{
    // 32 MiB is far more than the socket buffers are likely to take, so the client is still
    // sending when the connection breaks.
    const std::string Content = Pattern(32 * 1048576);
    WriteLocal("big/f.bin", Content);
    UFTP_UploadFileAsyncNode* Node = UFTP_UploadFileAsyncNode::uploadFileAsyncNode(
        false, LocalText("big/f.bin"), EFTP_ClientDirectoryType::E_ad, FString());
    Nodes->Watch(Node);
    // The server drops the data connection at once and then claims success.
    FScript Script = {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("550 None.\r\n"),
                      S::ReadCommand(), S::Passive(), S::ReadCommand(), S::AcceptData(),
                      S::Send("150 Ok to send.\r\n"), S::CloseData(), S::Pause(0.2), S::Send("226 Stored.\r\n")};
    // The library's last event is posted after the node's outcome.
    Run(Script, {Node->job}, [this] { return EventsStarting(TEXT("upload true")).Num() == 2; });
    EXPECT_TRUE(HasCommand(*Server, "STOR f.bin"));
    EXPECT_EQ(Log.CountContaining(TEXT("FTP Client Upload: TCP connection broken after ")), 1);
    // The end of this upload is posted twice; the last event is the one whose totals are checked.
    const TArray<FString> Ends = EventsStarting(TEXT("upload true"));
    ASSERT_EQ(Ends.Num(), 2);
    const FProgressLine Last = ParseProgress(Ends.Last());
    EXPECT_LT(Last.Percent, 100);
    EXPECT_LT(Last.Sent * 1048576.0, double(Content.size()));
    EXPECT_TRUE(Nodes->Events.Last().StartsWith(TEXT("OnFail 'Upload fail' ")));
}

class Quaylink_ScriptedTree : public Quaylink_ScriptedTransfer
{
protected:
    // Returns a list, not a flag, so the same call serves as the wait condition and shows that
    // OnFinish came exactly once.
    TArray<FString> Finish() const
    {
        return Nodes->Events.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("OnFinish")); });
    }
};

TEST_F(Quaylink_ScriptedTree, NamesThatLeadOutOfTheTargetFolderAndLinksAreSkippedWithAStatus)
{
    // The target is a subfolder so that an escape stays visible: "../up" or "a/../../x" would land
    // beside it, inside the folder that is searched afterwards.
    std::filesystem::create_directories(Local("target"));
    FScript Script;
    AddListing(Script, ListingLine("drwxr-xr-x", 4096, ".") + ListingLine("drwxr-xr-x", 4096, "..") +
                           ListingLine("drwxr-xr-x", 4096, "../up") + ListingLine("-rw-r--r--", 5, "a/../../x") +
                           ListingLine("-rw-r--r--", 5, "/etc/x") + ListingLine("-rw-r--r--", 0, "..\\empty") +
                           ListingLine("-rw-r--r--", 5, "..") + ListingLine("lrwxrwxrwx", 7, "link -> ../../x") +
                           ListingLine("lrwxrwxrwx", 4, "dirlink -> /etc") + ListingLine("-rw-r--r--", 5, "good.bin"));
    AddDownload(Script, "hello");
    Run(Script, {Tree(FString(), LocalText("target"), true)}, [this] { return !Finish().IsEmpty(); });

    // The numbers are files found, files done, percent of the tree and percent of the current
    // file. Skipped entries are not counted, so one file of one gives 100.
    EXPECT_EQ(Finish(), TArray<FString>({TEXT("OnFinish '' 1 1 100 0 '' 0.00")}));
    EXPECT_EQ(ReadFile(Local("target/good.bin")), "hello");
    size_t Entries = 0;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Local()))
    {
        Entries += 1;
        EXPECT_TRUE(Entry.path() == Local("target") || Entry.path() == Local("target/good.bin")) << Entry.path();
    }
    EXPECT_EQ(Entries, 2u);
    // One LIST shows that neither the skipped folders nor the links were entered, and one RETR
    // that only good.bin was requested.
    EXPECT_EQ(CountStarting(*Server, "LIST "), 1u);
    EXPECT_EQ(CountStarting(*Server, "RETR "), 1u);
    const FString Plain =
        TEXT("status false 0 FTP Client Download: Skipped a name that is no plain file or folder name: ");
    const FString Link = TEXT("status false 0 FTP Client Download: Skipped a symbolic link: ");
    // The statuses follow the order of the listing. A link is reported with its target still
    // attached to the name.
    EXPECT_EQ(EventsStarting(TEXT("status")),
              TArray<FString>({Plain + TEXT("."), Plain + TEXT(".."), Plain + TEXT("../up"), Plain + TEXT("a/../../x"),
                               Plain + TEXT("/etc/x"), Plain + TEXT("..\\empty"), Plain + TEXT(".."),
                               Link + TEXT("link -> ../../x"), Link + TEXT("dirlink -> /etc")}));
}

TEST_F(Quaylink_ScriptedTree, NamesWithControlCharactersAreSkippedWithTheirNameEscapedAndTheWalkGoesOn)
{
    FScript Script;
    AddListing(Script, ListingLine("-rw-r--r--", 5, "lf\nname") + ListingLine("-rw-r--r--", 5, "cr\rname") +
                           ListingLine("-rw-r--r--", 5, "bad\x01one") + ListingLine("-rw-r--r--", 0, "del\x7Fname") +
                           ListingLine("drwxr-xr-x", 4096, "tab\tdir") +
                           ListingLine("lrwxrwxrwx", 4, "li\x1bnk -> x") + ListingLine("-rw-r--r--", 1, "good.bin"));
    AddDownload(Script, "g");
    Run(Script, {Tree(FString(), LocalText(), true)}, [this] { return !Finish().IsEmpty(); });

    EXPECT_EQ(Finish(), TArray<FString>({TEXT("OnFinish '' 1 1 100 0 '' 0.00")}));
    EXPECT_EQ(ReadFile(Local("good.bin")), "g");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Local()), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(CountStarting(*Server, "LIST "), 1u);
    EXPECT_EQ(CountStarting(*Server, "SIZE "), 1u);
    const FString Plain = TEXT("FTP Client Download: Skipped a name that is no plain file or folder name: ");
    const TArray<FString> Texts = {Plain + TEXT("lf\\x0Aname"), Plain + TEXT("cr\\x0Dname"),
                                   Plain + TEXT("bad\\x01one"), Plain + TEXT("del\\x7Fname"),
                                   Plain + TEXT("tab\\x09dir"),
                                   TEXT("FTP Client Download: Skipped a symbolic link: li\\x1Bnk -> x")};
    TArray<FString> Statuses;
    for (const FString& Text : Texts)
    {
        Statuses.Add(TEXT("status false 0 ") + Text);
        EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, Text)) << Text.ToUtf8();
    }
    EXPECT_EQ(EventsStarting(TEXT("status")), Statuses);
}

TEST_F(Quaylink_ScriptedTree, AnEmptyListedFileLeavesALocalFileOfItsNameAsItIs)
{
    WriteLocal("keep.txt", "precious");
    FScript Script;
    AddListing(Script, ListingLine("-rw-r--r--", 0, "keep.txt") + ListingLine("-rw-r--r--", 0, "new.txt") +
                           ListingLine("-rw-r--r--", 5, "good.bin"));
    AddDownload(Script, "hello");
    Run(Script, {Tree(FString(), LocalText(), false)}, [this] { return !Finish().IsEmpty(); });

    EXPECT_EQ(Finish(), TArray<FString>({TEXT("OnFinish '' 1 1 100 0 '' 0.00")}));
    EXPECT_EQ(ReadFile(Local("keep.txt")), "precious");
    EXPECT_TRUE(std::filesystem::is_regular_file(Local("new.txt")));
    EXPECT_EQ(std::filesystem::file_size(Local("new.txt")), 0u);
    EXPECT_EQ(ReadFile(Local("good.bin")), "hello");
}

TEST_F(Quaylink_ScriptedTree, ATreeContinuesAPartialLocalFileAndReportsItsProgressAsItGoes)
{
    WriteLocal("part.bin", "hel");
    FScript Script;
    AddListing(Script, ListingLine("-rw-r--r--", 5, "part.bin"));
    Append(Script, {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 5\r\n"),
                    S::ReadCommand(), S::Passive(), S::ReadCommand(), S::Send("350 Restarting.\r\n"),
                    S::ReadCommand(), S::AcceptData(), S::Send("150 Sending.\r\n"), S::SendData("l"), S::Pause(1.2),
                    S::SendData("o"), S::CloseData(), S::Send("226 Sent.\r\n")});
    Run(Script, {Tree(FString(), LocalText(), false)}, [this] { return !Finish().IsEmpty(); });

    EXPECT_EQ(ReadFile(Local("part.bin")), "hello");
    EXPECT_TRUE(HasCommand(*Server, "REST 3"));
    // The file's own progress, four of five bytes in, comes with the counts of the walk's report.
    EXPECT_EQ(Nodes->Events, TArray<FString>({
                                 TEXT("OnDetermineData '' 1 0 0 0 '' 0.00"),
                                 TEXT("OnFileProgress '' 1 0 0 80 '' 0.00"),
                                 TEXT("OnFileProgress '' 1 1 100 100 '/part.bin' 0.00"),
                                 TEXT("OnFileProgress '' 1 1 100 0 '/part.bin' 0.00"),
                                 TEXT("OnFinish '' 1 1 100 0 '' 0.00"),
                             }));
}

TEST_F(Quaylink_ScriptedTree, AWalkGoesAtMostItsDepthBoundDeep)
{
    FScript Script;
    // Each listing names one more folder d, and the start folder uses the first of them. With a
    // bound of 3 the client would list "", "d" and "d/d", create "d/d" as the deepest folder and
    // skip "d/d/d".
    for (int32 Level = 0; Level < FQuaylinkThread::MaxWalkDepth; ++Level)
    {
        AddListing(Script, ListingLine("drwxr-xr-x", 4096, "d"));
    }
    Run(Script, {Tree(FString(), LocalText(), true)}, [this] { return !Finish().IsEmpty(); });
    std::string Deepest = "d";
    for (int32 Level = 1; Level < FQuaylinkThread::MaxWalkDepth - 1; ++Level)
    {
        Deepest += "/d";
    }
    EXPECT_TRUE(std::filesystem::is_directory(Local(Deepest)));
    EXPECT_FALSE(std::filesystem::exists(Local(Deepest + "/d")));
    EXPECT_EQ(CountStarting(*Server, "LIST "), size_t(FQuaylinkThread::MaxWalkDepth));
    EXPECT_EQ(EventsStarting(TEXT("status")),
              TArray<FString>({FString::Printf(TEXT("status false 0 FTP Client Download: Skipped a folder more than %d "
                                                    "levels deep: "),
                                               FQuaylinkThread::MaxWalkDepth) +
                               FString::FromUtf8(Deepest + "/d")}));
}

TEST_F(Quaylink_ScriptedTree, AFileThatFailsStopsTheTreeWithItsReply)
{
    FScript Script;
    AddListing(Script, ListingLine("-rw-r--r--", 5, "a") + ListingLine("-rw-r--r--", 5, "b") +
                           ListingLine("-rw-r--r--", 5, "c"));
    AddDownload(Script, "aaaaa");
    // The second file is refused at its transfer command and the script ends there, with no steps
    // for c. A client that went on would find no reply.
    Append(Script, {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(), S::Send("213 5\r\n"),
                    S::ReadCommand(), S::Passive(), S::ReadCommand(), S::Send("550 Permission denied.\r\n")});
    Run(Script, {Tree(FString(), LocalText(), false)}, [this] { return !Finish().IsEmpty(); });
    // One file of three done is 33 percent, and that stays unchanged when b fails. The server's
    // reply travels with both the failed file and the finish.
    EXPECT_EQ(Nodes->Events, TArray<FString>({
                                 TEXT("OnDetermineData '' 3 0 0 0 '' 0.00"),
                                 TEXT("OnFileProgress '' 3 1 33 100 '/a' 0.00"),
                                 TEXT("OnFileProgress '550 Permission denied.\r\n' 3 1 33 0 '/b' 0.00"),
                                 TEXT("OnFinish '550 Permission denied.\r\n' 3 1 33 0 '' 0.00"),
                             }));
    EXPECT_EQ(ReadFile(Local("a")), "aaaaa");
    EXPECT_TRUE(HasCommand(*Server, "RETR a"));
    EXPECT_TRUE(HasCommand(*Server, "RETR b"));
    EXPECT_FALSE(HasCommand(*Server, "RETR c"));
}

TEST_F(Quaylink_ScriptedTree, ACancelDuringTheWalkDownloadsNothing)
{
    FScript Script;
    AddListing(Script, ListingLine("drwxr-xr-x", 4096, "sub") + ListingLine("-rw-r--r--", 5, "top.bin"));
    // The pause holds back the listing of sub, which gives the cancel time to arrive while the
    // walk is waiting for it.
    Append(Script, {S::ReadCommand(), S::Send("200 Type A.\r\n"), S::ReadCommand(), S::Passive(), S::ReadCommand(),
                    S::Pause(0.3), S::AcceptData(), S::Send("150 Here.\r\n"),
                    S::SendData(ListingLine("-rw-r--r--", 5, "inner.bin")), S::CloseData(), S::Send("226 Done.\r\n")});
    FScript Full = Login();
    Full.insert(Full.end(), Script.begin(), Script.end());
    Server = std::make_unique<FScriptedFtpServer>(Full);
    Queue(ConnectTo(*Server));
    Queue(Tree(FString(), LocalText(), true));
    // The server having read "LIST sub" shows that the walk has left the top folder but is not
    // finished.
    ASSERT_TRUE(PumpUntil([this] { return HasCommand(*Server, "LIST sub"); }));
    Worker->cancelFileTransfer();
    ASSERT_TRUE(PumpUntil([this] { return !Finish().IsEmpty(); }));
    // The count stays 0 although top.bin was already listed, and the finish is still reported so
    // that the node is not left waiting.
    EXPECT_EQ(Nodes->Events, TArray<FString>({
                                 TEXT("OnDetermineData '' 0 0 0 0 'sub' 0.00"),
                                 TEXT("OnDetermineData '' 0 0 0 0 '' 0.00"),
                                 TEXT("OnFileProgress '' 0 0 0 0 '' 0.00"),
                                 TEXT("OnFinish '' 0 0 0 0 '' 0.00"),
                             }));
    EXPECT_EQ(CountStarting(*Server, "RETR "), 0u);
    // The local folder is made before its listing is read, so it remains after the cancel.
    EXPECT_TRUE(std::filesystem::is_directory(Local("sub")));
}

TEST_F(Quaylink_ScriptedTree, ATreeJobWithoutItsNodeDoesNothing)
{
    FFTPJobDataStruct Orphan = Tree(FString(), LocalText(), true);
    Orphan.downloadDirNode = nullptr;
    Run({S::ReadCommand(), S::Send("200 Still here.\r\n")}, {Orphan, Noop()}, [this] { return NoopAnswered(); });
    // Comparing the full command list proves that the tree job sent nothing at all: the NOOP comes
    // straight after the login, with the space that is sent even without an argument.
    EXPECT_EQ(Server->Commands(), (std::vector<std::string>{"USER ftptest", "PASS ftppass", "NOOP "}));
    EXPECT_TRUE(Nodes->Events.IsEmpty());
}
