#include "FTPReplyText.h"

#include <limits>

namespace
{
    bool ParsePort(const FString& Text, int32& OutPort)
    {
        int64 Value = 0;
        if (!FFTPReplyText::ParseNumber(Text.TrimStartAndEnd(), Value) || Value < 1 || Value > 65535)
        {
            return false;
        }
        OutPort = int32(Value);
        return true;
    }
}

bool FFTPReplyText::ParseNumber(const FString& Text, int64& OutValue)
{
    int32 Index = 0;
    bool bNegative = false;
    if (Index < Text.Len() && (Text[Index] == TEXT('+') || Text[Index] == TEXT('-')))
    {
        bNegative = Text[Index] == TEXT('-');
        ++Index;
    }
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    int64 Value = 0;
    bool bSeenDigit = false;
    bool bSeenPoint = false;
    for (; Index < Text.Len(); ++Index)
    {
        const TCHAR Character = Text[Index];
        if (Character == TEXT('.'))
        {
            if (bSeenPoint)
            {
                return false;
            }
            bSeenPoint = true;
            continue;
        }
        if (Character < TEXT('0') || Character > TEXT('9'))
        {
            return false;
        }
        bSeenDigit = true;
        // Digits after the point are checked but not added: "12.75" gives 12 and ".5" gives 0,
        // while "." alone fails for want of a digit.
        if (bSeenPoint)
        {
            continue;
        }
        const int64 Digit = int64(Character - TEXT('0'));
        // Tested before the multiplication, which could otherwise overflow. With Value at
        // -922337203685477580 an 8 still fits and a 9 does not.
        if (Value < (std::numeric_limits<int64>::min() + Digit) / 10)
        {
            return false;
        }
        Value = Value * 10 - Digit;
    }
    // The lowest int64 has no positive counterpart, so it is accepted only with a minus sign;
    // negating it would overflow.
    if (!bSeenDigit || (!bNegative && Value == std::numeric_limits<int64>::min()))
    {
        return false;
    }
    OutValue = bNegative ? Value : -Value;
    return true;
}

// "220 Ready" gives 220. "220-Ready now" gives 0, because the text before the first space is
// "220-Ready".
int32 FFTPReplyText::CodeOf(const FString& Reply)
{
    int32 Space = INDEX_NONE;
    int64 Code = 0;
    if (!Reply.FindChar(TEXT(' '), Space) || !ParseNumber(Reply.Left(Space), Code) ||
        Code < std::numeric_limits<int32>::min() || Code > std::numeric_limits<int32>::max())
    {
        return 0;
    }
    return int32(Code);
}

// Compares in 64 bits, so a huge code is simply out of range and needs no narrowing as in CodeOf.
bool FFTPReplyText::IsPositive(const FString& Reply, int32 Min, int32 Max)
{
    int32 Space = INDEX_NONE;
    int64 Code = 0;
    if (Reply.Len() < 4 || !Reply.FindChar(TEXT(' '), Space) || !ParseNumber(Reply.Left(Space), Code))
    {
        return false;
    }
    return Code >= Min && Code <= Max;
}

TArray<FString> FFTPReplyText::SplitLines(const FString& Text)
{
    TArray<FString> Lines;
    FString Current;
    for (TCHAR Character : Text)
    {
        if (Character == TEXT('\r') || Character == TEXT('\n'))
        {
            // Of a CRLF pair the CR ends the line and the LF finds Current empty, so no blank line
            // is added.
            if (!Current.IsEmpty())
            {
                Lines.Add(MoveTemp(Current));
                Current.Reset();
            }
            continue;
        }
        Current.AppendChar(Character);
    }
    if (!Current.IsEmpty())
    {
        Lines.Add(MoveTemp(Current));
    }
    return Lines;
}

bool FFTPReplyText::IsSafeCommandText(const FString& Text)
{
    for (TCHAR Character : Text)
    {
        if (Character == TEXT('\r') || Character == TEXT('\n') || Character == TEXT('\0'))
        {
            return false;
        }
    }
    return true;
}

// Tests the prefix alone, so any line that begins with these four letters is masked, with or
// without a space after them.
FString FFTPReplyText::MaskedForLog(const FString& Line)
{
    // Leading blanks would not hide the command from a server that skips them.
    return Line.TrimStart().StartsWith(TEXT("PASS"), ESearchCase::IgnoreCase) ? FString(TEXT("PASS ******")) : Line;
}

bool FFTPReplyText::ParseExtendedPassivePort(const FString& Reply, int32& OutPort)
{
    const int32 Open = Reply.Find(TEXT("(|||"), ESearchCase::CaseSensitive);
    if (Open == INDEX_NONE)
    {
        return false;
    }
    const FString After = Reply.Mid(Open + 4).TrimEnd();
    const int32 Close = After.Find(TEXT("|)"), ESearchCase::CaseSensitive);
    return Close != INDEX_NONE && ParsePort(After.Left(Close), OutPort);
}

bool FFTPReplyText::ParsePassivePort(const FString& Reply, int32& OutPort)
{
    int32 Open = INDEX_NONE;
    if (!Reply.FindChar(TEXT('('), Open) || Open == 0)
    {
        return false;
    }
    const FString After = Reply.Mid(Open + 1);
    int32 Close = INDEX_NONE;
    if (!After.FindChar(TEXT(')'), Close))
    {
        return false;
    }
    TArray<FString> Pieces;
    After.Left(Close).ParseIntoArray(Pieces, TEXT(","), true);
    if (Pieces.Num() != 6)
    {
        return false;
    }
    int64 Bytes[6] = {};
    for (int32 Index = 0; Index < 6; ++Index)
    {
        if (!ParseNumber(Pieces[Index].TrimStartAndEnd(), Bytes[Index]) || Bytes[Index] < 0 ||
            Bytes[Index] > 255)
        {
            return false;
        }
    }
    const int64 Port = Bytes[4] * 256 + Bytes[5];
    if (Port < 1)
    {
        return false;
    }
    OutPort = int32(Port);
    return true;
}
