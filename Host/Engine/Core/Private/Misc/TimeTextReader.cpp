/*
 * Steps a cursor through zero-terminated text, reading numbers, fractions and single separators.
 * Steps that succeed move the cursor past what they read, which lets callers chain them with &&
 * and finish with AtEnd.
 */
#include "TimeTextReader.h"

namespace
{
    bool IsDigit(TCHAR Char)
    {
        return Char >= TEXT('0') && Char <= TEXT('9');
    }
}

bool FTimeTextReader::ReadNumber(int32 MinDigits, int32 MaxDigits, int32& OutValue)
{
    int32 Value = 0;
    int32 Digits = 0;
    // The terminator is not a digit, so the scan cannot run past the end. Callers must keep
    // MaxDigits at 9 or below for the value to be sure to fit an int32.
    while (Digits < MaxDigits && IsDigit(Cursor[Digits]))
    {
        Value = Value * 10 + (Cursor[Digits] - TEXT('0'));
        ++Digits;
    }
    if (Digits < MinDigits)
    {
        return false;
    }
    Cursor += Digits;
    OutValue = Value;
    return true;
}

bool FTimeTextReader::ReadFraction(int64 TicksPerUnit, int64& OutTicks)
{
    if (!IsDigit(*Cursor))
    {
        return false;
    }
    int64 Ticks = 0;
    // With 10,000,000 ticks per unit, "25" adds 2 * 1,000,000 and 5 * 100,000, giving 2,500,000.
    // Once Scale has reached 0, further digits add nothing.
    for (int64 Scale = TicksPerUnit / 10; IsDigit(*Cursor); ++Cursor, Scale /= 10)
    {
        Ticks += (*Cursor - TEXT('0')) * Scale;
    }
    OutTicks = Ticks;
    return true;
}

bool FTimeTextReader::Skip(TCHAR Expected)
{
    // A terminator is never skipped, even on request, as the cursor would leave the text.
    if (*Cursor != Expected || Expected == 0)
    {
        return false;
    }
    ++Cursor;
    return true;
}

bool FTimeTextReader::SkipAnyOf(const TCHAR* Choices, TCHAR& OutChar)
{
    // OutChar is written only on a match, so a caller can preset it with a default for an optional
    // character.
    for (const TCHAR* Choice = Choices; *Choice; ++Choice)
    {
        if (Skip(*Choice))
        {
            OutChar = *Choice;
            return true;
        }
    }
    return false;
}
