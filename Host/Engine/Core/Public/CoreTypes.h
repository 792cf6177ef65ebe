#pragma once

// The engine's fixed-width names and text character type. Text is UTF-16 throughout, as on the game's platform.

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;

using TCHAR = char16_t;
using ANSICHAR = char;
using WIDECHAR = char16_t;
using UTF8CHAR = char;
using UTF16CHAR = char16_t;
using UTF32CHAR = char32_t;

#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

#define INDEX_NONE (-1)

#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))

#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))
