#include "DrawerkitTextFile.h"

#include "Containers/StringConv.h"
#include "Misc/FileHelper.h"

namespace
{
    // The code unit at Unit as a number, in the file's byte order.
    uint32 UnitValue(const uint8* Unit, int32 UnitSize, bool bBigEndian)
    {
        // One byte is enough for UTF-8 too: the bytes of a multi-byte character are all 0x80 or
        // above and never look like a line break.
        if (UnitSize == 1)
        {
            return Unit[0];
        }
        // Both bytes count: little-endian 0D 0A is the single character 0x0A0D, not a line break.
        return bBigEndian ? (uint32(Unit[0]) << 8) | Unit[1] : (uint32(Unit[1]) << 8) | Unit[0];
    }

    bool IsValidUtf8(const uint8* Bytes, int32 Size)
    {
        // Decoding and encoding again gives the same bytes exactly when they were valid UTF-8.
        const FUTF8ToTCHAR Decoded(reinterpret_cast<const ANSICHAR*>(Bytes), Size);
        const FTCHARToUTF8 Encoded(Decoded.Get(), Decoded.Length());
        // A lone 0xE9 fails here, since U+00E9 encodes as the two bytes C3 A9. The lengths are
        // compared first, so Memcmp never reads past the encoded text.
        return Encoded.Length() == Size && FMemory::Memcmp(Encoded.Get(), Bytes, SIZE_T(Size)) == 0;
    }

    // The length of the byte-order mark that the bytes begin with; 0 for none.
    int32 MarkLength(const uint8* Bytes, int32 Size)
    {
        if (Size >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF)
        {
            return 3;
        }
        if (Size >= 2 && ((Bytes[0] == 0xFF && Bytes[1] == 0xFE) || (Bytes[0] == 0xFE && Bytes[1] == 0xFF)))
        {
            return 2;
        }
        return 0;
    }

    bool IsHighSurrogate(TCHAR Char)
    {
        return Char >= 0xD800 && Char <= 0xDBFF;
    }

    bool IsLowSurrogate(TCHAR Char)
    {
        return Char >= 0xDC00 && Char <= 0xDFFF;
    }

    bool HasUnpairedSurrogate(const FString& Text)
    {
        const int32 Length = Text.Len();
        for (int32 Index = 0; Index < Length; ++Index)
        {
            if (IsHighSurrogate(Text[Index]) && Index + 1 < Length && IsLowSurrogate(Text[Index + 1]))
            {
                ++Index;
            }
            else if (IsHighSurrogate(Text[Index]) || IsLowSurrogate(Text[Index]))
            {
                return true;
            }
        }
        return false;
    }

    bool IsLatin1(const FString& Text)
    {
        for (const TCHAR Char : Text)
        {
            if (Char > 0xFF)
            {
                return false;
            }
        }
        return true;
    }
}

bool FDrawerkitTextFile::Load(const FString& Path)
{
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, *Path))
    {
        return false;
    }
    const int32 Size = Bytes.Num();
    const int32 MarkSize = MarkLength(Bytes.GetData(), Size);
    Mark.Append(Bytes.GetData(), MarkSize);
    if (MarkSize == 2)
    {
        Encoding = Bytes[0] == 0xFF ? EEncoding::Utf16LE : EEncoding::Utf16BE;
    }
    else
    {
        Encoding = MarkSize == 3 || IsValidUtf8(Bytes.GetData(), Size) ? EEncoding::Utf8 : EEncoding::Latin1;
    }
    Split(Bytes.GetData() + Mark.Num(), Size - Mark.Num());
    return Lines.Num() > 0;
}

bool FDrawerkitTextFile::IsLineBreak(const uint8* Unit) const
{
    const uint32 Value = UnitValue(Unit, UnitSize(), Encoding == EEncoding::Utf16BE);
    return Value == '\n' || Value == '\r';
}

void FDrawerkitTextFile::Split(const uint8* Bytes, int32 Size)
{
    // Lines end where the engine's reader ends them: "\r\n", "\n" or a lone "\r".
    const bool bBigEndian = Encoding == EEncoding::Utf16BE;
    const int32 UnitSize = this->UnitSize();
    const int32 Usable = Size - Size % UnitSize;
    int32 LineStart = 0;
    for (int32 Offset = 0; Offset < Usable; Offset += UnitSize)
    {
        if (!IsLineBreak(Bytes + Offset))
        {
            continue;
        }
        int32 EndingSize = UnitSize;
        if (UnitValue(Bytes + Offset, UnitSize, bBigEndian) == '\r' && Offset + UnitSize < Usable &&
            UnitValue(Bytes + Offset + UnitSize, UnitSize, bBigEndian) == '\n')
        {
            EndingSize += UnitSize;
        }
        FLine Line;
        Line.Text.Append(Bytes + LineStart, Offset - LineStart);
        Line.Ending.Append(Bytes + Offset, EndingSize);
        Lines.Add(MoveTemp(Line));
        Offset += EndingSize - UnitSize;
        LineStart = Offset + UnitSize;
    }
    if (LineStart < Usable)
    {
        FLine Line;
        Line.Text.Append(Bytes + LineStart, Usable - LineStart);
        Lines.Add(MoveTemp(Line));
    }
    Tail.Append(Bytes + Usable, Size - Usable);
    NewLineEnding = Encode(LINE_TERMINATOR);
    for (const FLine& Line : Lines)
    {
        if (Line.Ending.Num() > 0)
        {
            NewLineEnding = Line.Ending;
            break;
        }
    }
}

