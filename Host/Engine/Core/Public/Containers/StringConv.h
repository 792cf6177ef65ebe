#pragma once

// Conversions between TCHAR (UTF-16) and 8-bit text, exact for every code point.
// UTF-8: a surrogate pair becomes one 4-byte sequence; an unpaired surrogate becomes U+FFFD. Invalid UTF-8
// (overlong forms, encoded surrogates, truncated sequences, bytes C0, C1 and F5-FF, values above U+10FFFF)
// becomes one U+FFFD per maximal invalid subpart, and nothing past the given length is read.
// ANSI is Latin-1: bytes 0-255 are U+0000-U+00FF; any other character becomes one '?'.
// A null source converts to empty text, so Get() is never null.

#include "CoreTypes.h"
#include "Containers/Array.h"

#include <type_traits>

namespace UE::Core::Private
{
    // Decodes UTF-8 one byte at a time, holding an incomplete sequence until its next byte arrives.
    class FUtf8Decoder
    {
    public:
        void Feed(uint8 Byte, TArray<TCHAR>& Out);
        // Ends the input: a sequence still open is invalid.
        void Finish(TArray<TCHAR>& Out);

        bool IsMidSequence() const
        {
            return Remaining > 0;
        }

        // Whether any byte so far was not valid UTF-8.
        bool HasFoundInvalid() const
        {
            return bFoundInvalid;
        }

    private:
        void Start(uint8 Byte, TArray<TCHAR>& Out);

        uint32 CodePoint = 0;
        int32 Remaining = 0;
        uint8 Lower = 0x80;
        uint8 Upper = 0xBF;
        bool bFoundInvalid = false;
    };

    void AppendUtf8(const TCHAR* Source, int32 Length, TArray<ANSICHAR>& Out);
    void AppendUtf16(const ANSICHAR* Source, int32 Length, TArray<TCHAR>& Out);
    void AppendLatin1(const TCHAR* Source, int32 Length, TArray<ANSICHAR>& Out);
    void AppendFromLatin1(const ANSICHAR* Source, int32 Length, TArray<TCHAR>& Out);

    template <typename CharType>
    int32 LengthOf(const CharType* Source)
    {
        int32 Length = 0;
        while (Source && Source[Length])
        {
            ++Length;
        }
        return Length;
    }

    // Owns the converted, NUL-terminated text.
    template <typename ToType>
    class TConvertedString
    {
    public:
        const ToType* Get() const
        {
            return Buffer.GetData();
        }

        // In ToType units, without the terminator.
        int32 Length() const
        {
            return Buffer.Num() - 1;
        }

    protected:
        template <typename FromType>
        void Convert(const FromType* Source, int32 SourceLength,
                     void (*Append)(const FromType*, int32, TArray<ToType>&))
        {
            if (Source && SourceLength > 0)
            {
                Append(Source, SourceLength, Buffer);
            }
            Buffer.Add(ToType(0));
        }

        TArray<ToType> Buffer;
    };
}

class FTCHARToUTF8 : public UE::Core::Private::TConvertedString<ANSICHAR>
{
public:
    explicit FTCHARToUTF8(const TCHAR* Source) : FTCHARToUTF8(Source, UE::Core::Private::LengthOf(Source))
    {
    }

    FTCHARToUTF8(const TCHAR* Source, int32 SourceLength)
    {
        Convert(Source, SourceLength, &UE::Core::Private::AppendUtf8);
    }
};

class FUTF8ToTCHAR : public UE::Core::Private::TConvertedString<TCHAR>
{
public:
    explicit FUTF8ToTCHAR(const ANSICHAR* Source) : FUTF8ToTCHAR(Source, UE::Core::Private::LengthOf(Source))
    {
    }

    FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLength)
    {
        Convert(Source, SourceLength, &UE::Core::Private::AppendUtf16);
    }
};

class FTCHARToANSI : public UE::Core::Private::TConvertedString<ANSICHAR>
{
public:
    explicit FTCHARToANSI(const TCHAR* Source) : FTCHARToANSI(Source, UE::Core::Private::LengthOf(Source))
    {
    }

    FTCHARToANSI(const TCHAR* Source, int32 SourceLength)
    {
        Convert(Source, SourceLength, &UE::Core::Private::AppendLatin1);
    }
};

class FANSIToTCHAR : public UE::Core::Private::TConvertedString<TCHAR>
{
public:
    explicit FANSIToTCHAR(const ANSICHAR* Source) : FANSIToTCHAR(Source, UE::Core::Private::LengthOf(Source))
    {
    }

    FANSIToTCHAR(const ANSICHAR* Source, int32 SourceLength)
    {
        Convert(Source, SourceLength, &UE::Core::Private::AppendFromLatin1);
    }
};

// The same text seen through a pointer, for StringCast between equal character types.
template <typename CharType>
class TStringPointer
{
public:
    explicit TStringPointer(const CharType* Source) : TStringPointer(Source, UE::Core::Private::LengthOf(Source))
    {
    }

    TStringPointer(const CharType* Source, int32 SourceLength) : Pointer(Source), Size(SourceLength)
    {
    }

    const CharType* Get() const
    {
        return Pointer ? Pointer : &Empty;
    }

    int32 Length() const
    {
        return Pointer ? Size : 0;
    }

private:
    static constexpr CharType Empty = CharType(0);
    const CharType* Pointer;
    int32 Size;
};

// TCHAR and ANSICHAR convert as ANSI here, as in the engine; UTF-8 goes through FTCHARToUTF8 and FUTF8ToTCHAR,
// because UTF8CHAR and ANSICHAR are the same type on this host.
template <typename ToType, typename FromType, typename... LengthTypes>
auto StringCast(const FromType* Source, LengthTypes... SourceLength)
{
    if constexpr (std::is_same_v<ToType, FromType>)
    {
        return TStringPointer<ToType>(Source, SourceLength...);
    }
    else if constexpr (std::is_same_v<ToType, ANSICHAR> && std::is_same_v<FromType, TCHAR>)
    {
        return FTCHARToANSI(Source, SourceLength...);
    }
    else
    {
        static_assert(std::is_same_v<ToType, TCHAR> && std::is_same_v<FromType, ANSICHAR>, "StringCast converts TCHAR and ANSICHAR");
        return FANSIToTCHAR(Source, SourceLength...);
    }
}

// The pointer lives until the end of the full expression that holds the macro.
#define TCHAR_TO_UTF8(Str) ((ANSICHAR*)FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) ((TCHAR*)FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) ((ANSICHAR*)FTCHARToANSI((const TCHAR*)(Str)).Get())
#define ANSI_TO_TCHAR(Str) ((TCHAR*)FANSIToTCHAR((const ANSICHAR*)(Str)).Get())
