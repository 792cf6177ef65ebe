/*
 * Checks conversion between TCHAR text, held as UTF-16 code units, and UTF-8 or Latin-1 bytes. The
 * helpers turn text into plain vectors and strings, so tests can compare exact units, including
 * NULs and unpaired surrogates. Whole-buffer converters are tested first; the stream decoder is
 * then held to the same results when its input arrives in pieces. A stream needs Finish after its
 * last Feed, since a sequence that is still incomplete stays pending until then.
 */
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "Containers/Utf8StreamDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // Code units as a vector so failures print them.
    std::vector<uint32> Units(const TCHAR* Text, int32 Length)
    {
        return std::vector<uint32>(Text, Text + Length);
    }

    std::vector<uint32> Units(const FString& Str)
    {
        return Units(*Str, Str.Len());
    }

    // Decodes from an exactly sized heap block, so a read past the end is caught by the address sanitizer.
    FString DecodeExact(const std::string& Bytes)
    {
        std::unique_ptr<ANSICHAR[]> Block(new ANSICHAR[Bytes.size() ? Bytes.size() : 1]);
        std::copy(Bytes.begin(), Bytes.end(), Block.get());
        const FUTF8ToTCHAR Converted(Block.get(), int32(Bytes.size()));
        // Passing the length keeps embedded NULs, which a terminated copy would cut at.
        return FString(Converted.Length(), Converted.Get());
    }

    // Expects a code point outside the surrogate range 0xD800 to 0xDFFF; a lone surrogate would
    // come out as the replacement character.
    std::string EncodeCodePoint(uint32 CodePoint)
    {
        TCHAR CodeUnits[2];
        int32 Length = 1;
        if (CodePoint >= 0x10000)
        {
            // The 20 bits left after subtracting 0x10000 are split in two halves. 0x1F600 leaves
            // 0xF600: the upper ten bits are 0x3D, giving 0xD83D, and the lower ten are 0x200,
            // giving 0xDE00.
            CodeUnits[0] = TCHAR(0xD800 + ((CodePoint - 0x10000) >> 10));
            CodeUnits[1] = TCHAR(0xDC00 + ((CodePoint - 0x10000) & 0x3FF));
            Length = 2;
        }
        else
        {
            CodeUnits[0] = TCHAR(CodePoint);
        }
        const FTCHARToUTF8 Converted(CodeUnits, Length);
        return std::string(Converted.Get(), size_t(Converted.Length()));
    }
}

TEST(Host_Conversion, Utf8RoundTripsNotableCodePoints)
{
    struct FCase
    {
        uint32 CodePoint;
        const char* Utf8;
    };
    // The values sit on both sides of each change in encoded length (0x7F/0x80, 0x7FF/0x800,
    // 0xFFFF/0x10000) and of the surrogate gap (0xD7FF/0xE000), and end at the highest code point.
    const FCase Cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const FCase& Case : Cases)
    {
        const std::string Encoded = EncodeCodePoint(Case.CodePoint);
        EXPECT_EQ(Encoded, Case.Utf8) << std::hex << Case.CodePoint;
        EXPECT_EQ(FString::FromUtf8(Encoded).ToUtf8(), Encoded) << std::hex << Case.CodePoint;
    }
    EXPECT_EQ(Units(FString::FromUtf8("\xF0\x9F\x98\x80")), (std::vector<uint32>{0xD83D, 0xDE00}));
}

TEST(Host_Conversion, Utf8RoundTripsEveryCodePoint)
{
    for (uint32 CodePoint = 1; CodePoint <= 0x10FFFF; ++CodePoint)
    {
        // Surrogates have no UTF-8 form of their own, so they cannot round-trip.
        if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
        {
            continue;
        }
        const std::string Encoded = EncodeCodePoint(CodePoint);
        const FUTF8ToTCHAR Decoded(Encoded.data(), int32(Encoded.size()));
        const FTCHARToUTF8 Again(Decoded.Get(), Decoded.Length());
        // ASSERT ends the test at the first mismatch; EXPECT could print over a million failures.
        ASSERT_EQ(std::string(Again.Get(), size_t(Again.Length())), Encoded) << std::hex << CodePoint;
        ASSERT_EQ(Decoded.Length(), CodePoint >= 0x10000 ? 2 : 1) << std::hex << CodePoint;
    }
}

