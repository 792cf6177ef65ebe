/*
 * Feeds raw bytes to the reply reader over a loopback connection and checks where it decides that
 * a reply is over. ReadReplies plays a script and reads a given number of replies in a row from
 * one socket; ReadOneReply wraps it for a single reply. The scripts vary how the text is cut up,
 * how long the server stays quiet and when it closes. A result is either Reply with its text or
 * Broken, and silence counts as a Reply with whatever has come in so far.
 */
#include "FTPReplyReader.h"
#include "SocketSubsystem.h"
#include "Sockets.h"
#include "TestPeers/ScriptedFtpServer.h"

#include <gtest/gtest.h>

namespace
{
    using FServer = FScriptedFtpServer;

    struct FRead
    {
        FFTPReplyReader::EOutcome Outcome;
        FString Reply;
    };

    // Reads as many replies as asked, one after the other, on one connection.
    TArray<FRead> ReadReplies(const std::vector<FServer::FStep>& Script, int32 Count)
    {
        FServer Server(Script);
        ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
        TSharedRef<FInternetAddr> Address = Subsystem->CreateInternetAddr();
        Address->SetLoopbackAddress();
        Address->SetPort(Server.Port());
        FSocket* Socket = Subsystem->CreateSocket(NAME_Stream, TEXT("reply reader test"), FNetworkProtocolTypes::IPv4);
        TArray<FRead> Results;
        // Stays true throughout, so a read can end only through the data, the quiet time or a
        // closed connection.
        const FThreadSafeBool bRunning(true);
        const bool bConnected = Socket->Connect(*Address);
        for (int32 Index = 0; bConnected && Index < Count; ++Index)
        {
            // The reference is valid until the array grows again, so it is used only within this
            // round.
            FRead& Result = Results.Emplace_GetRef();
            Result.Outcome = FFTPReplyReader::Read(*Socket, bRunning, false, Result.Reply);
        }
        Subsystem->DestroySocket(Socket);
        return Results;
    }

    FRead ReadOneReply(const std::vector<FServer::FStep>& Script)
    {
        const TArray<FRead> Results = ReadReplies(Script, 1);
        return Results.Num() == 1 ? Results[0] : FRead{FFTPReplyReader::EOutcome::Reply, TEXT("no connection")};
    }
}

TEST(Quaylink_ReplyReader, ReadsSingleSplitJoinedAndMultiLineReplies)
{
    const struct
    {
        const char* What;
        std::vector<FServer::FStep> Script;
        // The exact text, line ends included. A single multi-line reply is reduced to its last
        // line without the line end, while single-line replies that arrive together are kept
        // whole. The split character needs its bytes C3 and A9 joined before decoding; decoded
        // piece by piece, neither half would give a letter.
        const TCHAR* Reply;
    } Cases[] = {
        {"a single line", {FServer::Send("220 ready\r\n")}, TEXT("220 ready\r\n")},
        {"a line in three pieces",
         {FServer::Send("22"), FServer::Pause(0.05), FServer::Send("0 rea"), FServer::Pause(0.05),
          FServer::Send("dy\r\n")},
         TEXT("220 ready\r\n")},
        {"two replies within 10 ms", {FServer::Send("150 here it comes\r\n226 done\r\n")},
         TEXT("150 here it comes\r\n226 done\r\n")},
        {"a multi-line greeting, its last line only",
         {FServer::Send("220-Welcome\r\n220-to the test\r\n"), FServer::Pause(0.05), FServer::Send("220 ready\r\n")},
         TEXT("220 ready")},
        {"a multi-line reply whose lines hold no code",
         {FServer::Send("250-Directory changed\r\n note this\r\n250 OK\r\n")}, TEXT("250 OK")},
        {"a character split between two reads",
         {FServer::Send("257 \"/caf\xC3"), FServer::Pause(0.05), FServer::Send("\xA9\" is the current directory\r\n")},
         TEXT("257 \"/caf\u00E9\" is the current directory\r\n")},
        {"a short reply", {FServer::Send("2\r\n")}, TEXT("2\r\n")},
        {"a reply that then stays open", {FServer::Send("200 ok\r\n"), FServer::Pause(0.5)}, TEXT("200 ok\r\n")},
    };
    for (const auto& Case : Cases)
    {
        const FRead Read = ReadOneReply(Case.Script);
        EXPECT_EQ(Read.Outcome, FFTPReplyReader::EOutcome::Reply) << Case.What;
        EXPECT_EQ(Read.Reply, FString(Case.Reply)) << Case.What;
    }
}

