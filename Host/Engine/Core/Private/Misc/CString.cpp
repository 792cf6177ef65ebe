/*
 * Parses numbers and booleans from wide or narrow text by handing an ASCII copy to the C library.
 * The 64-bit integer and double parsers use that path directly, the 32-bit and float forms narrow
 * their results, and the boolean test falls back on the integer one. The template bodies live
 * here, so the two instantiations at the end are what makes them available to other sources.
 */
#include "Misc/CString.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace
{
    // Copies the ASCII prefix into a narrow buffer for the C library; the first other character ends it, so
    // an end offset in the copy is the same offset in the source.
    template <typename CharType>
    std::string AsciiPrefix(const CharType* String)
    {
        std::string Narrow;
        for (; *String && TChar<CharType>::IsAscii(*String); ++String)
        {
            Narrow.push_back(char(*String));
        }
        return Narrow;
    }

    template <typename CharType, typename ParseType>
    auto ParseNumber(const CharType* Start, CharType** End, ParseType Parse)
    {
        const std::string Narrow = AsciiPrefix(Start);
        char* NarrowEnd = nullptr;
        const auto Value = Parse(Narrow.c_str(), &NarrowEnd);
        // The C library's end points into the temporary copy, so its offset is applied to the
        // source: for "42px" it is 2 and End points at 'p'. Text without a number leaves End at
        // Start.
        if (End)
        {
            *End = const_cast<CharType*>(Start + (NarrowEnd - Narrow.c_str()));
        }
        return Value;
    }

    // Clamps where a plain cast would lose the high bits: as int32, 3000000000 gives 2147483647.
    template <typename ResultType>
    ResultType Saturate(long long Value)
    {
        if (Value < std::numeric_limits<ResultType>::min())
        {
            return std::numeric_limits<ResultType>::min();
        }
        if (Value > std::numeric_limits<ResultType>::max())
        {
            return std::numeric_limits<ResultType>::max();
        }
        return ResultType(Value);
    }
}

template <typename T>
int32 TCString<T>::Strtoi(const CharType* Start, CharType** End, int32 Base)
{
    return Saturate<int32>(Strtoi64(Start, End, Base));
}

template <typename T>
int64 TCString<T>::Strtoi64(const CharType* Start, CharType** End, int32 Base)
{
    return ParseNumber(Start, End, [Base](const char* Narrow, char** NarrowEnd) { return std::strtoll(Narrow, NarrowEnd, Base); });
}

// A minus sign is accepted and negates in unsigned arithmetic, so "-1" gives the largest uint64.
template <typename T>
uint64 TCString<T>::Strtoui64(const CharType* Start, CharType** End, int32 Base)
{
    return ParseNumber(Start, End, [Base](const char* Narrow, char** NarrowEnd) { return std::strtoull(Narrow, NarrowEnd, Base); });
}

template <typename T>
int32 TCString<T>::Atoi(const CharType* String)
{
    return Strtoi(String, nullptr, 10);
}

template <typename T>
int64 TCString<T>::Atoi64(const CharType* String)
{
    return Strtoi64(String, nullptr, 10);
}

template <typename T>
double TCString<T>::Atod(const CharType* String)
{
    return ParseNumber(String, static_cast<CharType**>(nullptr), [](const char* Narrow, char** NarrowEnd) { return std::strtod(Narrow, NarrowEnd); });
}

template <typename T>
float TCString<T>::Atof(const CharType* String)
{
    return float(Atod(String));
}

template <typename T>
bool TCString<T>::ToBool(const CharType* String)
{
    static constexpr const char* TrueWords[] = {"true", "yes", "on"};
    const std::string Narrow = AsciiPrefix(String);
    for (const char* Word : TrueWords)
    {
        if (TCString<char>::Stricmp(Narrow.c_str(), Word) == 0)
        {
            return true;
        }
    }
    // Any other text is true if it starts with a non-zero integer: "2" is true, "0" and "off" are
    // false.
    return Atoi(String) != 0;
}

template struct TCString<TCHAR>;
template struct TCString<ANSICHAR>;
