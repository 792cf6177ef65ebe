/*
 * Compares a name with a wildcard pattern in a single loop, going back to the latest '*' on a
 * mismatch.
 */
#include "WildcardMatch.h"

#include "Misc/Char.h"

namespace UE::HAL::Private
{
    bool MatchesWildcard(const FString& Name, const FString& Wildcard)
    {
        // The loop would demand a dot for "*.*" and so refuse a name like "README".
        if (Wildcard == TEXT("*.*") || Wildcard == TEXT("*"))
        {
            return true;
        }
        // Greedy matching with one backtrack point: the last '*' seen.
        const TCHAR* NameChar = *Name;
        const TCHAR* Pattern = *Wildcard;
        const TCHAR* StarPattern = nullptr;
        const TCHAR* StarName = nullptr;
        while (*NameChar != 0)
        {
            if (*Pattern == TEXT('*'))
            {
                StarPattern = ++Pattern;
                StarName = NameChar;
            }
            else if (*Pattern == TEXT('?') || (*Pattern != 0 && FChar::ToLower(*Pattern) == FChar::ToLower(*NameChar)))
            {
                ++Pattern;
                ++NameChar;
            }
            else if (StarPattern != nullptr)
            {
                // The star takes one more character and the rest is tried again: "aab" against
                // "*ab" fails at index 1, restarts there and matches.
                Pattern = StarPattern;
                NameChar = ++StarName;
            }
            else
            {
                return false;
            }
        }
        // With the name used up, only stars can still match.
        while (*Pattern == TEXT('*'))
        {
            ++Pattern;
        }
        return *Pattern == 0;
    }
}