int32 FDrawerkitTextFile::UnitSize() const
{
    return Encoding == EEncoding::Utf16LE || Encoding == EEncoding::Utf16BE ? 2 : 1;
}

bool FDrawerkitTextFile::CanHold(const FString& Text) const
{
    switch (Encoding)
    {
    case EEncoding::Utf8:
        return !HasUnpairedSurrogate(Text);
    case EEncoding::Latin1:
        return IsLatin1(Text);
    case EEncoding::Utf16LE:
    case EEncoding::Utf16BE:
        break;
    }
    return true;
}

// Only 8-bit files are ever re-encoded, and their bytes decode exactly: a file read as UTF-8 without a mark is
// valid UTF-8, and Latin-1 has a character for every byte.
void FDrawerkitTextFile::ReencodeAsUtf16LE()
{
    TArray<FString> Texts;
    TArray<FString> Endings;
    for (const FLine& Line : Lines)
    {
        Texts.Add(Decode(Line.Text));
        Endings.Add(Decode(Line.Ending));
    }
    const FString NewEnding = Decode(NewLineEnding);
    Encoding = EEncoding::Utf16LE;
    Mark = {0xFF, 0xFE};
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        Lines[Index].Text = Encode(Texts[Index]);
        Lines[Index].Ending = Encode(Endings[Index]);
    }
    NewLineEnding = Encode(NewEnding);
}

FString FDrawerkitTextFile::Decode(const TArray<uint8>& Bytes) const
{
    const auto* Text = reinterpret_cast<const ANSICHAR*>(Bytes.GetData());
    if (Encoding == EEncoding::Utf8)
    {
        const FUTF8ToTCHAR Converted(Text, Bytes.Num());
        return FString(Converted.Length(), Converted.Get());
    }
    const FANSIToTCHAR Converted(Text, Bytes.Num());
    return FString(Converted.Length(), Converted.Get());
}

TArray<uint8> FDrawerkitTextFile::Encode(const FString& Text) const
{
    TArray<uint8> Bytes;
    switch (Encoding)
    {
    case EEncoding::Utf8:
    {
        const FTCHARToUTF8 Converted(*Text, Text.Len());
        Bytes.Append(reinterpret_cast<const uint8*>(Converted.Get()), Converted.Length());
        break;
    }
    case EEncoding::Latin1:
    {
        const FTCHARToANSI Converted(*Text, Text.Len());
        Bytes.Append(reinterpret_cast<const uint8*>(Converted.Get()), Converted.Length());
        break;
    }
    case EEncoding::Utf16LE:
    case EEncoding::Utf16BE:
        for (const TCHAR Char : Text)
        {
            // 'A' is 0x0041 and becomes 41 00 in little-endian order, 00 41 in big-endian.
            const uint8 Low = uint8(Char & 0xFF);
            const uint8 High = uint8(Char >> 8);
            Bytes.Add(Encoding == EEncoding::Utf16LE ? Low : High);
            Bytes.Add(Encoding == EEncoding::Utf16LE ? High : Low);
        }
        break;
    }
    return Bytes;
}

void FDrawerkitTextFile::InsertLines(int32 Index, const TArray<FString>& NewLines)
{
    for (const FString& Text : NewLines)
    {
        if (!CanHold(Text))
        {
            ReencodeAsUtf16LE();
            break;
        }
    }
    // A last line that ended without a line ending gets one once lines follow it; the file's end stays as it was.
    const bool bEndedWithout = Lines.Last().Ending.Num() == 0;
    if (bEndedWithout)
    {
        Lines.Last().Ending = NewLineEnding;
    }
    TArray<FLine> Inserted;
    for (const FString& Text : NewLines)
    {
        FLine Line;
        Line.Text = Encode(Text);
        Line.Ending = NewLineEnding;
        Inserted.Add(MoveTemp(Line));
    }
    Lines.Insert(Inserted, Index);
    if (bEndedWithout)
    {
        Lines.Last().Ending.Reset();
    }
    // New first bytes that spell a mark would make readers take the file for another encoding.
    if (Mark.Num() == 0 && BeginsWithMark())
    {
        ReencodeAsUtf16LE();
    }
}

bool FDrawerkitTextFile::BeginsWithMark() const
{
    TArray<uint8> Start;
    for (const FLine& Line : Lines)
    {
        Start.Append(Line.Text);
        Start.Append(Line.Ending);
        if (Start.Num() >= 3)
        {
            break;
        }
    }
    return MarkLength(Start.GetData(), Start.Num()) > 0;
}

bool FDrawerkitTextFile::Save(const FString& Path) const
{
    TArray<uint8> Bytes = Mark;
    for (const FLine& Line : Lines)
    {
        Bytes.Append(Line.Text);
        Bytes.Append(Line.Ending);
    }
    Bytes.Append(Tail);
    return FFileHelper::SaveArrayToFile(Bytes, *Path);
}
