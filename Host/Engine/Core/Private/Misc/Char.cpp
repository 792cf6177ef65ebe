/*
 * Maps case and classifies characters beyond ASCII from small fixed tables, independent of the C
 * library's locale. Letters lie in ranges that either shift by a fixed distance or alternate
 * between upper and lower case, and a few exceptions have constants of their own. Both mappings
 * use the same ranges in opposite directions and return a character they do not cover unchanged.
 * The letter test is built on the mappings, so a change to a range affects all three.
 */
#include "Misc/Char.h"

namespace
{
    struct FCaseRange
    {
        uint32 First;
        uint32 Last;
        int32 ToLowerDelta;
    };

    // Upper-case ranges whose lower case is a fixed distance away.
    constexpr FCaseRange ShiftedUpperRanges[] = {
        {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0386, 0x0386, 0x26}, {0x0388, 0x038A, 0x25},
        {0x038C, 0x038C, 0x40}, {0x038E, 0x038F, 0x3F}, {0x0391, 0x03A1, 0x20}, {0x03A3, 0x03AB, 0x20},
        {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
    };

    // Latin Extended-A alternates upper and lower case; these ranges start on an upper-case letter.
    constexpr FCaseRange AlternatingRanges[] = {
        {0x0100, 0x012F, 1}, {0x0132, 0x0137, 1}, {0x0139, 0x0148, 1}, {0x014A, 0x0177, 1}, {0x0179, 0x017E, 1},
    };

    // Its capital lies far from the other Latin-1 capitals, in the gap between two alternating
    // ranges, so neither table can hold the pair.
    constexpr uint32 YWithDiaeresis = 0x00FF;
    constexpr uint32 CapitalYWithDiaeresis = 0x0178;
    // Sigma has two lower-case forms that share one capital. Lower-casing 0x03A3 gives 0x03C3
    // through its range, so this mapping runs one way only.
    constexpr uint32 FinalSigma = 0x03C2;
    constexpr uint32 CapitalSigma = 0x03A3;

    // Letters without a simple case partner that are still letters.
    constexpr uint32 UncasedLetters[] = {0x00AA, 0x00B5, 0x00BA, 0x00DF, 0x0130, 0x0131, 0x0138, 0x0149, 0x017F, 0x0390, 0x03B0};

    constexpr uint32 WhitespaceBeyondAscii[] = {0x0085, 0x00A0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
}

namespace UE::Core::Private
{
    TCHAR ToUpperBeyondAscii(TCHAR Char)
    {
        const uint32 Code = Char;
        if (Code == YWithDiaeresis)
        {
            return TCHAR(CapitalYWithDiaeresis);
        }
        if (Code == FinalSigma)
        {
            return TCHAR(CapitalSigma);
        }
        for (const FCaseRange& Range : ShiftedUpperRanges)
        {
            // Moves the range to its lower-case side: 0x0450 lies within 0x0400 to 0x040F plus
            // 0x50 and gives 0x0400.
            if (Code >= Range.First + Range.ToLowerDelta && Code <= Range.Last + Range.ToLowerDelta)
            {
                return TCHAR(Code - Range.ToLowerDelta);
            }
        }
        for (const FCaseRange& Range : AlternatingRanges)
        {
            // Parity is counted from First because some ranges start on an odd code: 0x013A is 1
            // past 0x0139, so it is lower case.
            if (Code >= Range.First && Code <= Range.Last && (Code - Range.First) % 2 == 1)
            {
                return TCHAR(Code - 1);
            }
        }
        return Char;
    }

    TCHAR ToLowerBeyondAscii(TCHAR Char)
    {
        const uint32 Code = Char;
        if (Code == CapitalYWithDiaeresis)
        {
            return TCHAR(YWithDiaeresis);
        }
        for (const FCaseRange& Range : ShiftedUpperRanges)
        {
            if (Code >= Range.First && Code <= Range.Last)
            {
                return TCHAR(Code + Range.ToLowerDelta);
            }
        }
        for (const FCaseRange& Range : AlternatingRanges)
        {
            if (Code >= Range.First && Code <= Range.Last && (Code - Range.First) % 2 == 0)
            {
                return TCHAR(Code + 1);
            }
        }
        return Char;
    }

    bool IsWhitespaceBeyondAscii(TCHAR Char)
    {
        if (Char >= 0x2000 && Char <= 0x200A)
        {
            return true;
        }
        for (const uint32 Space : WhitespaceBeyondAscii)
        {
            if (Char == Space)
            {
                return true;
            }
        }
        return false;
    }

    bool IsAlphaBeyondAscii(TCHAR Char)
    {
        // A letter with a case partner is changed by one of the two mappings; the loop below finds
        // those without one.
        if (ToUpperBeyondAscii(Char) != Char || ToLowerBeyondAscii(Char) != Char)
        {
            return true;
        }
        for (const uint32 Letter : UncasedLetters)
        {
            if (Char == Letter)
            {
                return true;
            }
        }
        return false;
    }
}
