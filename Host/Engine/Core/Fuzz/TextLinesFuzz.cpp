// libFuzzer target: any bytes as a text file, decoded into lines with every encoding and byte-order mark the file
// helper knows. The lines hold no line break; they are the whole-string decoding split at its line breaks; and
// bytes fed in two pieces, cut anywhere, give the same lines as bytes fed whole.
#include "Misc/FileHelper.h"
#include "TextEncoding.h"

#include <cstddef>
#include <cstdint>

namespace
{
    using UE::Core::Private::FTextLineReader;

    // As a file is read: bytes without a mark that prove not to be UTF-8 are read again as Latin-1.
    TArray<FString> ReadInTwoPieces(const uint8* Data, int64 Size, int64 Cut)
    {
        TArray<FString> Lines;
        for (const bool bLatin1 : {false, true})
        {
            FTextLineReader Reader(Lines, bLatin1);
            Reader.Expect(Size);
            if (Reader.Read(Data, Cut) && Reader.Read(Data + Cut, Size - Cut) && Reader.Finish())
            {
                break;
            }
        }
        return Lines;
    }

    // The whole string split at "\r\n", "\n" and a lone "\r"; a final break adds no empty line.
    TArray<FString> SplitAtBreaks(const FString& Text)
    {
        TArray<FString> Lines;
        FString Line;
        for (int32 Index = 0; Index < Text.Len(); ++Index)
        {
            const TCHAR Character = Text[Index];
            if (Character != TEXT('\r') && Character != TEXT('\n'))
            {
                Line.AppendChar(Character);
                continue;
            }
            if (Character == TEXT('\r') && Index + 1 < Text.Len() && Text[Index + 1] == TEXT('\n'))
            {
                ++Index;
            }
            Lines.Add(Line);
            Line.Reset();
        }
        if (!Line.IsEmpty())
        {
            Lines.Add(Line);
        }
        return Lines;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TArray<FString> Lines;
    FFileHelper::BufferToStringArray(Lines, Data, int32(Size));
    FString Whole;
    FFileHelper::BufferToString(Whole, Data, int32(Size));
    for (const FString& Line : Lines)
    {
        if (Line.Contains(TEXT("\n")) || Line.Contains(TEXT("\r")))
        {
            __builtin_trap();
        }
    }
    const int64 Cut = Size == 0 ? 0 : int64(Data[0]) * int64(Size) / 256;
    if (Lines != SplitAtBreaks(Whole) || Lines != ReadInTwoPieces(Data, int64(Size), Cut))
    {
        __builtin_trap();
    }
    return 0;
}
