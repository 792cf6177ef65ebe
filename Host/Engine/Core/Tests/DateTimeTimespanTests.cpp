/*
 * Tests FTimespan, a signed count of 100-nanosecond ticks, through its parts, totals, arithmetic,
 * unit factories and text form. Text is checked by printing a span and parsing it back to the same
 * ticks.
 */
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Host_Timespan, PartsAndTotals)
{
    // The arguments are days, hours, minutes, seconds and nanoseconds. In seconds: 86,400 + 7,200
    // + 180 + 4 + 0.5 = 93,784.5.
    const FTimespan Span(1, 2, 3, 4, 500000000);
    EXPECT_EQ(Span.GetDays(), 1);
    EXPECT_EQ(Span.GetHours(), 2);
    EXPECT_EQ(Span.GetMinutes(), 3);
    EXPECT_EQ(Span.GetSeconds(), 4);
    EXPECT_EQ(Span.GetFractionMilli(), 500);
    EXPECT_DOUBLE_EQ(Span.GetTotalSeconds(), 93784.5);
    EXPECT_DOUBLE_EQ(Span.GetTotalMilliseconds(), 93784500.0);
    EXPECT_DOUBLE_EQ(Span.GetTotalHours(), 93784.5 / 3600.0);

    // Negation flips the sign of the parts too: minus one day and minus two hours, not minus two
    // days plus a remainder.
    const FTimespan Negative = -Span;
    EXPECT_EQ(Negative.GetDays(), -1);
    EXPECT_EQ(Negative.GetHours(), -2);
    EXPECT_EQ(Negative.GetDuration(), Span);
    EXPECT_EQ(FTimespan(2, 0, 0) - FTimespan(0, 30, 0), FTimespan(1, 30, 0));
    EXPECT_EQ(FTimespan(1, 0, 0) * 1.5, FTimespan(1, 30, 0));
    EXPECT_EQ(FTimespan(3, 0, 0) / 2.0, FTimespan(1, 30, 0));
    EXPECT_TRUE(FTimespan::Zero().IsZero());
    EXPECT_LT(FTimespan::MinValue(), FTimespan::Zero());
}

TEST(Host_Timespan, FromUnitsRoundsToTheNearestTickAndStaysInRange)
{
    struct FCase
    {
        FTimespan Made;
        int64 ExpectedTicks;
    };
    // 0.00005 ms is 50 ns, exactly half a tick. Values too large for the tick count stop at its
    // limits, and NaN becomes zero.
    const FCase Cases[] = {
        {FTimespan::FromSeconds(1.5), 15000000},
        {FTimespan::FromMilliseconds(0.00005), 1},  // half a tick rounds up
        {FTimespan::FromMilliseconds(0.00004), 0},
        {FTimespan::FromMinutes(-2), -2 * ETimespan::TicksPerMinute},
        {FTimespan::FromHours(1), ETimespan::TicksPerHour},
        {FTimespan::FromDays(0.5), ETimespan::TicksPerDay / 2},
        {FTimespan::FromMicroseconds(3), 30},
        {FTimespan::FromDays(1e300), ETimespan::MaxTicks},
        {FTimespan::FromDays(-1e300), ETimespan::MinTicks},
        {FTimespan::FromSeconds(std::nan("")), 0},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Made.GetTicks(), Case.ExpectedTicks);
    }
}

TEST(Host_Timespan, TextRoundTrips)
{
    struct FCase
    {
        FTimespan Span;
        const char* Text;
    };
    const FCase Cases[] = {
        {FTimespan(0), "00:00:00.000"},
        {FTimespan(1, 2, 3), "01:02:03.000"},
        {FTimespan(3, 4, 5, 6, 7000000), "3.04:05:06.007"},
        {-FTimespan(0, 0, 1, 30), "-00:01:30.000"},
        {-FTimespan(12, 0, 0, 0), "-12.00:00:00.000"},
    };
    for (const FCase& Case : Cases)
    {
        const FString Text = Case.Span.ToString();
        EXPECT_EQ(Text.ToUtf8(), Case.Text);
        FTimespan Parsed;
        ASSERT_TRUE(FTimespan::Parse(Text, Parsed)) << Case.Text;
        EXPECT_EQ(Parsed, Case.Span) << Case.Text;
    }
    // %N prints the sign and the other codes print magnitudes. The lowest tick count has no
    // positive counterpart in 64 bits, so simply negating it first would overflow.
    EXPECT_EQ(FTimespan::MinValue().ToString(TEXT("%N%D %t")).ToUtf8(), "-10675199 4775808");
    // 1,234,567 ticks are 0.1234567 s; %u has six digits, so the last one is cut off.
    EXPECT_EQ(FTimespan(1234567).ToString(TEXT("%N%s.%u %q")).ToUtf8(), "+00.123456 q");

    // Among these are 24 hours and 60 minutes, one past their ranges, and more days than the tick
    // count can hold.
    const TCHAR* Rejected[] = {TEXT(""), TEXT("1:2:3"), TEXT("24:00:00"), TEXT("00:60:00"), TEXT("12345678.00:00:00"),
                               TEXT("00:00:00."), TEXT("00:00:00x")};
    for (const TCHAR* Text : Rejected)
    {
        FTimespan Untouched(42);
        EXPECT_FALSE(FTimespan::Parse(FString(Text), Untouched)) << FString(Text).ToUtf8();
        EXPECT_EQ(Untouched.GetTicks(), 42);
    }
}
