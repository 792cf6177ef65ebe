/*
 * Loads and saves whole files as bytes, text or lines. Loading takes the bytes from the platform
 * file, detects their encoding and decodes them into characters, which become one string or are
 * split into lines. Saving runs the other way: lines are joined, the string is encoded, with a
 * byte order mark where one is called for, and the bytes go to the file manager. Failure to read
 * or write is reported by a false result.
 */
#include "Misc/FileHelper.h"

#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "TextEncoding.h"

#include <climits>
#include <memory>

using namespace UE::Core::Private;

namespace
{
    // Picks the encoding for saving and whether a mark goes first. AutoDetect leaves the switch
    // for the scan below: pure ASCII is stored as Latin-1 without a mark, while a single character
    // from 0x80 up turns the whole text into marked UTF-16.
    ETextEncoding EncodingFor(const FString& String, FFileHelper::EEncodingOptions Options, bool& bOutMark)
    {
        using EEncodingOptions = FFileHelper::EEncodingOptions;
        bOutMark = Options == EEncodingOptions::ForceUnicode || Options == EEncodingOptions::ForceUTF8;
        switch (Options)
        {
        case EEncodingOptions::ForceAnsi:
            return ETextEncoding::Latin1;
        case EEncodingOptions::ForceUnicode:
            return ETextEncoding::Utf16LE;
        case EEncodingOptions::ForceUTF8:
        case EEncodingOptions::ForceUTF8WithoutBOM:
            return ETextEncoding::Utf8;
        case EEncodingOptions::AutoDetect:
            break;
        }
        for (const TCHAR Char : String)
        {
            if (Char >= 0x80)
            {
                bOutMark = true;
                return ETextEncoding::Utf16LE;
            }
        }
        return ETextEncoding::Latin1;
    }

    bool LoadText(TArray<TCHAR>& OutCharacters, const TCHAR* Filename)
    {
        TArray<uint8> Bytes;
        if (!FFileHelper::LoadFileToArray(Bytes, Filename))
        {
            return false;
        }
        int32 MarkSize = 0;
        const ETextEncoding Encoding = DetectTextEncoding(Bytes.GetData(), Bytes.Num(), MarkSize);
        // Starts after the mark so that it does not become part of the text.
        DecodeText(Bytes.GetData() + MarkSize, Bytes.Num() - MarkSize, Encoding, OutCharacters);
        return true;
    }

    // FString's array includes the terminator, so one is added to the decoded characters. Empty
    // text is handled apart, so that the string does not end up holding a lone terminator.
    // Characters gives up its contents.
    void MoveIntoString(TArray<TCHAR>& Characters, FString& Result)
    {
        if (Characters.Num() == 0)
        {
            Result.Empty();
            return;
        }
        Characters.Add(TCHAR(0));
        Result.GetCharArray() = MoveTemp(Characters);
    }
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 /*Flags*/)
{
    const std::unique_ptr<IFileHandle> File(FPlatformFileManager::Get().GetPlatformFile().OpenRead(Filename));
    if (!File)
    {
        return false;
    }
    const int64 Size = File->Size();
    // TArray counts in int32.
    if (Size < 0 || Size > INT_MAX)
    {
        return false;
    }
    // A failure before this point leaves Result as it was; a failed read empties it, so that
    // uninitialised bytes are not handed out.
    Result.Reset();
    Result.AddUninitialized(int32(Size));
    if (!File->Read(Result.GetData(), Size))
    {
        Result.Reset();
        return false;
    }
    return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions /*VerifyFlags*/,
                                   uint32 /*ReadFlags*/)
{
    TArray<TCHAR> Characters;
    if (!LoadText(Characters, Filename))
    {
        return false;
    }
    MoveIntoString(Characters, Result);
    return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
    // Cleared first because SplitLines appends. A failed load therefore leaves Result empty,
    // whereas LoadFileToString leaves its own untouched.
    Result.Reset();
    TArray<TCHAR> Characters;
    if (!LoadText(Characters, Filename))
    {
        return false;
    }
    SplitLines(Characters.GetData(), Characters.Num(), Result);
    return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
    TArray<TCHAR> Characters;
    // A null buffer or a size of zero or less gives an empty string.
    if (Buffer != nullptr && Size > 0)
    {
        int32 MarkSize = 0;
        const ETextEncoding Encoding = DetectTextEncoding(Buffer, Size, MarkSize);
        DecodeText(Buffer + MarkSize, Size - MarkSize, Encoding, Characters);
    }
    MoveIntoString(Characters, Result);
}

bool FFileHelper::SaveArrayToFile(TArrayView<const uint8> Array, const TCHAR* Filename, IFileManager* FileManager,
                                  uint32 WriteFlags)
{
    // A null FileManager counts as a failed save.
    return FileManager != nullptr && FileManager->WriteWholeFile(Filename, Array.GetData(), Array.Num(), WriteFlags);
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
                                   IFileManager* FileManager, uint32 WriteFlags)
{
    TArray<uint8> Bytes;
    StringToBuffer(String, EncodingOptions, Bytes);
    return SaveArrayToFile(Bytes, Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
                                        EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
    int32 Length = 0;
    for (const FString& Line : Lines)
    {
        Length += Line.Len() + 1;
    }
    FString Text;
    Text.Reserve(Length);
    for (const FString& Line : Lines)
    {
        Text += Line;
        // The last line is terminated too; SplitLines does not turn that into an extra empty line.
        Text += LINE_TERMINATOR;
    }
    return SaveStringToFile(Text, Filename, EncodingOptions, FileManager, WriteFlags);
}

void FFileHelper::StringToBuffer(const FString& String, EEncodingOptions EncodingOptions, TArray<uint8>& OutBytes)
{
    bool bMark = false;
    const ETextEncoding Encoding = EncodingFor(String, EncodingOptions, bMark);
    // The mark has to go in ahead of the text, as readers look for it in the first bytes.
    if (bMark)
    {
        AppendByteOrderMark(Encoding, OutBytes);
    }
    EncodeText(*String, String.Len(), Encoding, OutBytes);
}

// Accepts "\n", "\r" and "\r\n" as line ends and appends to OutLines without clearing it.
// "a\r\n\r\nb" gives "a", an empty line and "b".
void FFileHelper::SplitLines(const TCHAR* Text, int32 Length, TArray<FString>& OutLines)
{
    int32 LineStart = 0;
    for (int32 Index = 0; Index < Length; ++Index)
    {
        const TCHAR Char = Text[Index];
        if (Char != TEXT('\n') && Char != TEXT('\r'))
        {
            continue;
        }
        OutLines.Emplace(Index - LineStart, Text + LineStart);
        // Steps over the second half of a "\r\n" pair, which would otherwise count as another,
        // empty line.
        if (Char == TEXT('\r') && Index + 1 < Length && Text[Index + 1] == TEXT('\n'))
        {
            ++Index;
        }
        LineStart = Index + 1;
    }
    // Keeps a last line that has no line end; text that ends in one has nothing left here.
    if (LineStart < Length)
    {
        OutLines.Emplace(Length - LineStart, Text + LineStart);
    }
}
