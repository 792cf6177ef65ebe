#pragma once

// FString: the engine's growable UTF-16 text. The characters live in a TArray<TCHAR> that ends with a NUL
// whenever the string is not empty (an empty string holds no memory), so operator* never returns null.
// ==, != and < ignore case, as the engine's do; Equals and Compare take the case rule as an argument.

#include "CoreTypes.h"
#include "Containers/AllowShrinking.h"
#include "Containers/Array.h"
#include "Misc/CString.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstdarg>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace UE::Core::Private
{
    // Printf passes its arguments through C varargs, where only these survive intact.
    template <typename T>
    inline constexpr bool TIsValidVarArg = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
                                           std::is_null_pointer_v<T>;

    template <typename T>
    constexpr auto ToVarArg(T Value)
    {
        if constexpr (std::is_enum_v<T>)
        {
            return std::underlying_type_t<T>(Value);
        }
        else
        {
            return Value;
        }
    }
}

class FString
{
public:
    using ElementType = TCHAR;

    FString() = default;
    FString(const TCHAR* Str);
    // Narrow text is taken as UTF-8.
    FString(const ANSICHAR* Str);
    FString(int32 Count, const TCHAR* Str);
    FString(int32 Count, const ANSICHAR* Str);

    FString& operator=(const TCHAR* Str);

    // Characters and storage

    const TCHAR* operator*() const;
    int32 Len() const;
    bool IsEmpty() const;
    bool IsValidIndex(int32 Index) const;
    void Empty(int32 Slack = 0);
    void Reset(int32 NewReservedSize = 0);
    void Reserve(int32 CharacterCount);
    void Shrink();

    TCHAR& operator[](int32 Index);
    const TCHAR& operator[](int32 Index) const;

    // The characters followed by the terminating NUL; empty (no NUL) for an empty string. Whoever edits it
    // keeps it terminated.
    TArray<TCHAR>& GetCharArray();
    const TArray<TCHAR>& GetCharArray() const;

    TCHAR* begin();
    TCHAR* end();
    const TCHAR* begin() const;
    const TCHAR* end() const;

    // Adding

    FString& Append(const TCHAR* Str, int32 Count);
    FString& Append(const TCHAR* Str);
    FString& Append(const FString& Str);
    FString& AppendChar(TCHAR Char);
    FString& AppendChars(const TCHAR* Str, int32 Count);

    FString& operator+=(const TCHAR* Str);
    FString& operator+=(const FString& Str);

    template <typename CharType>
        requires std::is_same_v<CharType, TCHAR>
    FString& operator+=(CharType Char)
    {
        return AppendChar(Char);
    }

    // Path joining: exactly one '/' between the parts unless the left one is empty or already ends with one.
    FString& operator/=(const TCHAR* Str);
    FString& operator/=(const FString& Str);

    void InsertAt(int32 Index, TCHAR Character);
    void InsertAt(int32 Index, const FString& Characters);
    void RemoveAt(int32 Index, int32 Count = 1, EAllowShrinking AllowShrinking = EAllowShrinking::Default);
    bool RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    bool RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    bool RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    bool RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

    // Comparing

    bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
    int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
    bool StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

    friend bool operator==(const FString& A, const FString& B);
    friend bool operator==(const FString& A, const TCHAR* B);
    friend bool operator<(const FString& A, const FString& B);

    // Searching. An empty SubStr is found where the search starts.

    int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
                  ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
    bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
                  ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
    bool FindChar(TCHAR InChar, int32& Index) const;
    bool FindLastChar(TCHAR InChar, int32& Index) const;

    // Replacing; an empty From changes nothing.

    FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
    void ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

    // Pieces. Counts and positions outside the string are clamped to it.

    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
    FString LeftChop(int32 Count) const;
    FString RightChop(int32 Count) const;
    void LeftInline(int32 Count, EAllowShrinking AllowShrinking = EAllowShrinking::Default);
    void RightInline(int32 Count, EAllowShrinking AllowShrinking = EAllowShrinking::Default);
    void MidInline(int32 Start, int32 Count = 0x7fffffff, EAllowShrinking AllowShrinking = EAllowShrinking::Default);
    void LeftChopInline(int32 Count, EAllowShrinking AllowShrinking = EAllowShrinking::Default);
    void RightChopInline(int32 Count, EAllowShrinking AllowShrinking = EAllowShrinking::Default);

    bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

    // Case and whitespace

    FString ToUpper() const;
    FString ToLower() const;
    void ToUpperInline();
    void ToLowerInline();

    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    void TrimStartInline();
    void TrimEndInline();
    void TrimStartAndEndInline();
    // Drops one leading and one trailing double quote, each where present.
    FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
    void TrimQuotesInline(bool* bQuotesRemoved = nullptr);

    FString Reverse() const;
    void ReverseString();

    // Splitting. The pieces go to OutArray (emptied first); with InCullEmpty empty pieces are dropped.
    // Returns the number of pieces.

