/*
 * Tests FDateTime as a tick count that starts at 1 January of year 1 and ends with the last tick
 * of 9999. Calendar fields go in through the constructor and must come back out of the ticks
 * alone. The calendar rules are checked both by table and by walking day by day through a full
 * leap-year cycle. Text, Unix and POSIX conversions are then run in both directions, and the live
 * clocks are compared with those of the system.
 */
#include "Misc/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <time.h>

namespace
{
    std::string Utf8(const FString& Text)
    {
        return Text.ToUtf8();
    }
}

TEST(Host_DateTime, FieldsSurviveTheRoundTripThroughTicks)
{
    struct FCase
    {
        int32 Year, Month, Day, Hour, Minute, Second, Millisecond;
        EDayOfWeek DayOfWeek;
        int32 DayOfYear;
    };
    const FCase Cases[] = {
        {1, 1, 1, 0, 0, 0, 0, EDayOfWeek::Monday, 1},
        {1600, 2, 29, 12, 0, 0, 5, EDayOfWeek::Tuesday, 60},
        {1900, 3, 1, 23, 59, 59, 999, EDayOfWeek::Thursday, 60},  // 1900 was not a leap year
        {1970, 1, 1, 0, 0, 0, 0, EDayOfWeek::Thursday, 1},
        {2000, 2, 29, 6, 7, 8, 9, EDayOfWeek::Tuesday, 60},       // 2000 was
        {2024, 12, 31, 18, 30, 0, 250, EDayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 999, EDayOfWeek::Friday, 365},
    };
    for (const FCase& Case : Cases)
    {
        const FDateTime Date(Case.Year, Case.Month, Case.Day, Case.Hour, Case.Minute, Case.Second, Case.Millisecond);
        // Rebuilding from ticks alone proves that the fields are computed from the count and not
        // remembered from the constructor.
        const FDateTime Again(Date.GetTicks());
        EXPECT_EQ(Again.GetYear(), Case.Year) << Case.Year;
        EXPECT_EQ(Again.GetMonth(), Case.Month) << Case.Year;
        EXPECT_EQ(Again.GetDay(), Case.Day) << Case.Year;
        EXPECT_EQ(Again.GetHour(), Case.Hour) << Case.Year;
        EXPECT_EQ(Again.GetMinute(), Case.Minute) << Case.Year;
        EXPECT_EQ(Again.GetSecond(), Case.Second) << Case.Year;
        EXPECT_EQ(Again.GetMillisecond(), Case.Millisecond) << Case.Year;
        EXPECT_EQ(Again.GetDayOfWeek(), Case.DayOfWeek) << Case.Year;
        EXPECT_EQ(Again.GetDayOfYear(), Case.DayOfYear) << Case.Year;
        EXPECT_EQ(Again.GetDate() + Again.GetTimeOfDay(), Again) << Case.Year;
    }
    // A tick is 100 nanoseconds, so a millisecond has 10,000. Adding 9,999 to the last millisecond
    // reaches the maximum exactly.
    EXPECT_EQ(FDateTime(9999, 12, 31, 23, 59, 59, 999) + FTimespan(ETimespan::TicksPerMillisecond - 1),
              FDateTime::MaxValue());
    EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
}

TEST(Host_DateTime, EveryDayOfFourCenturiesFollowsTheLast)
{
    FDateTime Day(1899, 12, 31);
    int32 Year = 1899, Month = 12, DayOfMonth = 31;
    // The Gregorian calendar repeats after 400 years: 400 * 365 days plus 97 leap days is 146,097.
    // The first step lands on 1 January 1900 and the last on 31 December 2299.
    for (int32 Step = 0; Step < 146097; ++Step)
    {
        Day += FTimespan::FromDays(1);
        // A hand-kept calendar carries days into months and months into years, giving GetDate an
        // answer to match that does not come from ticks.
        if (++DayOfMonth > FDateTime::DaysInMonth(Year, Month))
        {
            DayOfMonth = 1;
            if (++Month > 12)
            {
                Month = 1;
                ++Year;
            }
        }
        int32 GotYear, GotMonth, GotDay;
        Day.GetDate(GotYear, GotMonth, GotDay);
        ASSERT_TRUE(GotYear == Year && GotMonth == Month && GotDay == DayOfMonth) << Utf8(Day.ToString());
    }
}

