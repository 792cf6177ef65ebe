/*
 * Makes, prints and parses GUIDs held as four 32-bit words. Printing and parsing walk the same
 * pattern string from GetPattern, in which each '#' consumes the next of 32 hexadecimal digits, so
 * a layout changed there changes in both directions at once. Digits run from the top of word 0
 * down to the bottom of word 3, and both directions reach the words through operator[]. Random
 * GUIDs are filled by the operating system and then stamped with version and variant bits.
 */
#include "Misc/Guid.h"

#include "Misc/AssertionMacros.h"
#include "Misc/CString.h"

#include <cerrno>
#include <sys/random.h>

namespace
{
    // '#' stands for the next hexadecimal digit, everything else for itself.
    const TCHAR* GetPattern(EGuidFormats Format)
    {
        switch (Format)
        {
            case EGuidFormats::Digits:
            case EGuidFormats::DigitsLower: return TEXT("################################");
            case EGuidFormats::DigitsWithHyphens:
            case EGuidFormats::DigitsWithHyphensLower: return TEXT("########-####-####-####-############");
            case EGuidFormats::DigitsWithHyphensInBraces: return TEXT("{########-####-####-####-############}");
            case EGuidFormats::DigitsWithHyphensInParentheses: return TEXT("(########-####-####-####-############)");
            case EGuidFormats::HexValuesInBraces:
                return TEXT("{0x########,0x####,0x####,{0x##,0x##,0x##,0x##,0x##,0x##,0x##,0x##}}");
            case EGuidFormats::UniqueObjectGuid: return TEXT("########-########-########-########");
        }
        return TEXT("");
    }

    // The formats Parse tries. The two lower-case ones are left out because HexValue takes either
    // case, so their upper-case twins already match such text. A new layout must be added here as
    // well as in GetPattern, or Parse will not recognise it.
    constexpr EGuidFormats AllFormats[] = {
        EGuidFormats::Digits,
        EGuidFormats::DigitsWithHyphens,
        EGuidFormats::DigitsWithHyphensInBraces,
        EGuidFormats::DigitsWithHyphensInParentheses,
        EGuidFormats::HexValuesInBraces,
        EGuidFormats::UniqueObjectGuid,
    };

    int32 HexValue(TCHAR Char)
    {
        if (Char >= TEXT('0') && Char <= TEXT('9'))
        {
            return Char - TEXT('0');
        }
        if (Char >= TEXT('a') && Char <= TEXT('f'))
        {
            return Char - TEXT('a') + 10;
        }
        if (Char >= TEXT('A') && Char <= TEXT('F'))
        {
            return Char - TEXT('A') + 10;
        }
        return -1;
    }

    // Matches the whole text against one pattern. Characters other than '#' must match exactly, so
    // the 'x' of the 0x prefixes has to be lower case.
    bool ParseWithPattern(const FString& Text, const TCHAR* Pattern, FGuid& OutGuid)
    {
        // Equal lengths let the loop index Text by the pattern's positions without a further
        // bounds check.
        if (Text.Len() != FCString::Strlen(Pattern))
        {
            return false;
        }
        FGuid Result;
        int32 Nibble = 0;
        for (int32 Index = 0; Pattern[Index]; ++Index)
        {
            if (Pattern[Index] != TEXT('#'))
            {
                if (Text[Index] != Pattern[Index])
                {
                    return false;
                }
                continue;
            }
            const int32 Value = HexValue(Text[Index]);
            if (Value < 0)
            {
                return false;
            }
            // Eight digits fill a word, highest first: digit 9 goes to word 9 / 8 = 1, shifted by
            // 28 - 4 * 1 = 24 bits. The OR relies on Result starting out as zero.
            Result[Nibble / 8] |= uint32(Value) << (28 - 4 * (Nibble % 8));
            ++Nibble;
        }
        // Written only after a full match, so a failed attempt leaves the caller's value alone and
        // Parse can go on to the next format.
        OutGuid = Result;
        return true;
    }

    bool IsLowerCase(EGuidFormats Format)
    {
        return Format == EGuidFormats::DigitsLower || Format == EGuidFormats::DigitsWithHyphensLower;
    }
}

FGuid::FGuid(const FString& InGuidString)
{
    // The result is ignored: for text that fits no format, Parse writes nothing and the members
    // keep their initial values.
    Parse(InGuidString, *this);
}

FGuid FGuid::NewGuid()
{
    uint32 Words[4] = {};
    uint8* Bytes = reinterpret_cast<uint8*>(Words);
    SIZE_T Filled = 0;
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // asks again for the remainder.
    while (Filled < sizeof(Words))
    {
        const ssize_t Got = getrandom(Bytes + Filled, sizeof(Words) - Filled, 0);
        checkf(Got > 0 || errno == EINTR, TEXT("The system's random source failed"));
        // An interrupted call returns -1 and must not move the fill position.
        Filled += Got > 0 ? SIZE_T(Got) : 0;
    }
    // Version 4 in the third group's first digit, the RFC 4122 variant in the fourth's.
    return FGuid(Words[0], (Words[1] & 0xFFFF0FFFu) | 0x00004000u, (Words[2] & 0x3FFFFFFFu) | 0x80000000u, Words[3]);
}

FString FGuid::ToString(EGuidFormats Format) const
{
    const TCHAR* const Digits = IsLowerCase(Format) ? TEXT("0123456789abcdef") : TEXT("0123456789ABCDEF");
    FString Result;
    int32 Nibble = 0;
    for (const TCHAR* Char = GetPattern(Format); *Char; ++Char)
    {
        if (*Char == TEXT('#'))
        {
            // The inverse of the shift in ParseWithPattern. Only digits follow the chosen case;
            // the pattern's literals are copied as they are.
            Result.AppendChar(Digits[((*this)[Nibble / 8] >> (28 - 4 * (Nibble % 8))) & 0xF]);
            ++Nibble;
        }
        else
        {
            Result.AppendChar(*Char);
        }
    }
    return Result;
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
    for (EGuidFormats Format : AllFormats)
    {
        if (ParseWithPattern(GuidString, GetPattern(Format), OutGuid))
        {
            return true;
        }
    }
    return false;
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid)
{
    return ParseWithPattern(GuidString, GetPattern(Format), OutGuid);
}

uint32& FGuid::operator[](int32 Index)
{
    checkf(Index >= 0 && Index < 4, TEXT("GUID word index %d out of range"), Index);
    return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
}

const uint32& FGuid::operator[](int32 Index) const
{
    // The cast only reuses the range check and the word selection; nothing is written, and the
    // result is const again for the caller.
    return const_cast<FGuid*>(this)->operator[](Index);
}
