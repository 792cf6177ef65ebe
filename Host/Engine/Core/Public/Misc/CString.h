/*
 * Compares, searches, copies and measures zero-terminated strings for whichever character type
 * TCString is given. The comparisons share CompareWith and the substring searches share FindWith;
 * each passes a fold function, either the identity or ToLower, that is applied to both sides
 * before they are tested. Searches return pointers into the caller's string, and copies write to
 * the caller's buffer. Of the bodies here, only the substring searches test for null pointers.
 */
#pragma once

// C-string operations over TCHAR and ANSICHAR. Case-insensitive forms fold with TChar::ToLower, so they agree
// with FString's comparisons. Number parsing reads ASCII digits only and saturates at the type's limits.

#include "CoreTypes.h"
#include "Misc/Char.h"

namespace ESearchCase
{
    enum Type
    {
        CaseSensitive,
        IgnoreCase,
    };
}

namespace ESearchDir
{
    enum Type
    {
        FromStart,
        FromEnd,
    };
}

template <typename T>
struct TCString
{
    using CharType = T;

    static int32 Strlen(const CharType* String)
    {
        int32 Length = 0;
        while (String[Length])
        {
            ++Length;
        }
        return Length;
    }

    static int32 Strcmp(const CharType* String1, const CharType* String2)
    {
        return CompareWith(String1, String2, -1, [](CharType Char) { return Char; });
    }

    static int32 Strncmp(const CharType* String1, const CharType* String2, SIZE_T Count)
    {
        // A zero Count makes any two strings equal. Values from 2^63 up turn negative in the cast,
        // which CompareWith takes as no limit.
        return CompareWith(String1, String2, int64(Count), [](CharType Char) { return Char; });
    }

    static int32 Stricmp(const CharType* String1, const CharType* String2)
    {
        return CompareWith(String1, String2, -1, &TChar<CharType>::ToLower);
    }

    static int32 Strnicmp(const CharType* String1, const CharType* String2, SIZE_T Count)
    {
        return CompareWith(String1, String2, int64(Count), &TChar<CharType>::ToLower);
    }

    static const CharType* Strstr(const CharType* String, const CharType* Find)
    {
        return FindWith(String, Find, [](CharType Char) { return Char; });
    }

    static CharType* Strstr(CharType* String, const CharType* Find)
    {
        // The cast to const selects the overload above; without it this function would call itself
        // for ever. The const can be dropped again because the result points into the caller's
        // writable String.
        return const_cast<CharType*>(Strstr(static_cast<const CharType*>(String), Find));
    }

    static const CharType* Stristr(const CharType* String, const CharType* Find)
    {
        return FindWith(String, Find, &TChar<CharType>::ToLower);
    }

    static CharType* Stristr(CharType* String, const CharType* Find)
    {
        return const_cast<CharType*>(Stristr(static_cast<const CharType*>(String), Find));
    }

    static const CharType* Strchr(const CharType* String, CharType Char)
    {
        for (;; ++String)
        {
            // Tested before the end of the string, so searching for zero returns the terminator's
            // position instead of null.
            if (*String == Char)
            {
                return String;
            }
            if (!*String)
            {
                return nullptr;
            }
        }
    }

    static const CharType* Strrchr(const CharType* String, CharType Char)
    {
        const CharType* Last = nullptr;
        for (;; ++String)
        {
            if (*String == Char)
            {
                // Later matches replace earlier ones: 'a' in "abca" gives index 3.
                Last = String;
            }
            if (!*String)
            {
                return Last;
            }
        }
    }

    // The caller guarantees room for the source and its terminator, as with the C function.
    static CharType* Strcpy(CharType* Dest, const CharType* Src)
    {
        CharType* Out = Dest;
        // The assigned value ends the loop, so the terminator is copied too. Dest must not start
        // further along inside Src, or the terminator is overwritten before it is read.
        while ((*Out++ = *Src++))
        {
        }
        return Dest;
    }

