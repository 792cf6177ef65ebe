#include "Containers/StringConv.h"

namespace
{
    constexpr uint32 ReplacementCharacter = 0xFFFD;

    bool IsHighSurrogate(uint32 Unit)
    {
        return Unit >= 0xD800 && Unit <= 0xDBFF;
    }

    bool IsLowSurrogate(uint32 Unit)
    {
        return Unit >= 0xDC00 && Unit <= 0xDFFF;
    }

    void AppendCodePointUtf16(uint32 CodePoint, TArray<TCHAR>& Out)
    {
        if (CodePoint < 0x10000)
        {
            Out.Add(TCHAR(CodePoint));
            return;
        }
        // U+1F600 leaves 0xF600 here; its top bits 0x3D give 0xD83D and its low ten bits 0x200
        // give 0xDE00.
        CodePoint -= 0x10000;
        Out.Add(TCHAR(0xD800 + (CodePoint >> 10)));
        Out.Add(TCHAR(0xDC00 + (CodePoint & 0x3FF)));
    }

    void AppendCodePointUtf8(uint32 CodePoint, TArray<ANSICHAR>& Out)
    {
        // The thresholds are the largest values that fit 7, 11 and 16 payload bits, plus one.
        // U+20AC takes the three-byte branch and becomes E2 82 AC.
        if (CodePoint < 0x80)
        {
            Out.Add(ANSICHAR(CodePoint));
        }
        else if (CodePoint < 0x800)
        {
            Out.Add(ANSICHAR(0xC0 | (CodePoint >> 6)));
            Out.Add(ANSICHAR(0x80 | (CodePoint & 0x3F)));
        }
        else if (CodePoint < 0x10000)
        {
            Out.Add(ANSICHAR(0xE0 | (CodePoint >> 12)));
            Out.Add(ANSICHAR(0x80 | ((CodePoint >> 6) & 0x3F)));
            Out.Add(ANSICHAR(0x80 | (CodePoint & 0x3F)));
        }
        else
        {
            Out.Add(ANSICHAR(0xF0 | (CodePoint >> 18)));
            Out.Add(ANSICHAR(0x80 | ((CodePoint >> 12) & 0x3F)));
            Out.Add(ANSICHAR(0x80 | ((CodePoint >> 6) & 0x3F)));
            Out.Add(ANSICHAR(0x80 | (CodePoint & 0x3F)));
        }
    }

    // Reads one code point starting at Source[Index], joining a surrogate pair; advances Index past it.
    uint32 NextCodePoint(const TCHAR* Source, int32 Length, int32& Index)
    {
        const uint32 Unit = Source[Index++];
        // Index is tested before the second read, so a high surrogate at the end of the range
        // counts as unpaired.
        if (IsHighSurrogate(Unit) && Index < Length && IsLowSurrogate(Source[Index]))
        {
            const uint32 Low = Source[Index++];
            return 0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00);
        }
        return IsHighSurrogate(Unit) || IsLowSurrogate(Unit) ? ReplacementCharacter : Unit;
    }
}

namespace UE::Core::Private
{
    // The ranges a lead byte allows for its first continuation byte rule out overlong forms, encoded
    // surrogates and values above U+10FFFF before they are complete.
    void FUtf8Decoder::Start(uint8 Byte, TArray<TCHAR>& Out)
    {
        Lower = 0x80;
        Upper = 0xBF;
        if (Byte < 0x80)
        {
            Out.Add(TCHAR(Byte));
            return;
        }
        if (Byte >= 0xC2 && Byte <= 0xDF)
        {
            Remaining = 1;
            CodePoint = Byte & 0x1F;
        }
        else if (Byte >= 0xE0 && Byte <= 0xEF)
        {
            Remaining = 2;
            CodePoint = Byte & 0x0F;
            Lower = Byte == 0xE0 ? 0xA0 : 0x80;
            Upper = Byte == 0xED ? 0x9F : 0xBF;
        }
        else if (Byte >= 0xF0 && Byte <= 0xF4)
        {
            Remaining = 3;
            CodePoint = Byte & 0x07;
            Lower = Byte == 0xF0 ? 0x90 : 0x80;
            Upper = Byte == 0xF4 ? 0x8F : 0xBF;
        }
        else
        {
            bFoundInvalid = true;
            Out.Add(TCHAR(ReplacementCharacter));
        }
    }

    void FUtf8Decoder::Feed(uint8 Byte, TArray<TCHAR>& Out)
    {
        if (Remaining == 0)
        {
            Start(Byte, Out);
            return;
        }
        if (Byte < Lower || Byte > Upper)
        {
            // The open sequence is one invalid subpart; this byte may start the next character.
            bFoundInvalid = true;
            Remaining = 0;
            Out.Add(TCHAR(ReplacementCharacter));
            Start(Byte, Out);
            return;
        }
        CodePoint = (CodePoint << 6) | (Byte & 0x3F);
        Lower = 0x80;
        Upper = 0xBF;
        if (--Remaining == 0)
        {
            AppendCodePointUtf16(CodePoint, Out);
        }
    }

    void FUtf8Decoder::Finish(TArray<TCHAR>& Out)
    {
        if (Remaining > 0)
        {
            bFoundInvalid = true;
            Remaining = 0;
            Out.Add(TCHAR(ReplacementCharacter));
        }
    }

    void AppendUtf8(const TCHAR* Source, int32 Length, TArray<ANSICHAR>& Out)
    {
        // A lower bound, since each UTF-16 unit yields at least one byte; the array grows further
        // for non-ASCII text.
        Out.Reserve(Out.Num() + Length);
        for (int32 Index = 0; Index < Length;)
        {
            AppendCodePointUtf8(NextCodePoint(Source, Length, Index), Out);
        }
    }

    void AppendUtf16(const ANSICHAR* Source, int32 Length, TArray<TCHAR>& Out)
    {
        // An upper bound, since no byte sequence decodes to more units than it has bytes.
        Out.Reserve(Out.Num() + Length);
        FUtf8Decoder Decoder;
        for (int32 Index = 0; Index < Length; ++Index)
        {
            Decoder.Feed(uint8(Source[Index]), Out);
        }
        Decoder.Finish(Out);
    }

    void AppendLatin1(const TCHAR* Source, int32 Length, TArray<ANSICHAR>& Out)
    {
        Out.Reserve(Out.Num() + Length);
        for (int32 Index = 0; Index < Length;)
        {
            const uint32 CodePoint = NextCodePoint(Source, Length, Index);
            // A surrogate pair was joined above, so it yields one '?' and not two.
            Out.Add(CodePoint <= 0xFF ? ANSICHAR(CodePoint) : '?');
        }
    }

    void AppendFromLatin1(const ANSICHAR* Source, int32 Length, TArray<TCHAR>& Out)
    {
        Out.Reserve(Out.Num() + Length);
        for (int32 Index = 0; Index < Length; ++Index)
        {
            // Going through uint8 stops a signed char from being sign-extended: 0xE9 must become
            // 0x00E9, not 0xFFE9.
            Out.Add(TCHAR(uint8(Source[Index])));
        }
    }
}
