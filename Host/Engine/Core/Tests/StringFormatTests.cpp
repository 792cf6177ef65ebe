/*
 * Checks FString::Printf and Appendf against the text that C formatting gives, with the engine's
 * own rules for strings and unknown conversions. The main test builds a table of finished strings
 * and compares each as UTF-8, which also makes the comparison case-sensitive, unlike the string's
 * own equality operator. The other tests cover long output, appending and enum arguments.
 */
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
    struct FFormatCase
    {
        FString Actual;
        const char* Expected;
    };
}

TEST(Host_StringFormat, FormatsLikeC)
{
    int Marker = 0;
    char PointerText[64];
    // How %p looks depends on the platform, so the expected text is produced by the C library at
    // run time. The table keeps only a pointer to this buffer.
    std::snprintf(PointerText, sizeof(PointerText), "%p", static_cast<void*>(&Marker));

    // Exact ties round to the even digit, so 2.5 without decimals gives 2 and 2.25 with one
    // decimal gives 2.2. A star takes the width or precision from the argument before the value.
    // Plain %s reads wide text and %hs reads narrow UTF-8; a null pointer prints as (null) for
    // both.
    const FFormatCase Cases[] = {
        {FString::Printf(TEXT("(%u) '%s' is null"), 85u, TEXT("InBuildGun")), "(85) 'InBuildGun' is null"},
        {FString::Printf(TEXT("%d %i %u"), -7, 42, 4000000000u), "-7 42 4000000000"},
        {FString::Printf(TEXT("%x %X %o"), 255u, 255u, 8u), "ff FF 10"},
        {FString::Printf(TEXT("%ld %lu"), -5L, 5UL), "-5 5"},
        {FString::Printf(TEXT("%lld %llu %lli"), INT64_MIN, UINT64_MAX, -1LL), "-9223372036854775808 18446744073709551615 -1"},
        {FString::Printf(TEXT("%zu"), sizeof(int32)), "4"},
        {FString::Printf(TEXT("%f %F"), 1.5, 2.25), "1.500000 2.250000"},
        {FString::Printf(TEXT("%e %g %g"), 12345.678, 0.0001, 100000000.0), "1.234568e+04 0.0001 1e+08"},
        {FString::Printf(TEXT("%.2f|%.0f|%.3f"), 3.14159, 2.5, 1.0f), "3.14|2|1.000"},
        {FString::Printf(TEXT("[%5d][%-5d][%05d][%+d][% d]"), 42, 42, 42, 42, 42), "[   42][42   ][00042][+42][ 42]"},
        {FString::Printf(TEXT("[%5s][%-5s][%.2s]"), TEXT("ab"), TEXT("ab"), TEXT("abcdef")), "[   ab][ab   ][ab]"},
        {FString::Printf(TEXT("[%*d][%-*d][%.*f]"), 4, 7, 4, 7, 1, 2.25), "[   7][7   ][2.2]"},
        {FString::Printf(TEXT("%c%c%c"), TEXT('a'), TEXT('\x00e9'), TEXT('z')), "a\xc3\xa9z"},
        {FString::Printf(TEXT("%s and %hs"), TEXT("wide \x00fc"), "narrow \xc3\xbc"), "wide \xc3\xbc and narrow \xc3\xbc"},
        {FString::Printf(TEXT("%s|%hs"), static_cast<const TCHAR*>(nullptr), static_cast<const char*>(nullptr)), "(null)|(null)"},
        {FString::Printf(TEXT("100%% done")), "100% done"},
        {FString::Printf(TEXT("%p"), static_cast<void*>(&Marker)), PointerText},
        {FString::Printf(TEXT("%d%%"), 50), "50%"},
        {FString::Printf(TEXT("bool %d, float %f"), true, 0.5f), "bool 1, float 0.500000"},
        // An unknown conversion is kept as written and consumes nothing.
        {FString::Printf(TEXT("%q %d"), 9), "%q 9"},
        {FString::Printf(TEXT("ends with %")), "ends with %"},
        {FString::Printf(TEXT("")), ""},
    };
    for (const FFormatCase& Case : Cases)
    {
        EXPECT_EQ(Case.Actual.ToUtf8(), Case.Expected);
    }
}

TEST(Host_StringFormat, LongOutputIsNotCut)
{
    const FString Wide = FString::ChrN(5000, TEXT('w'));
    const FString Result = FString::Printf(TEXT("<%s> %300.200f"), *Wide, 1.0);
    // The 5000 letters, the two brackets and the space, then 300 for the number: 1.0 with 200
    // decimals takes 202 characters, and the width pads it with 98 blanks.
    EXPECT_EQ(Result.Len(), 5000 + 3 + 300);
    EXPECT_TRUE(Result.StartsWith(TEXT("<www")));
    EXPECT_TRUE(Result.EndsWith(TEXT("000")));
}

TEST(Host_StringFormat, AppendfAddsToTheEnd)
{
    FString Text(TEXT("Count:"));
    Text.Appendf(TEXT(" %d of %s"), 3, TEXT("five"));
    EXPECT_EQ(Text.ToUtf8(), "Count: 3 of five");
}

TEST(Host_StringFormat, EnumsPrintAsTheirValue)
{
    // A scoped enum does not convert to int by itself, so Printf has to accept it and print the
    // underlying value, as a number and not as a character.
    enum class ESmall : uint8
    {
        Three = 3
    };
    EXPECT_EQ(FString::Printf(TEXT("%d"), ESmall::Three).ToUtf8(), "3");
}
