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

    void Encode(const FString& Text, TArray<uint8>& OutBytes)
    {
        const FTCHARToUTF8 Utf8(*Text, Text.Len());
        OutBytes.Reset();
        OutBytes.Append(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
    }

    // The last line of a finished multi-line reply: "123-" opens it and "123 " ends it, with the same code.
    bool FindMultiLineEnd(const FString& Reply, FString& OutLastLine)
    {
        const TArray<FString> Lines = FFTPReplyText::SplitLines(Reply);
        if (Lines.Num() < 2)
        {
            return false;
        }
        const FString& First = Lines[0];
        const FString& Last = Lines.Last();
        if (First.Len() < 4 || Last.Len() < 4 || First.Left(3) != Last.Left(3) || First[3] != TEXT('-') ||
            Last[3] != TEXT(' '))
        {
            return false;
        }
        OutLastLine = Last;
        return true;
    }

    // Whole replies one after the other, the first of them multi-line: a server that answers a transfer command
    // with "150-" lines and has already ended the transfer with "226-" lines. The text is complete as it stands.
    bool IsRepliesInARow(const FString& Reply)
    {
        FString Open;
        int32 Count = 0;
        for (const FString& Line : FFTPReplyText::SplitLines(Reply))
        {
            if (!Open.IsEmpty())
            {
                if (Line.StartsWith(Open + TEXT(" "), ESearchCase::CaseSensitive))
                {
                    Open.Reset();
                    ++Count;
                }
                continue;
            }
            if (Line.Len() < 4 || (Line[3] != TEXT('-') && Line[3] != TEXT(' ')))
            {
                return false;
            }
            if (Line[3] == TEXT('-'))
            {
                Open = Line.Left(3);
            }
            else
            {
                ++Count;
            }
        }
        return Open.IsEmpty() && Count > 1;
    }
}

FFTPReplyReader::EOutcome FFTPReplyReader::Read(FSocket& Socket, const FThreadSafeBool& bRunning, bool bWriteLogs,
                                                FString& OutReply)
{
    OutReply.Reset();
    TArray<uint8> Bytes;
    double WaitSeconds = FirstWaitSeconds;
    bool bParsedLines = false;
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
            return WaitSeconds == FollowUpWaitSeconds ? EOutcome::Reply : EOutcome::Broken;
        }
        const int32 Room = MaxReplyBytes - Bytes.Num();
        if (Room <= 0)
        {
            break;
        }
        const int32 Start = Bytes.Num();
        const int32 Wanted = Pending < uint32(Room) ? int32(Pending) : Room;
        Bytes.AddUninitialized(Wanted);
        int32 Received = 0;
        if (!Socket.Recv(Bytes.GetData() + Start, Wanted, Received))
        {
            Bytes.SetNum(Start);
            return WaitSeconds == FollowUpWaitSeconds ? EOutcome::Reply : EOutcome::Broken;
        }
        Bytes.SetNum(Start + Received);
        OutReply = Decode(Bytes);

        if (!OutReply.EndsWith(TEXT("\r\n"), ESearchCase::CaseSensitive))
        {
            continue;
        }
        if (bWriteLogs)
        {
            UE_LOG(LogTemp, Display, TEXT("FTP Server:< %s"), *OutReply);
        }
        if ((OutReply.Len() > 3 && OutReply[3] == TEXT('-')) || bParsedLines)
        {
            bParsedLines = true;
            FString LastLine;
            if (FindMultiLineEnd(OutReply, LastLine))
            {
                OutReply = LastLine;
                Encode(OutReply, Bytes);
                WaitSeconds = FollowUpWaitSeconds;
            }
            else if (IsRepliesInARow(OutReply))
            {
                WaitSeconds = FollowUpWaitSeconds;
            }
        }
        else
        {
            WaitSeconds = FollowUpWaitSeconds;
        }
    }
    return EOutcome::Reply;
}