TEST(Host_DateTime, CalendarRules)
{
    struct FCase
    {
        int32 Year;
        bool bLeap;
    };
    // Century years are leap years only when 400 divides them, hence 1900 and 2100 against 2000
    // and 2400.
    const FCase Cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FDateTime::IsLeapYear(Case.Year), Case.bLeap) << Case.Year;
        EXPECT_EQ(FDateTime::DaysInMonth(Case.Year, 2), Case.bLeap ? 29 : 28) << Case.Year;
        EXPECT_EQ(FDateTime::DaysInYear(Case.Year), Case.bLeap ? 366 : 365) << Case.Year;
    }
    // A month out of range yields 0 and does not stop the process, unlike building a date from
    // invalid fields.
    EXPECT_EQ(FDateTime::DaysInMonth(2024, 13), 0);
    EXPECT_FALSE(FDateTime::Validate(2023, 2, 29, 0, 0, 0, 0));
    EXPECT_FALSE(FDateTime::Validate(0, 1, 1, 0, 0, 0, 0));
    EXPECT_FALSE(FDateTime::Validate(2024, 1, 1, 24, 0, 0, 0));
    EXPECT_FALSE(FDateTime::Validate(2024, 1, 1, 0, 0, 0, 1000));
    EXPECT_TRUE(FDateTime::Validate(2024, 2, 29, 23, 59, 59, 999));
}

TEST(Host_DateTime, TextFormats)
{
    const FDateTime Date(2024, 3, 7, 15, 4, 5, 60);
    struct FCase
    {
        const TCHAR* Format;
        const char* Expected;
    };
    // %D is the day of the year: 31 + 29 + 7 = 67 for 7 March 2024. An unknown code such as %q
    // loses its percent sign and keeps its letter.
    const FCase Cases[] = {
        {TEXT("%Y.%m.%d-%H.%M.%S"), "2024.03.07-15.04.05"}, {TEXT("%y/%D %h%a %A"), "24/067 03pm PM"},
        {TEXT("%H:%M:%S.%s"), "15:04:05.060"},             {TEXT("100%% %q"), "100% q"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Utf8(Date.ToString(Case.Format)), Case.Expected);
    }
    EXPECT_EQ(Utf8(Date.ToString()), "2024.03.07-15.04.05");
    EXPECT_EQ(Utf8(Date.ToIso8601()), "2024-03-07T15:04:05.060Z");
    // Hour 0 must print as 12 on the twelve-hour clock.
    EXPECT_EQ(Utf8(FDateTime(2024, 1, 1).ToString(TEXT("%h%a"))), "12am");
}

TEST(Host_DateTime, ParsesItsOwnAndIsoText)
{
    struct FCase
    {
        const TCHAR* Text;
        bool bIso;
        bool bParsed;
        FDateTime Expected;
    };
    // An ISO offset is subtracted to reach UTC: 15:04:05+02:00 becomes 13:04:05, and 00:00+01 on 1
    // March 2024 falls back to 23:00 on 29 February. Fractions keep seven digits, one tick each in
    // the last place, so .1234567891 gives 1,234,567 ticks. In the native format the last number
    // counts milliseconds, so :7 means 7 ms.
    const FCase Cases[] = {
        {TEXT("2024.03.07-15.04.05"), false, true, FDateTime(2024, 3, 7, 15, 4, 5)},
        {TEXT("2024.03.07-15.04.05.123"), false, true, FDateTime(2024, 3, 7, 15, 4, 5, 123)},
        {TEXT("2024.03.07-15.04.05:7"), false, true, FDateTime(2024, 3, 7, 15, 4, 5, 7)},
        {TEXT("2024.3.7"), false, true, FDateTime(2024, 3, 7)},
        {TEXT("2023.02.29-00.00.00"), false, false, {}},
        {TEXT("2024.03.07-15.04"), false, false, {}},
        {TEXT("2024.03.07-15.04.05 "), false, false, {}},
        {TEXT("2024-03-07"), true, true, FDateTime(2024, 3, 7)},
        {TEXT("2024-03-07T15:04:05.060Z"), true, true, FDateTime(2024, 3, 7, 15, 4, 5, 60)},
        {TEXT("2024-03-07T15:04"), true, true, FDateTime(2024, 3, 7, 15, 4, 0)},
        {TEXT("2024-03-07T15:04:05+02:00"), true, true, FDateTime(2024, 3, 7, 13, 4, 5)},
        {TEXT("2024-03-07T00:30:00-0100"), true, true, FDateTime(2024, 3, 7, 1, 30, 0)},
        {TEXT("2024-03-01T00:00:00+01"), true, true, FDateTime(2024, 2, 29, 23, 0, 0)},
        {TEXT("2024-03-07T15:04:05.1234567891Z"), true, true, FDateTime(2024, 3, 7, 15, 4, 5) + FTimespan(1234567)},
        {TEXT("2024-13-07"), true, false, {}},
        {TEXT("2024-03-07T25:00:00Z"), true, false, {}},
        {TEXT("2024-03-07T15:04:05+2"), true, false, {}},
        {TEXT("0001-01-01T00:00:00+01:00"), true, false, {}},  // before the first moment
        {TEXT("2024-03-07 15:04:05"), true, false, {}},
        {TEXT(""), true, false, {}},
    };
    for (const FCase& Case : Cases)
    {
        const FDateTime Untouched(1234);
        // Starting from a recognisable value shows that a failed parse leaves its output alone.
        FDateTime Parsed = Untouched;
        const bool bParsed = Case.bIso ? FDateTime::ParseIso8601(Case.Text, Parsed)
                                       : FDateTime::Parse(FString(Case.Text), Parsed);
        EXPECT_EQ(bParsed, Case.bParsed) << Utf8(Case.Text);
        EXPECT_EQ(Parsed, Case.bParsed ? Case.Expected : Untouched) << Utf8(Case.Text);
    }
    const FDateTime Date(1999, 12, 31, 23, 59, 58, 999);
    FDateTime Back;
    ASSERT_TRUE(FDateTime::ParseIso8601(*Date.ToIso8601(), Back));
    EXPECT_EQ(Back, Date);
}

