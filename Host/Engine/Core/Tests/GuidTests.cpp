/*
 * Checks how identifiers of four 32-bit words are generated, written as text, parsed back,
 * compared and cleared. Generation is tested for its fixed bits and for distinct results, also
 * across threads. Each text format is taken on a round trip, and malformed text must be refused
 * without touching the output.
 */
#include "Misc/Guid.h"

#include "Containers/Set.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Host_Guid, NewGuidsAreValidRandomVersion4AndDistinct)
{
    TSet<FGuid> Seen;
    for (int32 Index = 0; Index < 2000; ++Index)
    {
        const FGuid Guid = FGuid::NewGuid();
        ASSERT_TRUE(Guid.IsValid());
        // The version is held in bits 12 to 15 of the second word. The variant is the top two bits
        // of the third word, binary 10, which reads as 2 after the shift.
        EXPECT_EQ((Guid.B >> 12) & 0xF, 4u);
        EXPECT_EQ(Guid.C >> 30, 2u);
        Seen.Add(Guid);
    }
    EXPECT_EQ(Seen.Num(), 2000);

    // Worker threads name themselves with one; they must not collide across threads either.
    std::vector<FGuid> FromThreads(8);
    std::vector<std::thread> Threads;
    for (FGuid& Slot : FromThreads)
    {
        // Each thread writes only its own slot, and the vector is never resized, so the references
        // stay valid. The joins below must finish before the slots are read.
        Threads.emplace_back([&Slot]() { Slot = FGuid::NewGuid(); });
    }
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    for (const FGuid& Guid : FromThreads)
    {
        Seen.Add(Guid);
    }
    // The set drops duplicates, so 2000 + 8 is reached only if no thread repeated another or an
    // earlier value.
    EXPECT_EQ(Seen.Num(), 2008);
}

TEST(Host_Guid, FormatsWriteTheWordsInOrder)
{
    // All sixteen bytes differ, so a swapped word or byte would change the text. The hyphenated
    // formats split the second word into 89AB and CDEF, and the third into 0F1E and 2D3C.
    const FGuid Guid(0x01234567, 0x89ABCDEF, 0x0F1E2D3C, 0x4B5A6978);
    struct FCase
    {
        EGuidFormats Format;
        const char* Expected;
    };
    const FCase Cases[] = {
        {EGuidFormats::Digits, "0123456789ABCDEF0F1E2D3C4B5A6978"},
        {EGuidFormats::DigitsLower, "0123456789abcdef0f1e2d3c4b5a6978"},
        {EGuidFormats::DigitsWithHyphens, "01234567-89AB-CDEF-0F1E-2D3C4B5A6978"},
        {EGuidFormats::DigitsWithHyphensLower, "01234567-89ab-cdef-0f1e-2d3c4b5a6978"},
        {EGuidFormats::DigitsWithHyphensInBraces, "{01234567-89AB-CDEF-0F1E-2D3C4B5A6978}"},
        {EGuidFormats::DigitsWithHyphensInParentheses, "(01234567-89AB-CDEF-0F1E-2D3C4B5A6978)"},
        {EGuidFormats::HexValuesInBraces,
         "{0x01234567,0x89AB,0xCDEF,{0x0F,0x1E,0x2D,0x3C,0x4B,0x5A,0x69,0x78}}"},
        {EGuidFormats::UniqueObjectGuid, "01234567-89ABCDEF-0F1E2D3C-4B5A6978"},
    };
    for (const FCase& Case : Cases)
    {
        const FString Text = Guid.ToString(Case.Format);
        EXPECT_EQ(Text.ToUtf8(), Case.Expected);
        FGuid Parsed;
        // Parse has to find out the format by itself, while ParseExact is told which one to
        // expect.
        EXPECT_TRUE(FGuid::Parse(Text, Parsed)) << Case.Expected;
        EXPECT_EQ(Parsed, Guid) << Case.Expected;
        FGuid Exact;
        EXPECT_TRUE(FGuid::ParseExact(Text, Case.Format, Exact)) << Case.Expected;
        EXPECT_EQ(Exact, Guid) << Case.Expected;
    }
    EXPECT_EQ(Guid.ToString(), Guid.ToString(EGuidFormats::Digits));
    EXPECT_EQ(FGuid(TEXT("0123456789abcdef0f1e2d3c4b5a6978")), Guid);
}

TEST(Host_Guid, MalformedTextIsRejected)
{
    // In order: nothing at all, 31 digits, 33 digits, a letter that is not hexadecimal, an
    // underscore in place of a hyphen, and a brace closed by a parenthesis.
    const TCHAR* Cases[] = {
        TEXT(""),
        TEXT("0123456789ABCDEF0F1E2D3C4B5A697"),
        TEXT("0123456789ABCDEF0F1E2D3C4B5A69780"),
        TEXT("0123456789ABCDEF0F1E2D3C4B5A697G"),
        TEXT("01234567-89AB-CDEF-0F1E_2D3C4B5A6978"),
        TEXT("{01234567-89AB-CDEF-0F1E-2D3C4B5A6978)"),
    };
    for (const TCHAR* Text : Cases)
    {
        // Starts from non-zero words, so that a failed parse that cleared or partly filled the
        // output would be noticed.
        FGuid Untouched(1, 2, 3, 4);
        EXPECT_FALSE(FGuid::Parse(FString(Text), Untouched)) << FString(Text).ToUtf8();
        EXPECT_EQ(Untouched, FGuid(1, 2, 3, 4));
    }
    FGuid Wrong;
    // The text is well formed, but not in the format asked for.
    EXPECT_FALSE(FGuid::ParseExact(TEXT("01234567-89AB-CDEF-0F1E-2D3C4B5A6978"), EGuidFormats::Digits, Wrong));
    // A constructor has no result to report failure with, so unreadable text gives an invalid
    // value.
    EXPECT_FALSE(FGuid(TEXT("nonsense")).IsValid());
}

TEST(Host_Guid, WordsCompareInOrderAndInvalidateToZero)
{
    FGuid Guid(1, 2, 3, 4);
    // The first differing word decides: 3 is below 4 in the third, whatever the fourth holds.
    EXPECT_LT(FGuid(1, 2, 3, 4), FGuid(1, 2, 4, 0));
    EXPECT_LT(FGuid(0, 9, 9, 9), FGuid(1, 0, 0, 0));
    // The same four words in another order, so a hash that merely combined them symmetrically
    // would fail here.
    EXPECT_NE(GetTypeHash(FGuid(1, 2, 3, 4)), GetTypeHash(FGuid(4, 3, 2, 1)));
    Guid[3] = 7;
    EXPECT_EQ(Guid.D, 7u);
    Guid.Invalidate();
    EXPECT_FALSE(Guid.IsValid());
    EXPECT_EQ(Guid, FGuid());
}