    // Copies at most MaxLen - 1 characters and always terminates, unlike the C function.
    static CharType* Strncpy(CharType* Dest, const CharType* Src, int32 MaxLen)
    {
        if (MaxLen <= 0)
        {
            // No room even for a terminator, so Dest is left untouched.
            return Dest;
        }
        int32 Index = 0;
        for (; Index < MaxLen - 1 && Src[Index]; ++Index)
        {
            Dest[Index] = Src[Index];
        }
        // Index is at most MaxLen - 1 here: "abcdef" with MaxLen 4 leaves "abc" and the zero. The
        // rest of Dest is not padded.
        Dest[Index] = CharType(0);
        return Dest;
    }

    static CharType* Strcat(CharType* Dest, const CharType* Src)
    {
        // Dest must already be terminated and have room for both lengths plus one.
        Strcpy(Dest + Strlen(Dest), Src);
        return Dest;
    }

    // Leading whitespace and a sign are allowed; parsing stops at the first character that does not fit.
    static int32 Atoi(const CharType* String);
    static int64 Atoi64(const CharType* String);
    static float Atof(const CharType* String);
    static double Atod(const CharType* String);
    static int32 Strtoi(const CharType* Start, CharType** End, int32 Base);
    static int64 Strtoi64(const CharType* Start, CharType** End, int32 Base);
    static uint64 Strtoui64(const CharType* Start, CharType** End, int32 Base);

    // "true", "yes", "on" (any case) or a non-zero number.
    static bool ToBool(const CharType* String);

    // An optional sign, then digits with at most one '.', and at least one digit; no exponent, no spaces.
    static bool IsNumeric(const CharType* String)
    {
        if (*String == CharType('-') || *String == CharType('+'))
        {
            ++String;
        }
        bool bHasDot = false;
        bool bHasDigit = false;
        for (; *String; ++String)
        {
            if (*String == CharType('.'))
            {
                if (bHasDot)
                {
                    return false;
                }
                bHasDot = true;
            }
            else if (TChar<CharType>::IsDigit(*String))
            {
                bHasDigit = true;
            }
            else
            {
                return false;
            }
        }
        // Refuses "", "-" and ".", while "5." and ".5" pass.
        return bHasDigit;
    }

private:
    template <typename FoldType>
    static int32 CompareWith(const CharType* String1, const CharType* String2, int64 Count, FoldType Fold)
    {
        // A negative Count means no limit.
        for (int64 Index = 0; Count < 0 || Index < Count; ++Index)
        {
            const CharType A = Fold(String1[Index]);
            const CharType B = Fold(String2[Index]);
            if (A != B)
            {
                // A terminator is compared like a character, so a prefix sorts first: "ab" against
                // "abc" gives 0 - 99 = -99.
                return int32(A) - int32(B);
            }
            // A equals B here, so one test finds the end of both strings and stops before reading
            // past them.
            if (!A)
            {
                break;
            }
        }
        return 0;
    }

    template <typename FoldType>
    static const CharType* FindWith(const CharType* String, const CharType* Find, FoldType Fold)
    {
        if (!String || !Find)
        {
            return nullptr;
        }
        for (; ; ++String)
        {
            int32 Matched = 0;
            // A mismatch restarts one character on: "aab" in "aaab" matches two, fails on the
            // third, then matches from index 1. The terminator of String differs from the
            // characters of Find, which keeps the loop from running past it.
            while (Find[Matched] && Fold(String[Matched]) == Fold(Find[Matched]))
            {
                ++Matched;
            }
            // An empty Find matches at once, even in an empty String.
            if (!Find[Matched])
            {
                return String;
            }
            if (!*String)
            {
                return nullptr;
            }
        }
    }
};

using FCString = TCString<TCHAR>;
using FCStringWide = TCString<WIDECHAR>;
using FCStringAnsi = TCString<ANSICHAR>;
