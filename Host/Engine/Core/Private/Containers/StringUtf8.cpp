/*
 * Converts with explicit lengths in both directions, so the incoming view needs no terminator;
 * PrintTo writes the UTF-8 form between double quotes.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"

#include <ostream>

// Host-side bridges between FString and std::string.

FString FString::FromUtf8(std::string_view Utf8)
{
    const FUTF8ToTCHAR Converted(Utf8.data(), int32(Utf8.size()));
    return FString(Converted.Length(), Converted.Get());
}

std::string FString::ToUtf8() const
{
    const FTCHARToUTF8 Converted(**this, Len());
    return std::string(Converted.Get(), size_t(Converted.Length()));
}

void PrintTo(const FString& Str, std::ostream* Stream)
{
    *Stream << '"' << Str.ToUtf8() << '"';
}
