#pragma once

// The bytes of UTF-16 text, for files that tests write.

#include <string>
#include <string_view>

// With its byte-order mark unless bMark is false.
inline std::string Utf16LE(std::u16string_view Text, bool bMark = true)
{
    std::string Bytes = bMark ? std::string("\xFF\xFE", 2) : std::string();
    for (const char16_t Char : Text)
    {
        Bytes += char(Char & 0xFF);
        Bytes += char(Char >> 8);
    }
    return Bytes;
}

inline std::string Utf16BE(std::u16string_view Text, bool bMark = true)
{
    std::string Bytes = bMark ? std::string("\xFE\xFF", 2) : std::string();
    for (const char16_t Char : Text)
    {
        Bytes += char(Char >> 8);
        Bytes += char(Char & 0xFF);
    }
    return Bytes;
}
