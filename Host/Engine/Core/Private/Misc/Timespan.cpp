/*
 * Builds, formats, parses and scales time spans stored as one signed 64-bit count of ticks.
 * Integer parts are summed in 128 bits and must fit the range, while every route through double
 * goes by way of FromTicksDouble, which rounds and clamps instead of failing. Formatting splits
 * the unsigned size into fields and prints the sign on its own. Parsing accepts the default output
 * of ToString and reads it through FTimeTextReader.
 */
#include "Misc/Timespan.h"

#include "Misc/AssertionMacros.h"
#include "TimeTextReader.h"

#include <cmath>

namespace
{
    int64 TicksFromParts(int64 Days, int64 Hours, int64 Minutes, int64 Seconds, int64 FractionNano)
    {
        // The sum is made in 128 bits so that the range check sees the true total: int32 days
        // alone can exceed what int64 ticks hold. Parts may differ in sign, so 1 hour and -30
        // minutes make 30 minutes. The fraction is cut towards zero to whole ticks.
        const __int128 Total = (__int128(Days) * 86400 + __int128(Hours) * 3600 + __int128(Minutes) * 60 + Seconds) *
                                   ETimespan::TicksPerSecond +
                               FractionNano / ETimespan::NanosecondsPerTick;
        checkf(Total >= ETimespan::MinTicks && Total <= ETimespan::MaxTicks, TEXT("Timespan out of range"));
        return int64(Total);
    }

    // The size of a span without its sign; MinValue has no positive twin in int64.
    uint64 Magnitude(int64 Ticks)
    {
        // Adding 1 before negating keeps the smallest int64 from overflowing; the 1 is given back
        // after the change to unsigned.
        return Ticks < 0 ? uint64(-(Ticks + 1)) + 1 : uint64(Ticks);
    }
}

FTimespan::FTimespan(int32 Hours, int32 Minutes, int32 Seconds) : Ticks(TicksFromParts(0, Hours, Minutes, Seconds, 0))
{
}

FTimespan::FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds)
    : Ticks(TicksFromParts(Days, Hours, Minutes, Seconds, 0))
{
}

FTimespan::FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
    : Ticks(TicksFromParts(Days, Hours, Minutes, Seconds, FractionNano))
{
}

FString FTimespan::ToString() const
{
    // Days are shown only when there are any; a span of minus one and a half seconds prints as
    // "-00:00:01.500".
    return ToString(GetDays() == 0 ? TEXT("%n%h:%m:%s.%f") : TEXT("%n%d.%h:%m:%s.%f"));
}

// Expands the '%' codes and copies everything else. A null format gives an empty string.
FString FTimespan::ToString(const TCHAR* Format) const
{
    // All fields come from the size, so none carries a sign of its own; a negative span shows it
    // only where the format has %n or %N.
    const uint64 Size = Magnitude(Ticks);
    const uint64 Fraction = Size % ETimespan::TicksPerSecond;
    const uint64 WholeSeconds = Size / ETimespan::TicksPerSecond;
    const unsigned long long Days = WholeSeconds / 86400;
    const int32 Hours = int32(WholeSeconds / 3600 % 24);
    const int32 Minutes = int32(WholeSeconds / 60 % 60);
    const int32 Seconds = int32(WholeSeconds % 60);

    FString Result;
    for (const TCHAR* Char = Format; Char && *Char; ++Char)
    {
        // A '%' at the very end is copied as it is, since reading a code after it would step past
        // the terminator.
        if (*Char != TEXT('%') || Char[1] == 0)
        {
            Result.AppendChar(*Char);
            continue;
        }
        switch (*++Char)
        {
            case TEXT('n'): Result += Ticks < 0 ? TEXT("-") : TEXT(""); break;
            case TEXT('N'): Result += Ticks < 0 ? TEXT("-") : TEXT("+"); break;
            case TEXT('d'): Result.Appendf(TEXT("%llu"), Days); break;
            case TEXT('D'): Result.Appendf(TEXT("%08llu"), Days); break;
            case TEXT('h'): Result.Appendf(TEXT("%02d"), Hours); break;
            case TEXT('m'): Result.Appendf(TEXT("%02d"), Minutes); break;
            case TEXT('s'): Result.Appendf(TEXT("%02d"), Seconds); break;
            // Finer digits are cut off, not rounded, so 999.9 milliseconds show as 999 and never
            // spill into the seconds already printed.
            case TEXT('f'): Result.Appendf(TEXT("%03d"), int32(Fraction / ETimespan::TicksPerMillisecond)); break;
            case TEXT('u'): Result.Appendf(TEXT("%06d"), int32(Fraction / ETimespan::TicksPerMicrosecond)); break;
            case TEXT('t'): Result.Appendf(TEXT("%07d"), int32(Fraction)); break;
            // An unknown code prints its own character, which makes "%%" a literal percent sign.
            default: Result.AppendChar(*Char); break;
        }
    }
    return Result;
}

