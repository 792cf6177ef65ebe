/*
 * Converts whole text files between their bytes and TCHAR text. Detection looks for a byte-order
 * mark and otherwise judges by whether the bytes form valid UTF-8; it reports the mark's length so
 * that the caller can step over it before decoding. Decoding and encoding append to the caller's
 * array and neither expect nor write a mark; writing one is a separate call to make before
 * encoding.
 */
#include "TextEncoding.h"

#include "Containers/StringConv.h"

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
    }

    // The fallback is Latin-1 because any byte sequence can be read as that. UTF-16 is recognised
    // only by its mark: the unmarked bytes 41 00 are valid UTF-8 and are taken for it. Empty input
    // counts as UTF-8 with no mark.
    ETextEncoding DetectTextEncoding(const uint8* Bytes, int64 Size, int32& OutMarkSize)
    {
        if (StartsWith(Bytes, Size, Utf8Mark, 3))
        {
            OutMarkSize = 3;
            return ETextEncoding::Utf8;
        }
        if (StartsWith(Bytes, Size, Utf16LEMark, 2))
        {
            OutMarkSize = 2;
            return ETextEncoding::Utf16LE;
        }
        if (StartsWith(Bytes, Size, Utf16BEMark, 2))
        {
            OutMarkSize = 2;
            return ETextEncoding::Utf16BE;
        }
        OutMarkSize = 0;
        return IsValidUtf8(Bytes, Size) ? ETextEncoding::Utf8 : ETextEncoding::Latin1;
    }

    // Checks the sequences strictly: overlong forms, surrogates and values above U+10FFFF are
    // rejected along with stray or missing continuation bytes. Empty input is valid.
    bool IsValidUtf8(const uint8* Bytes, int64 Size)
    {
        int64 Index = 0;
        while (Index < Size)
        {
            Index += AsciiRun(Bytes, Index, Size);
            if (Index >= Size)
            {
                break;
            }
            const uint8 Lead = Bytes[Index];
            int32 Continuations;
            uint8 Lower = 0x80;
            uint8 Upper = 0xBF;
            // C0 and C1 are not accepted as leads, as they could only begin overlong forms of
            // ASCII.
            if (Lead >= 0xC2 && Lead <= 0xDF)
            {
                Continuations = 1;
            }
            else if (Lead >= 0xE0 && Lead <= 0xEF)
            {
                Continuations = 2;
                // After E0, a second byte below A0 would encode a value that fits in two bytes.
                Lower = Lead == 0xE0 ? 0xA0 : 0x80;
                // After ED, a second byte above 9F would encode a surrogate, U+D800 to U+DFFF.
                Upper = Lead == 0xED ? 0x9F : 0xBF;
            }
            else if (Lead >= 0xF0 && Lead <= 0xF4)
            {
                Continuations = 3;
                // After F0, a second byte below 90 would encode a value that fits in three bytes.
                Lower = Lead == 0xF0 ? 0x90 : 0x80;
                // After F4, a second byte above 8F would go beyond U+10FFFF, the last code point.
                Upper = Lead == 0xF4 ? 0x8F : 0xBF;
            }
            else
            {
                return false;
            }
            // The sequence's last byte sits at Index + Continuations, so it must lie below Size. A
            // sequence cut off by the end makes the whole text invalid, and the loop below can
            // read without a bounds check.
            if (Index + Continuations >= Size)
            {
                return false;
            }
            for (int32 Step = 1; Step <= Continuations; ++Step)
            {
                const uint8 Next = Bytes[Index + Step];
                // Only the first continuation byte has the narrowed range.
                if (Next < (Step == 1 ? Lower : 0x80) || Next > (Step == 1 ? Upper : 0xBF))
                {
                    return false;
                }
            }
            Index += 1 + Continuations;
        }
        return true;
    }

    void DecodeText(const uint8* Bytes, int64 Size, ETextEncoding Encoding, TArray<TCHAR>& Out)
    {
        if (Encoding == ETextEncoding::Utf16LE || Encoding == ETextEncoding::Utf16BE)
        {
            // Halving rounds down just as the loop bound does: 5 bytes add 2 characters, and each
            // added slot gets written.
            const int32 Start = Out.AddUninitialized(int32(Size / 2));
            TCHAR* Target = Out.GetData() + Start;
            const bool bLittle = Encoding == ETextEncoding::Utf16LE;
            for (int64 Index = 0; Index + 1 < Size; Index += 2)
            {
                // Assembling each character from single bytes works on any machine's byte order
                // and needs no alignment of the input.
                const uint8 Low = bLittle ? Bytes[Index] : Bytes[Index + 1];
                const uint8 High = bLittle ? Bytes[Index + 1] : Bytes[Index];
                *Target++ = TCHAR(Low | (High << 8));
            }
            return;
        }
        // Enough for the worst case: one byte never yields more than one UTF-16 unit, as even a
        // four-byte UTF-8 sequence makes just two.
        Out.Reserve(Out.Num() + int32(Size));
        int64 Index = 0;
        while (Index < Size)
        {
            // Plain ASCII is widened directly; UTF-8 sequences hold no byte below 128, so a run of the others
            // always ends on a boundary.
            const int64 Ascii = AsciiRun(Bytes, Index, Size);
            // The run may be empty, when the text starts with a byte of 128 or more; then nothing
            // is added here. Each pass still moves on, because whatever stops this run starts the
            // next one.
            const int32 Start = Out.AddUninitialized(int32(Ascii));
            TCHAR* Target = Out.GetData() + Start;
            for (int64 Offset = 0; Offset < Ascii; ++Offset)
            {
                Target[Offset] = TCHAR(Bytes[Index + Offset]);
            }
            Index += Ascii;
            // The bytes of 128 and above are collected into one run, so the converter is called
            // once for the run rather than once per character.
            int64 End = Index;
            while (End < Size && Bytes[End] >= 0x80)
            {
                ++End;
            }
            if (End > Index)
            {
                const auto* Run = reinterpret_cast<const ANSICHAR*>(Bytes + Index);
                if (Encoding == ETextEncoding::Latin1)
                {
                    AppendFromLatin1(Run, int32(End - Index), Out);
                }
                else
                {
                    AppendUtf16(Run, int32(End - Index), Out);
                }
            }
            Index = End;
        }
    }

    void EncodeText(const TCHAR* Text, int32 Length, ETextEncoding Encoding, TArray<uint8>& Out)
    {
        switch (Encoding)
        {
        case ETextEncoding::Utf16LE:
        case ETextEncoding::Utf16BE:
        {
            const bool bLittle = Encoding == ETextEncoding::Utf16LE;
            // Each TCHAR becomes two bytes. Surrogate pairs need no special handling, since their
            // two units are simply written in turn: U+00E9 is E9 00 in little-endian order and 00
            // E9 in big-endian.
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
        case ETextEncoding::Utf8:
        case ETextEncoding::Latin1:
        {
            // The converters append ANSICHAR while Out holds uint8, so their output goes through a
            // temporary array.
            TArray<ANSICHAR> Bytes;
            if (Encoding == ETextEncoding::Utf8)
            {
                AppendUtf8(Text, Length, Bytes);
            }
            else
            {
                AppendLatin1(Text, Length, Bytes);
            }
            Out.Append(reinterpret_cast<const uint8*>(Bytes.GetData()), Bytes.Num());
            return;
        }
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
