#pragma once

// FTimespan: a signed length of time in 100-nanosecond ticks, as the engine counts them.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

#include <compare>
#include <limits>

namespace ETimespan
{
    inline constexpr int64 NanosecondsPerTick = 100;
    inline constexpr int64 TicksPerMicrosecond = 10;
    inline constexpr int64 TicksPerMillisecond = 10000;
    inline constexpr int64 TicksPerSecond = 10000000;
    inline constexpr int64 TicksPerMinute = 600000000;
    inline constexpr int64 TicksPerHour = 36000000000;
    inline constexpr int64 TicksPerDay = 864000000000;
    inline constexpr int64 TicksPerWeek = 6048000000000;
    inline constexpr int64 TicksPerYear = 365 * TicksPerDay;
    inline constexpr int64 MaxTicks = std::numeric_limits<int64>::max();
    inline constexpr int64 MinTicks = std::numeric_limits<int64>::min();
}

struct CORE_API FTimespan
{
    constexpr FTimespan() = default;
    constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
    FTimespan(int32 Hours, int32 Minutes, int32 Seconds);
    FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds);
    FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano);

    // Whole units; for a negative span each is negative or zero, as the engine's.
    int32 GetDays() const { return int32(Ticks / ETimespan::TicksPerDay); }
    int32 GetHours() const { return int32((Ticks / ETimespan::TicksPerHour) % 24); }
    int32 GetMinutes() const { return int32((Ticks / ETimespan::TicksPerMinute) % 60); }
    int32 GetSeconds() const { return int32((Ticks / ETimespan::TicksPerSecond) % 60); }
    int32 GetFractionMilli() const { return GetFractionTicks() / int32(ETimespan::TicksPerMillisecond); }
    int32 GetFractionMicro() const { return GetFractionTicks() / int32(ETimespan::TicksPerMicrosecond); }
    int32 GetFractionNano() const { return int32((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick); }
    int32 GetFractionTicks() const { return int32(Ticks % ETimespan::TicksPerSecond); }

    constexpr int64 GetTicks() const { return Ticks; }
    // The length without its sign.
    FTimespan GetDuration() const { return FTimespan(Ticks >= 0 ? Ticks : -Ticks); }
    constexpr bool IsZero() const { return Ticks == 0; }

    double GetTotalDays() const { return double(Ticks) / ETimespan::TicksPerDay; }
    double GetTotalHours() const { return double(Ticks) / ETimespan::TicksPerHour; }
    double GetTotalMinutes() const { return double(Ticks) / ETimespan::TicksPerMinute; }
    double GetTotalSeconds() const { return double(Ticks) / ETimespan::TicksPerSecond; }
    double GetTotalMilliseconds() const { return double(Ticks) / ETimespan::TicksPerMillisecond; }
    double GetTotalMicroseconds() const { return double(Ticks) / ETimespan::TicksPerMicrosecond; }

    // "[-][d.]hh:mm:ss.fff": the days only when there are any.
    FString ToString() const;

    // %n "-" when negative, %N "-" or "+", %d days, %D days in 8 digits, %h hours, %m minutes, %s seconds (two
    // digits each), %f milliseconds (3 digits), %u microseconds (6), %t ticks of the second (7); any other
    // character after % stands for itself.
    FString ToString(const TCHAR* Format) const;

    // Reads what ToString() writes, the fraction optional and up to seven digits long. False for anything else.
    static bool Parse(const FString& TimespanString, FTimespan& OutTimespan);

    // To the nearest tick. Beyond the range the result stops at MinValue or MaxValue; not-a-number gives Zero.
    static FTimespan FromDays(double Days);
    static FTimespan FromHours(double Hours);
    static FTimespan FromMinutes(double Minutes);
    static FTimespan FromSeconds(double Seconds);
    static FTimespan FromMilliseconds(double Milliseconds);
    static FTimespan FromMicroseconds(double Microseconds);

    static constexpr FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
    static constexpr FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }
    static constexpr FTimespan Zero() { return FTimespan(0); }

    static double Ratio(FTimespan Dividend, FTimespan Divisor)
    {
        return double(Dividend.Ticks) / double(Divisor.Ticks);
    }

    constexpr FTimespan operator+(const FTimespan& Other) const { return FTimespan(Ticks + Other.Ticks); }
    constexpr FTimespan operator-(const FTimespan& Other) const { return FTimespan(Ticks - Other.Ticks); }
    constexpr FTimespan operator-() const { return FTimespan(-Ticks); }
    constexpr FTimespan operator%(const FTimespan& Other) const { return FTimespan(Ticks % Other.Ticks); }
    FTimespan operator*(double Scalar) const;
    FTimespan operator/(double Scalar) const;

    FTimespan& operator+=(const FTimespan& Other) { return *this = *this + Other; }
    FTimespan& operator-=(const FTimespan& Other) { return *this = *this - Other; }
    FTimespan& operator*=(double Scalar) { return *this = *this * Scalar; }
    FTimespan& operator/=(double Scalar) { return *this = *this / Scalar; }

    constexpr auto operator<=>(const FTimespan& Other) const = default;

    friend uint32 GetTypeHash(const FTimespan& Timespan) { return GetTypeHash(Timespan.Ticks); }

private:
    // Rounds to the nearest tick and keeps within the range.
    static FTimespan FromTicksDouble(double InTicks);

    int64 Ticks = 0;
};

inline FTimespan operator*(double Scalar, const FTimespan& Timespan)
{
    return Timespan * Scalar;
}
