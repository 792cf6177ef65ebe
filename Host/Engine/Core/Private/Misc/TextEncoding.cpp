#include "TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace UE::Core::Private
{
    namespace
    {
        constexpr uint8 Utf8Mark[] = {0xEF, 0xBB, 0xBF};
        constexpr uint8 Utf16LEMark[] = {0xFF, 0xFE};
        constexpr uint8 Utf16BEMark[] = {0xFE, 0xFF};

        bool StartsWith(const uint8* Bytes, int64 Size, const uint8* Mark, int32 MarkSize)
        {
            if (Size < MarkSize)
            {
                return false;
            }
            for (int32 Index = 0; Index < MarkSize; ++Index)
            {
                if (Bytes[Index] != Mark[Index])
                {
                    return false;
                }
            }
            return true;
        }

        // The length of the run of bytes below 128 from Start.
        int64 AsciiRun(const uint8* Bytes, int64 Start, int64 Size)
        {
            int64 End = Start;
            while (End < Size && Bytes[End] < 0x80)
            {
                ++End;
            }
            return End - Start;
        }

        void Widen(const uint8* Bytes, int64 Count, TArray<TCHAR>& Out)
        {
            const int32 Start = Out.AddUninitialized(int32(Count));
            TCHAR* Target = Out.GetData() + Start;
            for (int64 Index = 0; Index < Count; ++Index)
            {
                Target[Index] = TCHAR(Bytes[Index]);
            }
        }

        // No byte beyond ASCII and no carriage return; no early exit, so that the loop vectorises.
        bool IsPlainLine(const uint8* Bytes, int64 Length)
        {
            uint8 Seen = 0;
            uint8 CarriageReturns = 0;
            for (int64 Index = 0; Index < Length; ++Index)
            {
                Seen |= Bytes[Index];
                CarriageReturns |= uint8(Bytes[Index] == '\r');
            }
            return Seen < 0x80 && CarriageReturns == 0;
        }

        TCHAR Utf16Unit(uint8 First, uint8 Second, bool bLittle)
        {
            return bLittle ? TCHAR(First | (Second << 8)) : TCHAR((First << 8) | Second);
        }
    }

    bool FTextDecoder::Decode(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out)
    {
        if (!bBegun)
        {
            const int64 Taken = std::min<int64>(Size, 3 - HeadSize);
            for (int64 Index = 0; Index < Taken; ++Index)
            {
                Head[HeadSize++] = Bytes[Index];
            }
            if (HeadSize < 3)
            {
                return true;
            }
            if (!Begin(Out))
            {
                return false;
            }
            Bytes += Taken;
            Size -= Taken;
        }
        return DecodeBody(Bytes, Size, Out);
    }

    bool FTextDecoder::Finish(TArray<TCHAR>& Out)
    {
        if (!bBegun && !Begin(Out))
        {
            return false;
        }
        if (Encoding != ETextEncoding::Utf8)
        {
            return true;
        }
        Utf8.Finish(Out);
        return bMarked || !Utf8.HasFoundInvalid();
    }

    bool FTextDecoder::Begin(TArray<TCHAR>& Out)
    {
        bBegun = true;
        int32 MarkSize = 0;
        if (StartsWith(Head, HeadSize, Utf8Mark, 3))
        {
            Encoding = ETextEncoding::Utf8;
            MarkSize = 3;
        }
        else if (StartsWith(Head, HeadSize, Utf16LEMark, 2))
        {
            Encoding = ETextEncoding::Utf16LE;
            MarkSize = 2;
        }
        else if (StartsWith(Head, HeadSize, Utf16BEMark, 2))
        {
            Encoding = ETextEncoding::Utf16BE;
            MarkSize = 2;
        }
        else
        {
            Encoding = bUnmarkedLatin1 ? ETextEncoding::Latin1 : ETextEncoding::Utf8;
        }
        bMarked = MarkSize > 0;
        return DecodeBody(Head + MarkSize, HeadSize - MarkSize, Out);
    }

    bool FTextDecoder::DecodeBody(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out)
    {
        switch (Encoding)
        {
        case ETextEncoding::Utf16LE:
        case ETextEncoding::Utf16BE:
            DecodeUtf16(Bytes, Size, Out);
            return true;
        case ETextEncoding::Latin1:
            Widen(Bytes, Size, Out);
            return true;
        case ETextEncoding::Utf8:
            DecodeUtf8(Bytes, Size, Out);
            return bMarked || !Utf8.HasFoundInvalid();
        }
        return true;
    }

    void FTextDecoder::DecodeUtf16(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out)
    {
        const bool bLittle = Encoding == ETextEncoding::Utf16LE;
        if (OddByte >= 0 && Size > 0)
        {
            Out.Add(Utf16Unit(uint8(OddByte), Bytes[0], bLittle));
            OddByte = -1;
            ++Bytes;
            --Size;
        }
        const int32 Start = Out.AddUninitialized(int32(Size / 2));
        TCHAR* Target = Out.GetData() + Start;
        for (int64 Index = 0; Index + 1 < Size; Index += 2)
        {
            *Target++ = Utf16Unit(Bytes[Index], Bytes[Index + 1], bLittle);
        }
        if (Size % 2 != 0)
        {
            OddByte = Bytes[Size - 1];
        }
    }

    void FTextDecoder::DecodeUtf8(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out)
    {
        int64 Index = 0;
        while (Index < Size)
        {
            // Plain ASCII is widened directly; a byte below 128 also ends a sequence left open.
            const int64 Ascii = AsciiRun(Bytes, Index, Size);
            if (Ascii > 0)
            {
                Utf8.Finish(Out);
                Widen(Bytes + Index, Ascii, Out);
                Index += Ascii;
            }
            while (Index < Size && Bytes[Index] >= 0x80)
            {
                Utf8.Feed(Bytes[Index++], Out);
            }
        }
    }

    void FTextLineSplitter::Split(const TCHAR* Text, int32 Length)
    {
        int32 Index = 0;
        if (bAfterCarriageReturn && Length > 0)
        {
            bAfterCarriageReturn = false;
            Index = Text[0] == TEXT('\n') ? 1 : 0;
        }
        int32 LineStart = Index;
        for (; Index < Length; ++Index)
        {
            const TCHAR Char = Text[Index];
            if (Char != TEXT('\n') && Char != TEXT('\r'))
            {
                continue;
            }
            AddLine(Text + LineStart, Index - LineStart);
            if (Char == TEXT('\r'))
            {
                if (Index + 1 == Length)
                {
                    bAfterCarriageReturn = true;
                }
                else if (Text[Index + 1] == TEXT('\n'))
                {
                    ++Index;
                }
            }
            LineStart = Index + 1;
        }
        Partial.Append(Text + LineStart, Length - LineStart);
    }

    void FTextLineSplitter::Finish()
    {
        if (Partial.Num() > 0)
        {
            AddLine(nullptr, 0);
        }
    }

    void FTextLineSplitter::AddLine(const TCHAR* Text, int32 Length)
    {
        if (Partial.Num() == 0)
        {
            Lines.Emplace(Length, Text);
            return;
        }
        Partial.Append(Text, Length);
        Lines.Emplace(Partial.Num(), Partial.GetData());
        Partial.Reset();
    }

    FTextLineReader::FTextLineReader(TArray<FString>& InLines, bool bUnmarkedLatin1)
        : Lines(InLines), Decoder(bUnmarkedLatin1), Splitter(InLines)
    {
        Lines.Reset();
    }

    bool FTextLineReader::Read(const uint8* Bytes, int64 Size)
    {
        int64 Offset = 0;
        while (Offset < Size)
        {
            const auto* LineFeed =
                Decoder.IsUtf16() ? nullptr
                                  : static_cast<const uint8*>(std::memchr(Bytes + Offset, '\n', size_t(Size - Offset)));
            if (LineFeed == nullptr)
            {
                if (!DecodeAndSplit(Bytes + Offset, Size - Offset))
                {
                    return false;
                }
                break;
            }
            const int64 LineEnd = LineFeed - Bytes;
            const int64 TextEnd = LineEnd > Offset && Bytes[LineEnd - 1] == '\r' ? LineEnd - 1 : LineEnd;
            if (Decoder.IsBetweenCharactersOf8BitText() && Splitter.IsBetweenLines() &&
                IsPlainLine(Bytes + Offset, TextEnd - Offset))
            {
                AddWidened(Bytes + Offset, TextEnd - Offset);
            }
            else if (!DecodeAndSplit(Bytes + Offset, LineEnd + 1 - Offset))
            {
                return false;
            }
            Offset = LineEnd + 1;
        }
        BytesRead += Size;
        ReserveExpectedLines();
        return true;
    }

    void FTextLineReader::ReserveExpectedLines()
    {
        if (bReserved || Lines.Num() == 0 || BytesRead >= ExpectedSize)
        {
            return;
        }
        bReserved = true;
        // A sixteenth more, so that a slightly denser rest still fits; never more room than the text has bytes,
        // whatever a dense first piece promises.
        const int64 Estimate = int64(Lines.Num()) * ExpectedSize / BytesRead;
        const int64 Bound = std::min<int64>(ExpectedSize / int64(sizeof(FString)), INT32_MAX);
        Lines.Reserve(int32(std::min(Estimate + Estimate / 16, Bound)));
    }

    bool FTextLineReader::Finish()
    {
        Characters.Reset();
        if (!Decoder.Finish(Characters))
        {
            return false;
        }
        Splitter.Split(Characters.GetData(), Characters.Num());
        Splitter.Finish();
        return true;
    }

    bool FTextLineReader::DecodeAndSplit(const uint8* Bytes, int64 Size)
    {
        Characters.Reset();
        if (!Decoder.Decode(Bytes, Size, Characters))
        {
            return false;
        }
        Splitter.Split(Characters.GetData(), Characters.Num());
        return true;
    }

    void FTextLineReader::AddWidened(const uint8* Bytes, int64 Length)
    {
        FString& Line = Lines.AddDefaulted_GetRef();
        if (Length == 0)
        {
            return;
        }
        // Reserved first, so the line takes no more room than its characters and terminator.
        TArray<TCHAR>& Units = Line.GetCharArray();
        Units.Reserve(int32(Length) + 1);
        Units.AddUninitialized(int32(Length) + 1);
        TCHAR* Target = Units.GetData();
        for (int64 Index = 0; Index < Length; ++Index)
        {
            Target[Index] = TCHAR(Bytes[Index]);
        }
        Target[Length] = TCHAR(0);
    }

    void EncodeText(const TCHAR* Text, int32 Length, ETextEncoding Encoding, TArray<uint8>& Out)
    {
        if (Encoding == ETextEncoding::Utf16LE || Encoding == ETextEncoding::Utf16BE)
        {
            const bool bLittle = Encoding == ETextEncoding::Utf16LE;
            const int32 Start = Out.AddUninitialized(Length * 2);
            uint8* Target = Out.GetData() + Start;
            for (int32 Index = 0; Index < Length; ++Index)
            {
                const uint8 Low = uint8(Text[Index] & 0xFF);
                const uint8 High = uint8(Text[Index] >> 8);
                *Target++ = bLittle ? Low : High;
                *Target++ = bLittle ? High : Low;
            }
            return;
        }
        int32 Index = 0;
        while (Index < Length)
        {
            // ASCII is the same byte in both; what lies beyond goes through the converters.
            int32 End = Index;
            while (End < Length && Text[End] < 0x80)
            {
                ++End;
            }
            const int32 Start = Out.AddUninitialized(End - Index);
            uint8* Target = Out.GetData() + Start;
            for (int32 Offset = Index; Offset < End; ++Offset)
            {
                *Target++ = uint8(Text[Offset]);
            }
            Index = End;
            while (End < Length && Text[End] >= 0x80)
            {
                ++End;
            }
            if (End > Index)
            {
                TArray<ANSICHAR> Bytes;
                if (Encoding == ETextEncoding::Utf8)
                {
                    AppendUtf8(Text + Index, End - Index, Bytes);
                }
                else
                {
                    AppendLatin1(Text + Index, End - Index, Bytes);
                }
                Out.Append(reinterpret_cast<const uint8*>(Bytes.GetData()), Bytes.Num());
            }
            Index = End;
        }
    }

    void AppendByteOrderMark(ETextEncoding Encoding, TArray<uint8>& Out)
    {
        switch (Encoding)
        {
        case ETextEncoding::Utf8:
            Out.Append(Utf8Mark, 3);
            return;
        case ETextEncoding::Utf16LE:
            Out.Append(Utf16LEMark, 2);
            return;
        case ETextEncoding::Utf16BE:
            Out.Append(Utf16BEMark, 2);
            return;
        // Latin-1 has no byte-order mark, so nothing is added.
        case ETextEncoding::Latin1:
            return;
        }
    }
}
