/*
 * Pins down the results of the C-style string helpers and character functions for wide text, with
 * a few checks on the narrow versions. The tests share no state: they either run a table of inputs
 * or compare literal calls one by one. Number parsing reads the longest valid prefix and gives
 * zero when there is none. The last two tests belong together, since the case mappings chosen in
 * one must satisfy the round trip in the other.
 */
#include "Misc/CString.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Host_CString, ParsesIntegersLikeC)
{
    struct FCase
    {
        const TCHAR* Text;
        int32 Expected;
    };
    // Parsing stops at the first character that cannot continue the number, so 3.9 gives 3. Values
    // out of range clamp to the int32 limits instead of wrapping. The lowest one is written as a
    // subtraction because 2147483648 does not fit an int.
    const FCase Cases[] = {
        {TEXT("42"), 42},          {TEXT("  -17"), -17},      {TEXT("+8"), 8},
        {TEXT("12abc"), 12},       {TEXT("abc"), 0},          {TEXT(""), 0},
        {TEXT("3.9"), 3},          {TEXT("99999999999"), 2147483647}, {TEXT("-99999999999"), -2147483647 - 1},
        {TEXT("7\x00e9"), 7},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FCString::Atoi(Case.Text), Case.Expected);
    }
    EXPECT_EQ(FCString::Atoi64(TEXT("-9000000000")), -9000000000LL);
    EXPECT_EQ(FCStringAnsi::Atoi("  55 apples"), 55);

    TCHAR* End = nullptr;
    const TCHAR* Hex = TEXT("ff rest");
    EXPECT_EQ(FCString::Strtoi(Hex, &End, 16), 255);
    // Two hex digits are read and the space stops the parse, so End lies two characters in.
    EXPECT_EQ(End, Hex + 2);
    EXPECT_EQ(FCString::Strtoui64(TEXT("18446744073709551615"), nullptr, 10), 18446744073709551615ULL);
}

TEST(Host_CString, ParsesFloatsLikeC)
{
    struct FCase
    {
        const TCHAR* Text;
        double Expected;
    };
    const FCase Cases[] = {
        {TEXT("1.5"), 1.5}, {TEXT(" -0.25"), -0.25}, {TEXT("1e3"), 1000.0}, {TEXT("2.5kg"), 2.5}, {TEXT("x"), 0.0}, {TEXT(".5"), 0.5},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FCString::Atod(Case.Text), Case.Expected);
        // Expected is narrowed to float first, so both sides carry the same rounding.
        EXPECT_FLOAT_EQ(FCString::Atof(Case.Text), float(Case.Expected));
    }
    EXPECT_TRUE(std::isinf(FCString::Atod(TEXT("inf"))));
}

TEST(Host_CString, ComparesAndSearchesWithOrWithoutCase)
{
    EXPECT_EQ(FCString::Strcmp(TEXT("abc"), TEXT("abc")), 0);
    // Case-sensitive order follows the character codes: A is 65 and a is 97.
    EXPECT_LT(FCString::Strcmp(TEXT("ABC"), TEXT("abc")), 0);
    EXPECT_EQ(FCString::Stricmp(TEXT("ABC"), TEXT("abc")), 0);
    // Without case, ab is a prefix of ABC, and the shorter text sorts first.
    EXPECT_LT(FCString::Stricmp(TEXT("ab"), TEXT("ABC")), 0);
    EXPECT_GT(FCString::Stricmp(TEXT("b"), TEXT("A")), 0);
    EXPECT_EQ(FCString::Strncmp(TEXT("abcX"), TEXT("abcY"), 3), 0);
    EXPECT_EQ(FCString::Strnicmp(TEXT("ABCX"), TEXT("abcY"), 3), 0);
    EXPECT_NE(FCString::Strnicmp(TEXT("ABCX"), TEXT("abcY"), 4), 0);

    const TCHAR* Text = TEXT("Power Pole Mk2");
    EXPECT_EQ(FCString::Strstr(Text, TEXT("Pole")), Text + 6);
    EXPECT_EQ(FCString::Strstr(Text, TEXT("pole")), nullptr);
    EXPECT_EQ(FCString::Stristr(Text, TEXT("POLE")), Text + 6);
    EXPECT_EQ(FCString::Stristr(Text, TEXT("")), Text);
    EXPECT_EQ(FCString::Strchr(Text, TEXT('o')), Text + 1);
    EXPECT_EQ(FCString::Strrchr(Text, TEXT('o')), Text + 7);
    EXPECT_EQ(FCString::Strchr(Text, TEXT('z')), nullptr);
}

