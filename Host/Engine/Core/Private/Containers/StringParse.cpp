/*
 * Trimming counts the whitespace at an end and passes the count to the chopping or removing
 * methods. Splitting scans once from left to right and cuts at the longest delimiter that matches
 * at the current position. The variants for a single delimiter, line endings and whitespace only
 * build a delimiter list for the general ParseIntoArray, which replaces the array's contents and
 * returns the number of pieces.
 */
#include "Containers/UnrealString.h"

// Trimming and splitting of FString.

namespace
{
    int32 CountLeadingWhitespace(const FString& Str)
    {
        int32 Count = 0;
        while (Count < Str.Len() && FChar::IsWhitespace(Str[Count]))
        {
            ++Count;
        }
        return Count;
    }

    int32 CountTrailingWhitespace(const FString& Str)
    {
        int32 Count = 0;
        while (Count < Str.Len() && FChar::IsWhitespace(Str[Str.Len() - 1 - Count]))
        {
            ++Count;
        }
        return Count;
    }

    // The length of the delimiter that starts at Text, longest first, or 0 when none does.
    int32 MatchDelimiter(const TCHAR* Text, const TCHAR* const* DelimArray, int32 NumDelims)
    {
        int32 Best = 0;
        for (int32 Index = 0; Index < NumDelims; ++Index)
        {
            const int32 DelimLen = DelimArray[Index] ? FCString::Strlen(DelimArray[Index]) : 0;
            // A null or empty delimiter has length 0 and can't beat Best, so it never matches. The
            // longest match makes "\r\n" one line break instead of two, whatever the list order.
            // Case matters.
            if (DelimLen > Best && FCString::Strncmp(Text, DelimArray[Index], DelimLen) == 0)
            {
                Best = DelimLen;
            }
        }
        return Best;
    }
}

FString FString::TrimStart() const
{
    return RightChop(CountLeadingWhitespace(*this));
}

FString FString::TrimEnd() const
{
    return LeftChop(CountTrailingWhitespace(*this));
}

FString FString::TrimStartAndEnd() const
{
    return TrimStart().TrimEnd();
}

void FString::TrimStartInline()
{
    RemoveAt(0, CountLeadingWhitespace(*this));
}

void FString::TrimEndInline()
{
    LeftChopInline(CountTrailingWhitespace(*this));
}

void FString::TrimStartAndEndInline()
{
    // Trimming the end first leaves fewer characters to move when the front is removed.
    TrimEndInline();
    TrimStartInline();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
    FString Result(*this);
    Result.TrimQuotesInline(bQuotesRemoved);
    return Result;
}

void FString::TrimQuotesInline(bool* bQuotesRemoved)
{
    bool bRemoved = false;
    // Each end loses at most one quote, and neither needs a partner. The length is tested again
    // below because a string of one quote is already empty by then.
    if (Len() > 0 && (*this)[Len() - 1] == TEXT('"'))
    {
        LeftChopInline(1);
        bRemoved = true;
    }
    if (Len() > 0 && (*this)[0] == TEXT('"'))
    {
        RightChopInline(1);
        bRemoved = true;
    }
    if (bQuotesRemoved)
    {
        *bQuotesRemoved = bRemoved;
    }
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool InCullEmpty) const
{
    return ParseIntoArray(OutArray, &Delim, 1, InCullEmpty);
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool InCullEmpty) const
{
    // The output may be where this string lives, so the text is kept aside first.
    const FString Source(*this);
    OutArray.Reset();
    const TCHAR* Text = *Source;
    const TCHAR* PieceStart = Text;
    // With ',' as delimiter, "a,,b" gives "a", "" and "b", or just "a" and "b" when empty pieces
    // are culled.
    const auto AddPiece = [&OutArray, InCullEmpty](const TCHAR* Start, const TCHAR* End) {
        if (End > Start || !InCullEmpty)
        {
            OutArray.Emplace(int32(End - Start), Start);
        }
    };
    for (const TCHAR* Cursor = Text; *Cursor;)
    {
        const int32 DelimLen = MatchDelimiter(Cursor, DelimArray, NumDelims);
        if (DelimLen == 0)
        {
            ++Cursor;
            continue;
        }
        AddPiece(PieceStart, Cursor);
        Cursor += DelimLen;
        PieceStart = Cursor;
    }
    // The text after the last delimiter is a piece too, so without culling "a," ends with an empty
    // piece and an empty string gives one empty piece.
    AddPiece(PieceStart, Text + Source.Len());
    return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty) const
{
    static const TCHAR* const LineEndings[] = {TEXT("\r\n"), TEXT("\r"), TEXT("\n")};
    return ParseIntoArray(OutArray, LineEndings, int32(UE_ARRAY_COUNT(LineEndings)), InCullEmpty);
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelim, bool InCullEmpty) const
{
    const TCHAR* const Delims[] = {TEXT(" "), TEXT("\t"), TEXT("\r"), TEXT("\n"), ExtraDelim};
    // A null or empty ExtraDelim is left out of the count.
    const int32 NumDelims = ExtraDelim && *ExtraDelim ? 5 : 4;
    return ParseIntoArray(OutArray, Delims, NumDelims, InCullEmpty);
}