TEST(Host_DateTime, UnixAndPosixTimes)
{
    struct FCase
    {
        int64 UnixTime;
        FDateTime Date;
    };
    const FCase Cases[] = {
        {0, FDateTime(1970, 1, 1)},
        {951782400, FDateTime(2000, 2, 29)},
        {-86400, FDateTime(1969, 12, 31)},
        {253402300799, FDateTime(9999, 12, 31, 23, 59, 59)},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FDateTime::FromUnixTimestamp(Case.UnixTime), Case.Date) << Case.UnixTime;
        EXPECT_EQ(Case.Date.ToUnixTimestamp(), Case.UnixTime) << Case.UnixTime;
    }
    EXPECT_EQ((FDateTime(1970, 1, 1) - FTimespan::FromMilliseconds(1)).ToUnixTimestamp(), -1);  // rounds down
    // 2^60 seconds lies far beyond year 9999, so the result is clamped and does not overflow.
    EXPECT_EQ(FDateTime::FromUnixTimestamp(int64(1) << 60), FDateTime::MaxValue());

    // The nanosecond part counts forward even before 1970: -2 s plus 0.5 s is -1.5 s, or
    // 23:59:58.5 on the last day of 1969. Converting back must give the same split, not -1 and a
    // negative fraction.
    timespec Before1970{-2, 500000000};
    const FDateTime FromPosix = FDateTime::FromPosixTimespec(Before1970);
    EXPECT_EQ(FromPosix, FDateTime(1969, 12, 31, 23, 59, 58, 500));
    timespec Back{};
    FromPosix.ToPosixTimespec(Back);
    EXPECT_EQ(Back.tv_sec, -2);
    EXPECT_EQ(Back.tv_nsec, 500000000);
}

TEST(Host_DateTime, ClocksAgreeWithTheSystem)
{
    const time_t System = time(nullptr);
    const FDateTime Utc = FDateTime::UtcNow();
    // The clocks are read one after the other and time() counts whole seconds, so exact equality
    // would fail at random.
    EXPECT_LE(std::abs(Utc.ToUnixTimestamp() - int64(System)), 2);

    tm Local{};
    localtime_r(&System, &Local);
    // Now is local and UtcNow is not, so their difference is the zone offset, which tm_gmtoff
    // gives in seconds east of UTC.
    const double OffsetSeconds = (FDateTime::Now() - FDateTime::UtcNow()).GetTotalSeconds();
    EXPECT_NEAR(OffsetSeconds, double(Local.tm_gmtoff), 2.0);
    EXPECT_EQ(FDateTime::Today().GetTimeOfDay(), FTimespan::Zero());
}

TEST(Host_DateTime, InvalidFieldsStopTheProcess)
{
    // The threadsafe style runs the test binary again for the dying statement, so threads already
    // running here cannot upset the child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(FDateTime(2023, 2, 29), "Invalid date 2023-2-29");
}