// Reads an optional sign, optional days with a dot, hours, minutes, seconds and an optional
// fraction: "-1.02:03:04.5" is minus 1 day, 2 hours, 3 minutes and 4.5 seconds. OutTimespan is
// written only on success.
bool FTimespan::Parse(const FString& TimespanString, FTimespan& OutTimespan)
{
    FTimeTextReader Reader(*TimespanString);
    TCHAR Sign = TEXT('+');
    // The sign is optional; without one the preset '+' stays.
    Reader.SkipAnyOf(TEXT("+-"), Sign);

    int32 Days = 0;
    int32 Hours = 0;
    int32 Minutes = 0;
    int32 Seconds = 0;
    int32 Leading = 0;
    // Seven digits of days always fit the range.
    if (!Reader.ReadNumber(1, 7, Leading))
    {
        return false;
    }
    // The first number is days or hours depending on what follows it, so it is read before its
    // meaning is known.
    if (Reader.Skip(TEXT('.')))
    {
        Days = Leading;
        if (!Reader.ReadNumber(1, 2, Hours))
        {
            return false;
        }
    }
    else
    {
        Hours = Leading;
    }
    int64 FractionTicks = 0;
    const bool bClock = Reader.Skip(TEXT(':')) && Reader.ReadNumber(2, 2, Minutes) && Reader.Skip(TEXT(':')) &&
                        Reader.ReadNumber(2, 2, Seconds);
    // A missing fraction is fine, but a dot must be followed by at least one digit.
    const bool bFraction = !Reader.Skip(TEXT('.')) || Reader.ReadFraction(ETimespan::TicksPerSecond, FractionTicks);
    // Two digits can still spell 99, so the ranges are checked here. Hours stop at 23 even without
    // days, so "24:00:00" is refused and has to be written "1.00:00:00".
    if (!bClock || !bFraction || !Reader.AtEnd() || Hours > 23 || Minutes > 59 || Seconds > 59)
    {
        return false;
    }
    const int64 Total = TicksFromParts(Days, Hours, Minutes, Seconds, 0) + FractionTicks;
    // The total is never negative before the sign is applied, so negating it cannot overflow.
    OutTimespan = FTimespan(Sign == TEXT('-') ? -Total : Total);
    return true;
}

FTimespan FTimespan::FromTicksDouble(double InTicks)
{
    // NaN fails both limit checks below and has no int64 value to convert to, so it is caught
    // first.
    if (std::isnan(InTicks))
    {
        return Zero();
    }
    // Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
    const double Rounded = std::floor(InTicks + 0.5);
    // 2^63 as a double: anything at or beyond it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    if (Rounded >= Limit)
    {
        return MaxValue();
    }
    // Strictly below, because -2^63 itself is the smallest int64 and still fits.
    if (Rounded < -Limit)
    {
        return MinValue();
    }
    return FTimespan(int64(Rounded));
}

FTimespan FTimespan::FromDays(double Days)
{
    return FromTicksDouble(Days * ETimespan::TicksPerDay);
}

FTimespan FTimespan::FromHours(double Hours)
{
    return FromTicksDouble(Hours * ETimespan::TicksPerHour);
}

FTimespan FTimespan::FromMinutes(double Minutes)
{
    return FromTicksDouble(Minutes * ETimespan::TicksPerMinute);
}

FTimespan FTimespan::FromSeconds(double Seconds)
{
    return FromTicksDouble(Seconds * ETimespan::TicksPerSecond);
}

FTimespan FTimespan::FromMilliseconds(double Milliseconds)
{
    return FromTicksDouble(Milliseconds * ETimespan::TicksPerMillisecond);
}

FTimespan FTimespan::FromMicroseconds(double Microseconds)
{
    return FromTicksDouble(Microseconds * ETimespan::TicksPerMicrosecond);
}

FTimespan FTimespan::operator*(double Scalar) const
{
    // Above 2^53 ticks a double can no longer hold every whole number, so even multiplying by 1
    // may change a very long span slightly.
    return FromTicksDouble(double(Ticks) * Scalar);
}

FTimespan FTimespan::operator/(double Scalar) const
{
    // Dividing by zero gives an infinity, which clamps to MaxValue or MinValue by sign; a zero
    // span divided by zero is NaN and comes back as zero.
    return FromTicksDouble(double(Ticks) / Scalar);
}