    int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool InCullEmpty = true) const;
    int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims,
                         bool InCullEmpty = true) const;
    int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty = true) const;
    int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelim = nullptr, bool InCullEmpty = true) const;

    // Numbers

    bool IsNumeric() const;
    static FString FromInt(int32 Num);
    // Shortest "%f"-style text that keeps at least InMinFractionalDigits digits after the point.
    static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);

    // Building

    static FString Chr(TCHAR Char);
    static FString ChrN(int32 NumCharacters, TCHAR Char);

    // C formatting over TCHAR: %s takes const TCHAR*, %hs const char* (UTF-8), %c a TCHAR; numbers as in C.
    template <typename... Types>
    static FString Printf(const TCHAR* Fmt, Types... Args)
    {
        static_assert((UE::Core::Private::TIsValidVarArg<Types> && ...),
                      "Printf takes numbers and pointers only; pass an FString as *Str");
        return PrintfImpl(Fmt, UE::Core::Private::ToVarArg(Args)...);
    }

    template <typename... Types>
    FString& Appendf(const TCHAR* Fmt, Types... Args)
    {
        return Append(Printf(Fmt, Args...));
    }

    // Host code: the formatter under Printf, for callers that already hold a va_list.
    static FString PrintfVarArgs(const TCHAR* Fmt, va_list Args);

    template <typename RangeType>
    static FString Join(const RangeType& Range, const TCHAR* Separator)
    {
        FString Result;
        bool bFirst = true;
        for (const auto& Element : Range)
        {
            if (!bFirst)
            {
                Result += Separator;
            }
            Result += Element;
            bFirst = false;
        }
        return Result;
    }

    template <typename RangeType, typename ProjectionType>
    static FString JoinBy(const RangeType& Range, const TCHAR* Separator, ProjectionType Projection)
    {
        FString Result;
        bool bFirst = true;
        for (const auto& Element : Range)
        {
            if (!bFirst)
            {
                Result += Separator;
            }
            Result += Projection(Element);
            bFirst = false;
        }
        return Result;
    }

    // Host code: exact conversions to and from UTF-8.
    static FString FromUtf8(std::string_view Utf8);
    std::string ToUtf8() const;

    friend uint32 GetTypeHash(const FString& Str);

private:
    static FString PrintfImpl(const TCHAR* Fmt, ...);

    void SetFromRange(const TCHAR* Str, int32 Count);
    void SetLength(int32 NewLength, EAllowShrinking AllowShrinking);

    TArray<TCHAR> Data;
};

// Also declared here so that ::GetTypeHash finds it, not only argument-dependent lookup.
uint32 GetTypeHash(const FString& Str);

FString operator+(const FString& Lhs, const FString& Rhs);
FString operator+(FString&& Lhs, const FString& Rhs);
FString operator+(const FString& Lhs, const TCHAR* Rhs);
FString operator+(FString&& Lhs, const TCHAR* Rhs);
FString operator+(const TCHAR* Lhs, const FString& Rhs);

template <typename CharType>
    requires std::is_same_v<CharType, TCHAR>
FString operator+(FString Lhs, CharType Rhs)
{
    Lhs.AppendChar(Rhs);
    return Lhs;
}

FString operator/(const FString& Lhs, const TCHAR* Rhs);
FString operator/(const FString& Lhs, const FString& Rhs);

// Lets gtest show the text of a failing comparison.
void PrintTo(const FString& Str, std::ostream* Stream);

// Lexical conversions, as the engine's LexToString, LexFromString and LexTryParseString.

FString LexToString(bool Value);
FString LexToString(int8 Value);
FString LexToString(int16 Value);
FString LexToString(int32 Value);
FString LexToString(int64 Value);
FString LexToString(uint8 Value);
FString LexToString(uint16 Value);
FString LexToString(uint32 Value);
FString LexToString(uint64 Value);
FString LexToString(float Value);
FString LexToString(double Value);
FString LexToString(const TCHAR* Value);
FString LexToString(const FString& Value);
FString LexToString(FString&& Value);
FString LexToSanitizedString(float Value);
FString LexToSanitizedString(double Value);

void LexFromString(bool& OutValue, const TCHAR* Buffer);
void LexFromString(int8& OutValue, const TCHAR* Buffer);
void LexFromString(int16& OutValue, const TCHAR* Buffer);
void LexFromString(int32& OutValue, const TCHAR* Buffer);
void LexFromString(int64& OutValue, const TCHAR* Buffer);
void LexFromString(uint8& OutValue, const TCHAR* Buffer);
void LexFromString(uint16& OutValue, const TCHAR* Buffer);
void LexFromString(uint32& OutValue, const TCHAR* Buffer);
void LexFromString(uint64& OutValue, const TCHAR* Buffer);
void LexFromString(float& OutValue, const TCHAR* Buffer);
void LexFromString(double& OutValue, const TCHAR* Buffer);
void LexFromString(FString& OutValue, const TCHAR* Buffer);

// True only when the whole buffer (surrounding whitespace allowed) is a value that fits; OutValue is left
// alone otherwise. Booleans accept true/false, yes/no, on/off and 1/0 in any case.
bool LexTryParseString(bool& OutValue, const TCHAR* Buffer);
bool LexTryParseString(int8& OutValue, const TCHAR* Buffer);
bool LexTryParseString(int16& OutValue, const TCHAR* Buffer);
bool LexTryParseString(int32& OutValue, const TCHAR* Buffer);
bool LexTryParseString(int64& OutValue, const TCHAR* Buffer);
bool LexTryParseString(uint8& OutValue, const TCHAR* Buffer);
bool LexTryParseString(uint16& OutValue, const TCHAR* Buffer);
bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer);
bool LexTryParseString(uint64& OutValue, const TCHAR* Buffer);
bool LexTryParseString(float& OutValue, const TCHAR* Buffer);
bool LexTryParseString(double& OutValue, const TCHAR* Buffer);