// A maximal subpart is the longest run of bytes that could still begin a valid sequence. E2 82 is
// such a run and gives one replacement. In E0 80 AF, the byte after E0 must be at least A0, so 80
// cannot continue it and each of the three bytes is replaced alone.
TEST(Host_Conversion, InvalidUtf8BecomesOneReplacementPerMaximalSubpart)
{
    struct FCase
    {
        std::string Bytes;
        std::vector<uint32> Expected;
    };
    const uint32 R = 0xFFFD;
    // Some literals are split, as in "\xE2\x82" "A", because a hex escape takes in as many hex
    // digits as follow it.
    const FCase Cases[] = {
        {"\x80", {R}},                                   // lone continuation byte
        {"\xBF\x80", {R, R}},                            // each stray continuation is its own subpart
        {"\xC0\xAF", {R, R}},                            // overlong '/', lead byte never valid
        {"\xC1\xBF", {R, R}},
        {"\xE0\x80\xAF", {R, R, R}},                     // overlong three-byte form
        {"\xF0\x80\x80\xAF", {R, R, R, R}},              // overlong four-byte form
        {"\xED\xA0\x80", {R, R, R}},                     // encoded high surrogate
        {"\xED\xBF\xBF", {R, R, R}},                     // encoded low surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},              // above U+10FFFF
        {"\xF5\x80", {R, R}},                            // F5-FF never start a sequence
        {"\xFF", {R}},
        {"\xE2\x82", {R}},                               // truncated at the end: one subpart
        {"\xF0\x9F\x98", {R}},
        {"\xE2\x82" "A", {R, 0x41}},                     // cut short by an ASCII byte, which survives
        {"\xF0\x9F" "\xC3\xA9", {R, 0xE9}},              // cut short by a new lead byte, which survives
        {"A\xC3", {0x41, R}},
        {"\xC3\xA9\x80\xC3\xA9", {0xE9, R, 0xE9}},
        {std::string("a\0b", 3), {0x61, 0, 0x62}},       // NUL is a character when the length is given
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Units(DecodeExact(Case.Bytes)), Case.Expected);
    }
}

TEST(Host_Conversion, UnpairedSurrogatesBecomeReplacement)
{
    struct FCase
    {
        std::vector<TCHAR> Units;
        const char* Utf8;
    };
    // A high surrogate pairs only with a low one directly after it. In D83D D83D DE00 the first
    // unit is replaced and the second still forms its pair; in reversed order both units are
    // replaced.
    const FCase Cases[] = {
        {{0xD83D}, "\xEF\xBF\xBD"},
        {{0xDE00}, "\xEF\xBF\xBD"},
        {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{0xD83D, 0x41}, "\xEF\xBF\xBD" "A"},
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const FCase& Case : Cases)
    {
        const FTCHARToUTF8 Converted(Case.Units.data(), int32(Case.Units.size()));
        EXPECT_EQ(std::string(Converted.Get(), size_t(Converted.Length())), Case.Utf8);
    }
}

TEST(Host_Conversion, ConvertsOnlyTheGivenLength)
{
    const TCHAR Wide[] = {TEXT('a'), TEXT('b'), TEXT('c')};
    // Wide has no terminator, so the converter must stop after two units and add its own NUL,
    // which the std::string built below depends on.
    const FTCHARToUTF8 Narrow(Wide, 2);
    EXPECT_EQ(std::string(Narrow.Get()), "ab");
    EXPECT_EQ(Narrow.Length(), 2);
    const FTCHARToUTF8 FromNull(static_cast<const TCHAR*>(nullptr));
    EXPECT_STREQ(FromNull.Get(), "");
    EXPECT_EQ(FromNull.Length(), 0);
    EXPECT_EQ(DecodeExact(""), TEXT(""));
    // The two bytes C3 A9 become one TCHAR, so Left(1) returns the whole character.
    EXPECT_EQ(DecodeExact("\xC3\xA9" "ab").Left(1), TEXT("\x00E9"));
}

