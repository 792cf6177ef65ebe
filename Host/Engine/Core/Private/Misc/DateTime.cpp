/*
 * Keeps a date and time as one count of ticks from the start of 0001-01-01 and converts it to and
 * from calendar fields, text, Unix seconds and POSIX times. Calendar work goes through a day
 * number: fields become days and then ticks, and the getters divide ticks back into days. Ticks
 * carry no time zone, so callers must know whether a value is local or UTC. The parsers read text
 * into fields, validate them and write their output only on success.
 */
#include "Misc/DateTime.h"

#include "Misc/AssertionMacros.h"
#include "TimeTextReader.h"

#include <time.h>

namespace
{
    // 1970-01-01 counted in days from 0001-01-01.
    constexpr int64 UnixEpochDays = 719162;
    constexpr int64 UnixEpochTicks = UnixEpochDays * ETimespan::TicksPerDay;

    // Days from 0001-01-01 to the date, by the usual era arithmetic of the proleptic Gregorian calendar.
    int64 DaysFromCivil(int64 Year, int64 Month, int64 Day)
    {
        // The year is made to start in March, which puts the leap day last; January and February
        // count towards the year before.
        Year -= Month <= 2;
        // An era is 400 years or 146097 days, after which the calendar repeats. Subtracting 399
        // makes the division round down for negative years, so YearOfEra stays within 0 to 399.
        const int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
        const int64 YearOfEra = Year - Era * 400;
        // From March, month lengths follow a pattern of 153 days in five months, which this
        // integer formula reproduces. 1 January has month index 10 and gives (1530 + 2) / 5 = 306.
        const int64 DayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
        const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
        // 719468 is the number of days from 0000-03-01 to 1970-01-01, so this rebases the count.
        // For 0001-01-01 it gives 306 - 719468 + 719162 = 0.
        return Era * 146097 + DayOfEra - 719468 + UnixEpochDays;
    }

    // Undoes DaysFromCivil in reverse order, so the two must change together.
    void CivilFromDays(int64 Days, int32& OutYear, int32& OutMonth, int32& OutDay)
    {
        const int64 Shifted = Days - UnixEpochDays + 719468;
        const int64 Era = (Shifted >= 0 ? Shifted : Shifted - 146096) / 146097;
        const int64 DayOfEra = Shifted - Era * 146097;
        // Takes out the leap days before dividing by 365. The last term keeps the final day of an
        // era, 146096, in year 399: 145999 / 365 is 399, while 146000 / 365 would be 400.
        const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
        const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
        const int64 MonthFromMarch = (5 * DayOfYear + 2) / 153;
        OutDay = int32(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
        OutMonth = int32(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
        // Hands January and February back to the following calendar year. It reads OutMonth, which
        // must be set first.
        OutYear = int32(YearOfEra + Era * 400 + (OutMonth <= 2));
    }

    // Checks nothing: a field beyond its range carries over, as second 60 does into the next
    // minute.
    int64 TicksFromFields(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
                          int64 FractionTicks)
    {
        return DaysFromCivil(Year, Month, Day) * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour +
               Minute * ETimespan::TicksPerMinute + Second * ETimespan::TicksPerSecond + FractionTicks;
    }

    // Takes 128 bits because a count of seconds turned into ticks can exceed int64; the clamp must
    // come before the narrowing.
    FDateTime ClampedFromTicks(__int128 Ticks)
    {
        if (Ticks < FDateTime::MinValue().GetTicks())
        {
            return FDateTime::MinValue();
        }
        if (Ticks > FDateTime::MaxValue().GetTicks())
        {
            return FDateTime::MaxValue();
        }
        return FDateTime(int64(Ticks));
    }

    // Rounds down where C++ division rounds towards zero: -5 by 10 gives -1, not 0. Divisor must
    // be positive.
    int64 FloorDivide(int64 Value, int64 Divisor)
    {
        const int64 Quotient = Value / Divisor;
        return (Value % Divisor != 0 && Value < 0) ? Quotient - 1 : Quotient;
    }

    // "hh:mm", then optionally ":ss" and a fraction after '.' or ','.
    bool ReadIsoClock(FTimeTextReader& Reader, int32& OutHour, int32& OutMinute, int32& OutSecond,
                      int64& OutFractionTicks)
    {
        if (!(Reader.ReadNumber(2, 2, OutHour) && Reader.Skip(TEXT(':')) && Reader.ReadNumber(2, 2, OutMinute)))
        {
            return false;
        }
        // Without seconds, OutSecond and OutFractionTicks are left alone, so the caller must have
        // set them to zero.
        if (!Reader.Skip(TEXT(':')))
        {
            return true;
        }
        TCHAR Separator;
        return Reader.ReadNumber(2, 2, OutSecond) && (!Reader.SkipAnyOf(TEXT(".,"), Separator) ||
                                                      Reader.ReadFraction(ETimespan::TicksPerSecond, OutFractionTicks));
    }

    // Nothing or "Z" for UTC, else "+hh:mm", "+hhmm" or "+hh" (or with '-'): how far local time is ahead of UTC.
    bool ReadIsoOffset(FTimeTextReader& Reader, int64& OutOffsetTicks)
    {
        TCHAR Sign;
        if (!Reader.SkipAnyOf(TEXT("+-"), Sign))
        {
            Reader.SkipAnyOf(TEXT("Zz"), Sign);
            OutOffsetTicks = 0;
            return true;
        }
        int32 Hours = 0;
        int32 Minutes = 0;
        if (!Reader.ReadNumber(2, 2, Hours))
        {
            return false;
        }
        // Minutes are required after a colon or if any text is left: "+0530" reads 05 and then 30,
        // "+05" stops at the hours and "+05:" is refused.
        const bool bMinutes = Reader.Skip(TEXT(':')) || !Reader.AtEnd();
        if ((bMinutes && !Reader.ReadNumber(2, 2, Minutes)) || Hours > 23 || Minutes > 59)
        {
            return false;
        }
        const int64 Offset = Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute;
        OutOffsetTicks = Sign == TEXT('-') ? -Offset : Offset;
        return true;
    }
}

// Invalid fields assert here, which is why Parse calls Validate before it constructs a date.
FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
    checkf(Validate(Year, Month, Day, Hour, Minute, Second, Millisecond), TEXT("Invalid date %d-%d-%d %d:%d:%d.%d"),
           Year, Month, Day, Hour, Minute, Second, Millisecond);
    Ticks = TicksFromFields(Year, Month, Day, Hour, Minute, Second, Millisecond * ETimespan::TicksPerMillisecond);
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
    CivilFromDays(Ticks / ETimespan::TicksPerDay, OutYear, OutMonth, OutDay);
}

int32 FDateTime::GetYear() const
{
    int32 Year, Month, Day;
    GetDate(Year, Month, Day);
    return Year;
}

int32 FDateTime::GetMonth() const
{
    int32 Year, Month, Day;
    GetDate(Year, Month, Day);
    return Month;
}

int32 FDateTime::GetDay() const
{
    int32 Year, Month, Day;
    GetDate(Year, Month, Day);
    return Day;
}

// Day number 0 becomes enumerator value 0, which must therefore stand for Monday.
EDayOfWeek FDateTime::GetDayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return EDayOfWeek(Ticks / ETimespan::TicksPerDay % 7);
}

