/*
 * Checks the conversions between 8-bit colours and float linear colours, and the text and packed
 * forms of both. Going to linear applies the sRGB curve to red, green and blue but scales alpha
 * alone; going back takes a flag that says whether to apply the curve again.
 */
#include "Math/Color.h"

#include <gtest/gtest.h>

namespace
{
TEST(Host_MathColor, EightBitChannelsGoThroughTheSRGBCurve)
{
    struct FCase { uint8 Channel; float Linear; };
    const FCase Cases[] = {
        {0, 0.f}, {10, 0.0030352698f}, {128, 0.21586050f}, {188, 0.50288646f}, {255, 1.f},
    };
    for (const FCase& Case : Cases)
    {
        const FLinearColor Color(FColor(Case.Channel, Case.Channel, Case.Channel, Case.Channel));
        EXPECT_NEAR(Color.R, Case.Linear, 1e-6f) << int(Case.Channel);
        EXPECT_NEAR(Color.G, Case.Linear, 1e-6f) << int(Case.Channel);
        EXPECT_NEAR(Color.B, Case.Linear, 1e-6f) << int(Case.Channel);
        EXPECT_NEAR(Color.A, Case.Channel / 255.f, 1e-7f) << "alpha is only scaled: " << int(Case.Channel);
    }
    EXPECT_EQ(FLinearColor(FColor::Blue), FLinearColor(0.f, 0.f, 1.f, 1.f));
}

TEST(Host_MathColor, EveryEightBitValueSurvivesTheRoundTrip)
{
    for (int32 Channel = 0; Channel < 256; ++Channel)
    {
        // The three colour channels get different values, such as (10, 245, 5) for 10, so a
        // swapped channel would show.
        const FColor Color(uint8(Channel), uint8(255 - Channel), uint8(Channel / 2), uint8(Channel));
        EXPECT_EQ(FLinearColor(Color).ToFColor(true), Color) << Channel;
        // Neither direction applies the curve here, so the flag must be false to match.
        EXPECT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Channel;
    }
}

TEST(Host_MathColor, QuantisingClampsAndRounds)
{
    // 0.5 * 255 = 127.5 rounds up to 128; -1 and 2 are cut to 0 and 255.
    EXPECT_EQ(FLinearColor(0.5f, -1.f, 2.f, 0.5f).ToFColor(false), FColor(128, 0, 255, 128));
    EXPECT_EQ(FLinearColor(0.2158605f, 0.f, 1.f).ToFColor(true), FColor(128, 0, 255, 255));
    // Scaling includes alpha and does not clamp.
    EXPECT_EQ(FLinearColor(0.25f, 0.5f, 0.75f, 1.f) * 2.f, FLinearColor(0.5f, 1.f, 1.5f, 2.f));
    EXPECT_EQ(FLinearColor(0.5f, 1.5f, -0.5f, 1.f).GetClamped(), FLinearColor(0.5f, 1.f, 0.f, 1.f));
}

TEST(Host_MathColor, NamedColoursAndText)
{
    EXPECT_EQ(FColor::Red, FColor(255, 0, 0, 255));
    EXPECT_EQ(FColor::Transparent.A, 0);
    EXPECT_EQ(FColor::Blue.ToString(), FString(TEXT("(R=0,G=0,B=255,A=255)")));
    // Alpha takes the top byte, then red, green and blue.
    EXPECT_EQ(FColor(1, 2, 3, 4).ToPackedARGB(), 0x04010203u);
    EXPECT_EQ(FLinearColor::Red.ToString(), FString(TEXT("(R=1.000000,G=0.000000,B=0.000000,A=1.000000)")));
    EXPECT_EQ(::testing::PrintToString(FColor::Red), "\"(R=255,G=0,B=0,A=255)\"");
}
} // namespace