TEST(Host_Conversion, Latin1RoundTripsEveryByte)
{
    std::string AllBytes;
    for (int32 Byte = 1; Byte < 256; ++Byte)
    {
        AllBytes.push_back(char(Byte));
    }
    const FANSIToTCHAR Wide(AllBytes.data(), int32(AllBytes.size()));
    ASSERT_EQ(Wide.Length(), 255);
    for (int32 Index = 0; Index < 255; ++Index)
    {
        // Latin-1 bytes equal their code points. Byte 0 was left out above, so index 0 holds 1 and
        // index 254 holds 255.
        EXPECT_EQ(uint32(Wide.Get()[Index]), uint32(Index + 1));
    }
    const FTCHARToANSI Back(Wide.Get(), Wide.Length());
    EXPECT_EQ(std::string(Back.Get(), size_t(Back.Length())), AllBytes);

    // 0x0100 is the first value past Latin-1 and becomes one question mark. The surrogate pair
    // also becomes one, not two, so five units give four bytes.
    const FTCHARToANSI Beyond(TEXT("a\x0100\xD83D\xDE00z"));
    EXPECT_EQ(std::string(Beyond.Get()), "a??z");
}

TEST(Host_Conversion, MacrosAndCastsConvertForOneExpression)
{
    const FString Text(TEXT("caf\x00E9"));
    // The converted buffer is a temporary that dies at the end of the full expression. Copying it
    // into a std::string here is fine; keeping the raw pointer for a later statement would leave
    // it dangling.
    EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Text)), "caf\xC3\xA9");
    EXPECT_EQ(std::string(TCHAR_TO_ANSI(*Text)), "caf\xE9");
    EXPECT_EQ(FString(UTF8_TO_TCHAR("caf\xC3\xA9")), Text);
    EXPECT_EQ(FString(ANSI_TO_TCHAR("caf\xE9")), Text);
    EXPECT_EQ(std::string(StringCast<ANSICHAR>(*Text).Get()), "caf\xE9");
    EXPECT_EQ(FString(StringCast<TCHAR>("caf\xE9").Get()), Text);
    // This compares addresses: when source and target types match, the cast hands back the
    // original pointer and not a copy.
    EXPECT_EQ(StringCast<TCHAR>(*Text).Get(), *Text);
    EXPECT_EQ(FString::FromUtf8("caf\xC3\xA9"), Text);
    EXPECT_EQ(Text.ToUtf8(), "caf\xC3\xA9");
}

TEST(Host_Conversion, StreamDecoderKeepsSequencesCutAtAnyByte)
{
    const std::string Bytes = "a\xF0\x9F\x98\x80" "b\xC3\xA9" "c";
    const std::vector<uint32> Expected = {0x61, 0xD83D, 0xDE00, 0x62, 0xE9, 0x63};
    // Both ends are included, so an empty first and an empty second feed are tried too. With a cut
    // at 3, the first feed ends after F0 9F, and the second must complete the character from the
    // held bytes.
    for (size_t Cut = 0; Cut <= Bytes.size(); ++Cut)
    {
        FUtf8StreamDecoder Decoder;
        FString Out;
        const uint8* Data = reinterpret_cast<const uint8*>(Bytes.data());
        Decoder.Feed(Data, int32(Cut), Out);
        Decoder.Feed(Data + Cut, int32(Bytes.size() - Cut), Out);
        EXPECT_FALSE(Decoder.HasPendingBytes());
        Decoder.Finish(Out);
        EXPECT_EQ(Units(Out), Expected) << "cut at " << Cut;
    }
}

TEST(Host_Conversion, StreamDecoderMatchesTheWholeDecodeByteByByte)
{
    // Mixes valid characters with an encoded surrogate, a sequence cut short by a new lead byte,
    // and a value above the Unicode range. The final E2 82 is incomplete, so it stays pending
    // until Finish turns it into one replacement.
    const std::string Bytes = "x\xE2\x82\xAC\xED\xA0\x80\xF0\x9F\x98\xC3\xA9\xF4\x90\x80\x80\xE2\x82";
    FUtf8StreamDecoder Decoder;
    FString Out;
    for (const char Byte : Bytes)
    {
        const uint8 Unit = uint8(Byte);
        Decoder.Feed(&Unit, 1, Out);
    }
    EXPECT_TRUE(Decoder.HasPendingBytes());
    Decoder.Finish(Out);
    EXPECT_EQ(Units(Out), Units(DecodeExact(Bytes)));

    // Reset must discard the held C3; otherwise a replacement character would come out ahead of
    // the A.
    Decoder.Feed(reinterpret_cast<const uint8*>("\xC3"), 1, Out);
    Decoder.Reset();
    FString AfterReset;
    Decoder.Feed(reinterpret_cast<const uint8*>("A"), 1, AfterReset);
    EXPECT_EQ(AfterReset, TEXT("A"));
}