TEST(Host_CString, StrncpyAlwaysTerminates)
{
    TCHAR Buffer[4] = {TEXT('x'), TEXT('x'), TEXT('x'), TEXT('x')};
    // The size includes the terminator, so 4 leaves room for abc only. The buffer starts full of
    // x, so a terminator that was not written would be noticed.
    FCString::Strncpy(Buffer, TEXT("abcdef"), 4);
    EXPECT_EQ(FCString::Strcmp(Buffer, TEXT("abc")), 0);
    FCString::Strncpy(Buffer, TEXT("z"), 4);
    EXPECT_EQ(FCString::Strcmp(Buffer, TEXT("z")), 0);
    TCHAR Joined[16];
    FCString::Strcpy(Joined, TEXT("ab"));
    FCString::Strcat(Joined, TEXT("cd"));
    EXPECT_EQ(FCString::Strcmp(Joined, TEXT("abcd")), 0);
    EXPECT_EQ(FCString::Strlen(Joined), 4);
}

TEST(Host_CString, ToBoolAcceptsWordsAndNumbers)
{
    // Words match in either case and numbers count as true when nonzero, even negative ones. Text
    // that is neither, such as maybe, is false.
    const TCHAR* Truthy[] = {TEXT("true"), TEXT("YES"), TEXT("On"), TEXT("1"), TEXT("-3")};
    const TCHAR* Falsy[] = {TEXT("false"), TEXT("no"), TEXT("0"), TEXT(""), TEXT("maybe")};
    for (const TCHAR* Text : Truthy)
    {
        EXPECT_TRUE(FCString::ToBool(Text));
    }
    for (const TCHAR* Text : Falsy)
    {
        EXPECT_FALSE(FCString::ToBool(Text));
    }
}

TEST(Host_CString, ClassifiesCharacters)
{
    EXPECT_TRUE(FChar::IsDigit(TEXT('7')));
    EXPECT_FALSE(FChar::IsDigit(TEXT('a')));
    EXPECT_TRUE(FChar::IsHexDigit(TEXT('F')));
    EXPECT_FALSE(FChar::IsHexDigit(TEXT('g')));
    EXPECT_TRUE(FChar::IsAlpha(TEXT('\x00e9')));
    EXPECT_TRUE(FChar::IsAlpha(TEXT('\x0436')));
    EXPECT_TRUE(FChar::IsAlpha(TEXT('\x00df')));
    // The multiplication sign sits among the accented Latin letters, so a plain range test would
    // wrongly accept it.
    EXPECT_FALSE(FChar::IsAlpha(TEXT('\x00d7')));
    EXPECT_FALSE(FChar::IsAlpha(TEXT('_')));
    EXPECT_TRUE(FChar::IsUpper(TEXT('\x0391')));
    EXPECT_TRUE(FChar::IsLower(TEXT('\x03c9')));
    EXPECT_FALSE(FChar::IsUpper(TEXT('1')));
    EXPECT_TRUE(FChar::IsWhitespace(TEXT('\x00a0')));
    EXPECT_TRUE(FChar::IsWhitespace(TEXT('\v')));
    EXPECT_FALSE(FChar::IsWhitespace(TEXT('\x200b')));
    EXPECT_EQ(FChar::ToUpper(TEXT('\x0450')), TEXT('\x0400'));
    EXPECT_EQ(FChar::ToLower(TEXT('\x0178')), TEXT('\x00ff'));
    EXPECT_EQ(FChar::ToLower(TEXT('\x0130')), TEXT('\x0130'));
    EXPECT_EQ(FCharAnsi::ToUpper('\xe9'), '\xe9');
}

TEST(Host_CString, CaseMappingRoundTripsInEveryCasedRange)
{
    // Only the way from upper to lower and back is checked, since two small letters can share one
    // capital, as both forms of sigma do. Code is wider than 16 bits so that it can reach 0x10000
    // and end the loop.
    for (uint32 Code = 0; Code < 0x10000; ++Code)
    {
        const TCHAR Char = TCHAR(Code);
        const TCHAR Lower = FChar::ToLower(Char);
        if (Lower != Char)
        {
            EXPECT_EQ(FChar::ToUpper(Lower), Char) << std::hex << Code;
        }
    }
}
