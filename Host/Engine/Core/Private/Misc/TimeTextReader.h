#pragma once

// Reads the numbers and separators of date and time texts, one step at a time; each step fails without moving
// when the text does not fit.

#include "CoreTypes.h"

class FTimeTextReader
{
public:
    explicit FTimeTextReader(const TCHAR* InText) : Cursor(InText ? InText : TEXT("")) {}

    // Between MinDigits and MaxDigits decimal digits; a digit after MaxDigits is left for the next step.
    bool ReadNumber(int32 MinDigits, int32 MaxDigits, int32& OutValue);

    // One or more digits read as the fraction of a unit of TicksPerUnit ticks, rounded down to a tick; digits
    // beyond the tick's precision are read and dropped.
    bool ReadFraction(int64 TicksPerUnit, int64& OutTicks);

    bool Skip(TCHAR Expected);
    // One character of Choices, reported in OutChar.
    bool SkipAnyOf(const TCHAR* Choices, TCHAR& OutChar);

    TCHAR Peek() const { return *Cursor; }
    bool AtEnd() const { return *Cursor == 0; }

private:
    const TCHAR* Cursor;
};