int32 FDateTime::GetDayOfYear() const
{
    return int32(Ticks / ETimespan::TicksPerDay - DaysFromCivil(GetYear(), 1, 1)) + 1;
}

// Midnight and noon both leave 0 and are shown as 12, while 13 becomes 1.
int32 FDateTime::GetHour12() const
{
    const int32 Hour = GetHour() % 12;
    return Hour == 0 ? 12 : Hour;
}

FString FDateTime::ToString() const
{
    return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

FString FDateTime::ToString(const TCHAR* Format) const
{
    int32 Year, Month, Day;
    GetDate(Year, Month, Day);
    FString Result;
    for (const TCHAR* Char = Format; Char && *Char; ++Char)
    {
        // A percent sign at the very end is copied as it is; this also keeps the increment below
        // from reaching the terminator.
        if (*Char != TEXT('%') || Char[1] == 0)
        {
            Result.AppendChar(*Char);
            continue;
        }
        switch (*++Char)
        {
            case TEXT('a'): Result += IsMorning() ? TEXT("am") : TEXT("pm"); break;
            case TEXT('A'): Result += IsMorning() ? TEXT("AM") : TEXT("PM"); break;
            case TEXT('d'): Result.Appendf(TEXT("%02d"), Day); break;
            case TEXT('D'): Result.Appendf(TEXT("%03d"), GetDayOfYear()); break;
            case TEXT('m'): Result.Appendf(TEXT("%02d"), Month); break;
            case TEXT('y'): Result.Appendf(TEXT("%02d"), Year % 100); break;
            case TEXT('Y'): Result.Appendf(TEXT("%04d"), Year); break;
            case TEXT('h'): Result.Appendf(TEXT("%02d"), GetHour12()); break;
            case TEXT('H'): Result.Appendf(TEXT("%02d"), GetHour()); break;
            case TEXT('M'): Result.Appendf(TEXT("%02d"), GetMinute()); break;
            case TEXT('S'): Result.Appendf(TEXT("%02d"), GetSecond()); break;
            case TEXT('s'): Result.Appendf(TEXT("%03d"), GetMillisecond()); break;
            // An unknown letter is written without its percent sign, so "%%" gives a single "%".
            default: Result.AppendChar(*Char); break;
        }
    }
    return Result;
}

// The Z is literal: the value is taken to be UTC and is not converted. Anything finer than a
// millisecond is dropped.
FString FDateTime::ToIso8601() const
{
    return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

// Rounds down before 1970 as well, so half a second before the epoch gives -1.
int64 FDateTime::ToUnixTimestamp() const
{
    return FloorDivide(Ticks - UnixEpochTicks, ETimespan::TicksPerSecond);
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
    return ClampedFromTicks(__int128(UnixTime) * ETimespan::TicksPerSecond + UnixEpochTicks);
}

FDateTime FDateTime::FromPosixTimespec(const timespec& Time)
{
    return ClampedFromTicks(__int128(Time.tv_sec) * ETimespan::TicksPerSecond + UnixEpochTicks +
                            Time.tv_nsec / ETimespan::NanosecondsPerTick);
}

void FDateTime::ToPosixTimespec(timespec& OutTime) const
{
    const int64 SinceEpoch = Ticks - UnixEpochTicks;
    // Rounding down leaves a remainder that is never negative, as tv_nsec requires: one tick
    // before the epoch is second -1 plus TicksPerSecond - 1 ticks.
    const int64 Seconds = FloorDivide(SinceEpoch, ETimespan::TicksPerSecond);
    OutTime.tv_sec = time_t(Seconds);
    OutTime.tv_nsec = long((SinceEpoch - Seconds * ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick);
}

FDateTime FDateTime::Now()
{
    timespec Time;
    clock_gettime(CLOCK_REALTIME, &Time);
    tm Local;
    localtime_r(&Time.tv_sec, &Local);
    // tm counts years from 1900 and months from 0. It has no fraction, so that comes from the same
    // clock reading.
    return FDateTime(TicksFromFields(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour,
                                     Local.tm_min, Local.tm_sec, Time.tv_nsec / ETimespan::NanosecondsPerTick));
}

FDateTime FDateTime::UtcNow()
{
    timespec Time;
    clock_gettime(CLOCK_REALTIME, &Time);
    return FromPosixTimespec(Time);
}

// Reads the form that ToString() writes, such as "2024.01.05-13.07.09", optionally with
// milliseconds. A date alone means midnight.
bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
    FTimeTextReader Reader(*DateTimeString);
    int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    if (!(Reader.ReadNumber(4, 4, Year) && Reader.Skip(TEXT('.')) && Reader.ReadNumber(1, 2, Month) &&
          Reader.Skip(TEXT('.')) && Reader.ReadNumber(1, 2, Day)))
    {
        return false;
    }
    if (Reader.Skip(TEXT('-')))
    {
        TCHAR Separator;
        const bool bTime = Reader.ReadNumber(1, 2, Hour) && Reader.Skip(TEXT('.')) &&
                           Reader.ReadNumber(1, 2, Minute) && Reader.Skip(TEXT('.')) &&
                           Reader.ReadNumber(1, 2, Second);
        const bool bMilliseconds =
            !Reader.SkipAnyOf(TEXT(".:"), Separator) || Reader.ReadNumber(1, 3, Millisecond);
        if (!bTime || !bMilliseconds)
        {
            return false;
        }
    }
    if (!Reader.AtEnd() || !Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
    {
        return false;
    }
    OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond);
    return true;
}

bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
    FTimeTextReader Reader(DateTimeString);
    int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    int64 FractionTicks = 0;
    int64 OffsetTicks = 0;
    if (!(Reader.ReadNumber(4, 4, Year) && Reader.Skip(TEXT('-')) && Reader.ReadNumber(2, 2, Month) &&
          Reader.Skip(TEXT('-')) && Reader.ReadNumber(2, 2, Day)))
    {
        return false;
    }
    TCHAR Separator;
    // An offset is read only after a time, so a date followed directly by Z leaves text unread and
    // is refused below.
    if (Reader.SkipAnyOf(TEXT("Tt"), Separator) &&
        !(ReadIsoClock(Reader, Hour, Minute, Second, FractionTicks) && ReadIsoOffset(Reader, OffsetTicks)))
    {
        return false;
    }
    if (!Reader.AtEnd() || !Validate(Year, Month, Day, Hour, Minute, Second, 0))
    {
        return false;
    }
    // The offset is how far local time is ahead, so it is subtracted: 12:00+02:00 becomes 10:00
    // UTC.
    const int64 Ticks = TicksFromFields(Year, Month, Day, Hour, Minute, Second, FractionTicks) - OffsetTicks;
    // The offset can push a valid date at either end of the calendar out of range.
    if (Ticks < MinValue().GetTicks() || Ticks > MaxValue().GetTicks())
    {
        return false;
    }
    OutDateTime = FDateTime(Ticks);
    return true;
}

// 1900 is not a leap year, 2000 is.
bool FDateTime::IsLeapYear(int32 Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

// A bad month gives 0, so that no day is valid in it.
int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
    constexpr int32 Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12)
    {
        return 0;
    }
    return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
                         int32 Millisecond)
{
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) &&
           Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 &&
           Millisecond >= 0 && Millisecond <= 999;
}
