#pragma once

// FDateTime: a moment as 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar, up
// to 9999-12-31 23:59:59.9999999. A value carries no time zone: Now() is local time, UtcNow() is UTC.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Timespan.h"
#include "Templates/TypeHash.h"

#include <compare>

struct timespec;

enum class EDayOfWeek : uint8
{
    Monday = 0,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday,
};

enum class EMonthOfYear : uint8
{
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
};

struct CORE_API FDateTime
{
    constexpr FDateTime() = default;
    constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
    // The fields must form a valid date and time (see Validate); a check failure otherwise.
    FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0,
              int32 Millisecond = 0);

    constexpr int64 GetTicks() const { return Ticks; }

    // Midnight of the same day.
    FDateTime GetDate() const { return FDateTime(Ticks - Ticks % ETimespan::TicksPerDay); }
    void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
    int32 GetYear() const;
    int32 GetMonth() const;
    EMonthOfYear GetMonthOfYear() const { return EMonthOfYear(GetMonth()); }
    int32 GetDay() const;
    EDayOfWeek GetDayOfWeek() const;
    // 1 to 366.
    int32 GetDayOfYear() const;
    int32 GetHour() const { return int32(Ticks / ETimespan::TicksPerHour % 24); }
    // 1 to 12.
    int32 GetHour12() const;
    int32 GetMinute() const { return int32(Ticks / ETimespan::TicksPerMinute % 60); }
    int32 GetSecond() const { return int32(Ticks / ETimespan::TicksPerSecond % 60); }
    int32 GetMillisecond() const { return int32(Ticks / ETimespan::TicksPerMillisecond % 1000); }
    FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
    bool IsMorning() const { return GetHour() < 12; }
    bool IsAfternoon() const { return GetHour() >= 12; }

    // "yyyy.mm.dd-hh.mm.ss", the engine's usual form.
    FString ToString() const;

    // %Y year, %y year in two digits, %m month, %d day, %D day of the year (3 digits), %H hour, %h hour of 12,
    // %M minute, %S second (two digits each), %s millisecond (3 digits), %a "am"/"pm", %A "AM"/"PM"; any other
    // character after % stands for itself.
    FString ToString(const TCHAR* Format) const;

    // "yyyy-mm-ddThh:mm:ss.sssZ". The Z is written whatever the value: callers pass UTC.
    FString ToIso8601() const;

    // Whole seconds since 1970-01-01 00:00:00, rounded down.
    int64 ToUnixTimestamp() const;
    static FDateTime FromUnixTimestamp(int64 UnixTime);

    // Host API: the platform's file and clock times.
    static FDateTime FromPosixTimespec(const timespec& Time);
    void ToPosixTimespec(timespec& OutTime) const;

    static FDateTime Now();
    static FDateTime UtcNow();
    static FDateTime Today() { return Now().GetDate(); }

    // "yyyy.mm.dd-hh.mm.ss" with an optional ".mmm" (or ":mmm") of milliseconds, or "yyyy.mm.dd" alone. False,
    // OutDateTime untouched, for anything else or a date that does not exist.
    static bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);

    // "yyyy-mm-dd" optionally followed by "Thh:mm[:ss[.fraction]]" and "Z" or an offset "+hh:mm", "-hh:mm",
    // "+hhmm" or "+hh"; a value with an offset is turned into UTC. False, OutDateTime untouched, otherwise.
    static bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);

    static bool IsLeapYear(int32 Year);
    // 0 for a month outside 1 to 12.
    static int32 DaysInMonth(int32 Year, int32 Month);
    static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
    static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
                         int32 Millisecond);

    static constexpr FDateTime MinValue() { return FDateTime(0); }
    static constexpr FDateTime MaxValue() { return FDateTime(3652059 * ETimespan::TicksPerDay - 1); }

    constexpr FDateTime operator+(const FTimespan& Other) const { return FDateTime(Ticks + Other.GetTicks()); }
    constexpr FDateTime operator-(const FTimespan& Other) const { return FDateTime(Ticks - Other.GetTicks()); }
    constexpr FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
    FDateTime& operator+=(const FTimespan& Other) { return *this = *this + Other; }
    FDateTime& operator-=(const FTimespan& Other) { return *this = *this - Other; }

    constexpr auto operator<=>(const FDateTime& Other) const = default;

    friend uint32 GetTypeHash(const FDateTime& DateTime) { return GetTypeHash(DateTime.Ticks); }

private:
    int64 Ticks = 0;
};
