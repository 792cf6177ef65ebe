/*
 * Checks Base64 both ways: against known texts, against a slow encoder written out in the test,
 * over the whole range of byte values, and with malformed input. The two helpers convert between
 * std::string and byte arrays, so cases can be written as text. A failed decode has to empty its
 * output as well as return false.
 */
#include "Misc/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    TArray<uint8> Bytes(const std::string& Text)
    {
        return TArray<uint8>(reinterpret_cast<const uint8*>(Text.data()), int32(Text.size()));
    }

    std::string Text(const TArray<uint8>& Bytes)
    {
        return std::string(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num()));
    }
}

TEST(Host_Base64, EncodesAndDecodesTheRfc4648Vectors)
{
    const struct
    {
        std::string Plain;
        const char* Encoded;
    } Cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(FBase64::Encode(Bytes(Case.Plain)).ToUtf8(), Case.Encoded) << Case.Plain;
        TArray<uint8> Decoded;
        EXPECT_TRUE(FBase64::Decode(FString(Case.Encoded), Decoded)) << Case.Encoded;
        EXPECT_EQ(Text(Decoded), Case.Plain) << Case.Encoded;
    }
}

TEST(Host_Base64, EncodesEveryLengthAsABitByBitEncoderDoes)
{
    // The encoder takes the bytes in wide steps while enough are left and finishes in narrow ones: every length
    // up to a few steps shows each way of ending.
    const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Plain;
    for (int32 Length = 0; Length <= 70; ++Length)
    {
        std::string Expected;
        uint32 Bits = 0;
        int32 BitCount = 0;
        for (const char Byte : Plain)
        {
            // The cast to uint8 keeps a negative char from spreading sign bits over the bits
            // already gathered. Old bits are never cleared; they shift out at the top or are
            // masked off by the 63 below.
            Bits = (Bits << 8) | uint8(Byte);
            for (BitCount += 8; BitCount >= 6; BitCount -= 6)
            {
                Expected += Alphabet[(Bits >> (BitCount - 6)) & 63];
            }
        }
        if (BitCount > 0)
        {
            // Fills the last character with zero bits on the right. For "f" (102) the loop emits
            // 102 >> 2 = 25, 'Z', and leaves 2 bits; (102 << 4) & 63 = 32 gives 'g', and two
            // padding signs make "Zg==".
            Expected += Alphabet[(Bits << (6 - BitCount)) & 63];
        }
        // The outer remainder turns a padding of 4 into 0 when the length is already a multiple of
        // four.
        Expected.append((4 - Expected.size() % 4) % 4, '=');

        EXPECT_EQ(FBase64::Encode(Bytes(Plain)).ToUtf8(), Expected) << "length " << Length;
        TArray<uint8> Decoded;
        EXPECT_TRUE(FBase64::Decode(FBase64::Encode(Bytes(Plain)), Decoded)) << "length " << Length;
        EXPECT_EQ(Text(Decoded), Plain) << "length " << Length;
        // Growing the text after the checks lets the first pass test empty input. The odd factor
        // 37 keeps the 70 appended bytes distinct.
        Plain += char(Length * 37 + 11);
    }
}

TEST(Host_Base64, RoundTripsEveryByteValue)
{
    TArray<uint8> All;
    for (int32 Value = 0; Value < 256; ++Value)
    {
        // Counting down puts 255, 254, 253 first, which split into the sextets 63, 63, 59, 61 and
        // so encode as "//79", using the last letter of the alphabet at once.
        All.Add(uint8(255 - Value));
    }
    const FString Encoded = FBase64::Encode(All);
    EXPECT_TRUE(Encoded.StartsWith(TEXT("//79/Pv6"), ESearchCase::CaseSensitive));
    TArray<uint8> Decoded;
    ASSERT_TRUE(FBase64::Decode(Encoded, Decoded));
    EXPECT_EQ(Decoded, All);
}

TEST(Host_Base64, RefusesMalformedTextAndLeavesNoBytes)
{
    const struct
    {
        // Sixteen-bit text allows characters that do not fit a byte: U+0176 has the low byte 0x76,
        // 'v', so a decoder that narrowed too early would accept it as "Zm9v". In "Zh==" the 'h'
        // is 33, binary 100001, whose low four bits belong to no byte and must be zero.
        const char16_t* Encoded;
        const char* Why;
    } Cases[] = {
        {u"Zm9", "length not a multiple of four"},
        {u"Zm9vY", "one character past a group"},
        {u"Zg==Zg==", "padding before the last group"},
        {u"Zm9v====", "a group of padding only"},
        {u"Z===", "three padding characters"},
        {u"Zg=a", "a character after padding"},
        {u"Zh==", "unused bits set under double padding"},
        {u"Zm9=", "unused bits set under single padding"},
        {u"Zm9v\nYmFy", "a line break"},
        {u"Zm 9", "a space"},
        {u"Zm-_", "the URL-safe alphabet"},
        {u"Zm9\u0176", "a character beyond eight bits whose low byte is in the alphabet"},
        {u"Zm\u00e99", "a Latin-1 letter"},
    };
    for (const auto& Case : Cases)
    {
        // Starts with bytes in the output, so that a refusal has to clear them.
        TArray<uint8> Decoded = Bytes("left over");
        EXPECT_FALSE(FBase64::Decode(FString(Case.Encoded), Decoded)) << Case.Why;
        EXPECT_TRUE(Decoded.IsEmpty()) << Case.Why;
    }
}