TEST(Quaylink_ReplyReader, SilenceAndAnUnfinishedMultiLineReplyEndAfterFiveQuietSeconds)
{
    // The pause outlasts the five quiet seconds, so the read has to end through its own limit
    // while the connection is still open. The result is an empty Reply, not Broken.
    const FRead Silence = ReadOneReply({FServer::Pause(6.0)});
    EXPECT_EQ(Silence.Outcome, FFTPReplyReader::EOutcome::Reply);
    EXPECT_EQ(Silence.Reply, FString());

    // A multi-line reply opened with 220- ends only at a line with 220 and a space. The 230 line
    // does not close it, so the read waits out the quiet time and returns everything uncut.
    const FRead Mismatched = ReadOneReply({FServer::Send("220-Welcome\r\n230 other code\r\n"), FServer::Pause(6.0)});
    EXPECT_EQ(Mismatched.Outcome, FFTPReplyReader::EOutcome::Reply);
    EXPECT_EQ(Mismatched.Reply, FString(TEXT("220-Welcome\r\n230 other code\r\n")));
}

TEST(Quaylink_ReplyReader, AClosedConnectionIsBrokenAtOnce)
{
    const FRead Closed = ReadOneReply({FServer::Close()});
    EXPECT_EQ(Closed.Outcome, FFTPReplyReader::EOutcome::Broken);

    // Text has arrived, but the closing 220 line has not, so the close makes the read Broken and
    // not a shortened reply.
    const FRead Partial = ReadOneReply({FServer::Send("220-Welcome\r\n"), FServer::Pause(0.05), FServer::Close()});
    EXPECT_EQ(Partial.Outcome, FFTPReplyReader::EOutcome::Broken);

    // A close after a complete reply is how a server answers QUIT; the next read finds it at once.
    const TArray<FRead> AfterReply = ReadReplies({FServer::Send("221 bye\r\n"), FServer::Close()}, 2);
    ASSERT_EQ(AfterReply.Num(), 2);
    EXPECT_EQ(AfterReply[0].Outcome, FFTPReplyReader::EOutcome::Reply);
    EXPECT_EQ(AfterReply[0].Reply, FString(TEXT("221 bye\r\n")));
    EXPECT_EQ(AfterReply[1].Outcome, FFTPReplyReader::EOutcome::Broken);
}

TEST(Quaylink_ReplyReader, WholeMultiLineRepliesInARowEndTheReadLikeAnyCompleteReply)
{
    // As a server answers a short download: its multi-line 150 and its multi-line 226 come in one piece. What
    // follows later is the next reply, not more of this one.
    const TArray<FRead> Reads =
        ReadReplies({FServer::Send("150-Accepted\r\n150 2 kbytes\r\n226-Done\r\n226 0.003 s\r\n"),
                     FServer::Pause(0.3), FServer::Send("200 next\r\n")},
                    2);
    // Both entries are needed before indexing, and none exist if the connect failed.
    ASSERT_EQ(Reads.Num(), 2);
    // Two multi-line replies in one piece keep all four lines, unlike a single one, which is cut
    // to its last line.
    EXPECT_EQ(Reads[0].Reply, FString(TEXT("150-Accepted\r\n150 2 kbytes\r\n226-Done\r\n226 0.003 s\r\n")));
    // Had the first read gone on waiting after 226, it would have swallowed this line, which comes
    // 0.3 seconds later and well within the quiet time.
    EXPECT_EQ(Reads[1].Reply, FString(TEXT("200 next\r\n")));
}
