#include "FTPReplyReader.h"

#include "FTPReplyText.h"
#include "Misc/Timespan.h"
#include "Sockets.h"

namespace
{
    constexpr double FirstWaitSeconds = 5.0;
    constexpr double FollowUpWaitSeconds = 0.01;

    FString Decode(const TArray<uint8>& Bytes)
    {
        const FUTF8ToTCHAR Text(reinterpret_cast<const ANSICHAR*>(Bytes.GetData()), Bytes.Num());
        return FString(Text.Length(), Text.Get());
    }

    // A finished multi-line reply: its first line opens it with "123-", its last ends it with "123 ".
    bool IsMultiLineEnd(const TArray<FString>& Lines)
    {
        if (Lines.Num() < 2)
        {
            return false;
        }
        const FString& First = Lines[0];
        const FString& Last = Lines.Last();
        return First.Len() >= 4 && Last.Len() >= 4 && First.Left(3) == Last.Left(3) && First[3] == TEXT('-') &&
               Last[3] == TEXT(' ');
    }

    // Whole replies one after the other: every reply that a "123-" line opens has its "123 " line. A server that
    // has already ended a short transfer answers its command with such a text ("150-" lines, then "226-" lines).
    bool IsWholeReplies(const TArray<FString>& Lines)
    {
        FString Open;
        for (const FString& Line : Lines)
        {
            if (Open.IsEmpty())
            {
                if (Line.Len() >= 4 && Line[3] == TEXT('-'))
                {
                    Open = Line.Left(3) + TEXT(" ");
                }
            }
            else if (Line.StartsWith(Open, ESearchCase::CaseSensitive))
            {
                Open.Reset();
            }
        }
        return Open.IsEmpty();
    }
}

FFTPReplyReader::EOutcome FFTPReplyReader::Read(FSocket& Socket, const FThreadSafeBool& bRunning, bool bWriteLogs,
                                                FString& OutReply)
{
    OutReply.Reset();
    // What is complete as the reader keeps it, and the bytes of the text still coming after it, kept as they came
    // and decoded as a whole, so that a character split between two reads arrives intact.
    FString Complete;
    bool bHasComplete = false;
    TArray<uint8> Coming;
    int32 Received = 0;
    double WaitSeconds = FirstWaitSeconds;
    while (bRunning)
    {
        if (!Socket.Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(WaitSeconds)))
        {
            break;
        }
        uint32 Pending = 0;
        if (!Socket.HasPendingData(Pending))
        {
            // Readable with nothing to read: the peer has closed the connection, or it has failed. After a
            // complete reply that is how a server ends (QUIT); the next read finds the connection broken.
            return bHasComplete ? EOutcome::Reply : EOutcome::Broken;
        }
        if (Pending > uint32(MaxReplyBytes - Received))
        {
            return EOutcome::TooLong;
        }
        const int32 Start = Coming.Num();
        Coming.AddUninitialized(int32(Pending));
        int32 Got = 0;
        if (!Socket.Recv(Coming.GetData() + Start, int32(Pending), Got))
        {
            return bHasComplete ? EOutcome::Reply : EOutcome::Broken;
        }
        Coming.SetNum(Start + Got);
        Received += Got;

        const FString Text = Decode(Coming);
        // The last line of a multi-line reply is kept without its line break; text that follows it starts a line.
        const bool bNeedsBreak = bHasComplete && !Complete.EndsWith(TEXT("\r\n"), ESearchCase::CaseSensitive);
        OutReply = bNeedsBreak ? Complete + TEXT("\r\n") + Text : Complete + Text;
        // Until the text that came is whole, it may be slow to come.
        WaitSeconds = FirstWaitSeconds;
        if (!Text.EndsWith(TEXT("\r\n"), ESearchCase::CaseSensitive))
        {
            continue;
        }
        if (bWriteLogs)
        {
            UE_LOG(LogTemp, Display, TEXT("FTP Server:< %s"), *OutReply);
        }
        // The text since the last complete reply is judged by its own lines.
        const TArray<FString> Lines = FFTPReplyText::SplitLines(Text);
        const bool bMultiLineEnd = IsMultiLineEnd(Lines);
        if (!bMultiLineEnd && !IsWholeReplies(Lines))
        {
            continue;
        }
        Complete = !bHasComplete && bMultiLineEnd ? Lines.Last() : OutReply;
        OutReply = Complete;
        bHasComplete = true;
        Coming.Reset();
        // A reply that follows this quickly is read with this one.
        WaitSeconds = FollowUpWaitSeconds;
    }
    return EOutcome::Reply;
}
