/*
 * Classifies single characters and changes their case through static functions chosen at compile
 * time by character type. ASCII is answered inline; a character from 0x80 up goes to the functions
 * in UE::Core::Private, but only when its type is as wide as TCHAR, and otherwise has no case and
 * is neither letter nor whitespace. IsUpper and IsLower are built on the case conversions, so a
 * change to those changes them too.
 */
#pragma once

// Character classes and letter case. For TCHAR, case covers ASCII, the Latin-1 letters (A-grave to Thorn,
// y-diaeresis), Latin Extended-A (U+0100-U+017F, leaving dotted and dotless i and long s alone), basic Greek
// (U+0386-U+03CE, final sigma upper-cases to Sigma) and basic Cyrillic (U+0400-U+045F); every other
// character has no case. ANSICHAR is ASCII only, since its upper half is part of UTF-8 sequences.

#include "CoreTypes.h"

namespace UE::Core::Private
{
    TCHAR ToUpperBeyondAscii(TCHAR Char);
    TCHAR ToLowerBeyondAscii(TCHAR Char);
    bool IsWhitespaceBeyondAscii(TCHAR Char);
    bool IsAlphaBeyondAscii(TCHAR Char);
}

template <typename CharType>
struct TChar
{
    static constexpr bool IsAscii(CharType Char)
    {
        // The cast makes a negative char huge, so a signed byte 0xE9 becomes 0xFFFFFFE9 and is
        // rejected, where a plain comparison with 0x80 would accept it.
        return uint32(Char) < 0x80;
    }

    static CharType ToUpper(CharType Char)
    {
        if (Char >= CharType('a') && Char <= CharType('z'))
        {
            return CharType(Char - ('a' - 'A'));
        }
        // Width, not type identity, decides here, so a distinct type as wide as TCHAR also gets
        // the full mapping.
        if constexpr (sizeof(CharType) == sizeof(TCHAR))
        {
            return IsAscii(Char) ? Char : CharType(UE::Core::Private::ToUpperBeyondAscii(TCHAR(Char)));
        }
        return Char;
    }

    static CharType ToLower(CharType Char)
    {
        if (Char >= CharType('A') && Char <= CharType('Z'))
        {
            return CharType(Char + ('a' - 'A'));
        }
        if constexpr (sizeof(CharType) == sizeof(TCHAR))
        {
            return IsAscii(Char) ? Char : CharType(UE::Core::Private::ToLowerBeyondAscii(TCHAR(Char)));
        }
        return Char;
    }

    static bool IsUpper(CharType Char)
    {
        // A character that lower-casing leaves alone, such as '7', is not upper case; IsLower
        // mirrors this, so both can be false.
        return ToLower(Char) != Char;
    }

    static bool IsLower(CharType Char)
    {
        return ToUpper(Char) != Char;
    }

    static bool IsAlpha(CharType Char)
    {
        if (IsAscii(Char))
        {
            return (Char >= CharType('a') && Char <= CharType('z')) || (Char >= CharType('A') && Char <= CharType('Z'));
        }
        if constexpr (sizeof(CharType) == sizeof(TCHAR))
        {
            return UE::Core::Private::IsAlphaBeyondAscii(TCHAR(Char));
        }
        return false;
    }

    static constexpr bool IsDigit(CharType Char)
    {
        return Char >= CharType('0') && Char <= CharType('9');
    }

    static bool IsAlnum(CharType Char)
    {
        return IsDigit(Char) || IsAlpha(Char);
    }

    static constexpr bool IsHexDigit(CharType Char)
    {
        return IsDigit(Char) || (Char >= CharType('a') && Char <= CharType('f')) || (Char >= CharType('A') && Char <= CharType('F'));
    }

    static constexpr bool IsOctDigit(CharType Char)
    {
        return Char >= CharType('0') && Char <= CharType('7');
    }

    static bool IsWhitespace(CharType Char)
    {
        if (IsAscii(Char))
        {
            return Char == CharType(' ') || (Char >= CharType('\t') && Char <= CharType('\r'));
        }
        if constexpr (sizeof(CharType) == sizeof(TCHAR))
        {
            return UE::Core::Private::IsWhitespaceBeyondAscii(TCHAR(Char));
        }
        return false;
    }

    static constexpr bool IsLinebreak(CharType Char)
    {
        // '\n' to '\r' is 10 to 13, so vertical tab and form feed count as line breaks too.
        return (Char >= CharType('\n') && Char <= CharType('\r')) || uint32(Char) == 0x85 || uint32(Char) == 0x2028 ||
               uint32(Char) == 0x2029;
    }

    static constexpr bool IsUnderscore(CharType Char)
    {
        return Char == CharType('_');
    }

    static constexpr int32 ConvertCharDigitToInt(CharType Char)
    {
        // Does no range check: '7' gives 55 - 48 = 7, but 'A' gives 17, so test with IsDigit
        // first.
        return int32(Char) - int32('0');
    }
};

using FChar = TChar<TCHAR>;
using FCharWide = TChar<WIDECHAR>;
using FCharAnsi = TChar<ANSICHAR>;
