/*
 * Splits one line of a server's directory listing into its columns and fills the caller's outputs
 * from them. SplitColumns cuts a Linux line into nine pieces or a Windows line into four, the last
 * being the name with its inner spaces kept. A line with too few columns leaves the outputs as
 * they were, which the directory walk uses to recognise lines that describe no entry.
 */
#include "FTPReplyText.h"
#include "QuaylinkBPLibrary.h"

namespace
{
    // A run of spaces ends a column at its first space only; the further spaces begin the next piece, so the
    // last column keeps its spaces exactly as they stand (names with spaces, link targets).
    TArray<FString> SplitColumns(const FString& Line, int32 Wanted)
    {
        TArray<FString> Columns;
        FString Piece;
        const auto AddPiece = [&Columns, Wanted](const FString& Text) {
            // With three columns wanted, "a b  my file" gives "a" and "b", then " my " as the
            // third, to which "file" is joined: " my file". The caller trims the outer spaces.
            if (Columns.Num() == Wanted)
            {
                Columns.Last() += Text;
            }
            else if (Columns.Num() < Wanted - 1)
            {
                Columns.Add(Text.TrimStartAndEnd());
            }
            else
            {
                Columns.Add(Text);
            }
        };
        for (int32 Index = 0; Index < Line.Len(); ++Index)
        {
            const TCHAR Character = Line[Index];
            Piece.AppendChar(Character);
            if (Character == TEXT(' ') && Index > 0 && Line[Index - 1] != TEXT(' '))
            {
                AddPiece(Piece);
                Piece.Reset();
            }
        }
        // The rest after the last cut counts only when it belongs to the last column. In a shorter
        // line it is dropped, so the count stays below Wanted and the line is rejected.
        if (!Piece.IsEmpty() && Columns.Num() >= Wanted - 1)
        {
            AddPiece(Piece);
        }
        return Columns;
    }

    int64 LeadingDigits(const FString& Text)
    {
        int64 Value = 0;
        for (TCHAR Character : Text)
        {
            // Bigger than any file: a size this long is no size, and stops rather than overflow.
            if (Character < TEXT('0') || Character > TEXT('9') || Value > (INT64_MAX - 9) / 10)
            {
                break;
            }
            Value = Value * 10 + int64(Character - TEXT('0'));
        }
        return Value;
    }
}

void UQuaylinkBPLibrary::breakDirectoryList(EFTP_ClientParseDirectoryType type, FString directoryLine,
                                            bool& isDirectory, FString& permissions, FString& hardlinks,
                                            FString& owner, FString& group, int64& size, FString& date1,
                                            FString& date2, FString& date3, FString& name)
{
    const bool bWindows = type == EFTP_ClientParseDirectoryType::E_WINDOWS;
    const int32 Wanted = bWindows ? 4 : 9;
    const TArray<FString> Columns = SplitColumns(directoryLine, Wanted);
    if (Columns.Num() != Wanted)
    {
        return;
    }
    if (bWindows)
    {
        int64 Bytes = 0;
        isDirectory = Columns[2].Contains(TEXT("<DIR>"), ESearchCase::IgnoreCase);
        permissions.Reset();
        hardlinks.Reset();
        owner.Reset();
        group.Reset();
        // Folders show "<DIR>" in this column; a text that is no number gives size 0.
        size = Columns[2].IsEmpty() || !FFTPReplyText::ParseNumber(Columns[2], Bytes) ? 0 : Bytes;
        date1 = Columns[0];
        date2 = Columns[1];
        date3.Reset();
        name = Columns[3].TrimStartAndEnd();
        return;
    }
    isDirectory = Columns[0].StartsWith(TEXT("d"), ESearchCase::IgnoreCase);
    permissions = Columns[0];
    hardlinks = Columns[1];
    owner = Columns[2];
    group = Columns[3];
    // For "-rw-r--r-- 1 ftp users 1024 Jan 5 12:30 my file.txt" the size is 1024, date3 is "12:30"
    // and the name is "my file.txt".
    size = LeadingDigits(Columns[4]);
    date1 = Columns[5];
    date2 = Columns[6];
    date3 = Columns[7];
    name = Columns[8].TrimStartAndEnd();
}
