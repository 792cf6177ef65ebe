/*
 * Splits a command line into arguments in one pass: blanks outside quotes end an argument, quotes
 * group text and are dropped, and a null line gives an empty list.
 */
#include "HAL/PlatformProcess.h"

TArray<FString> FPlatformProcess::SplitCommandLine(const TCHAR* Parms)
{
    TArray<FString> Arguments;
    if (Parms == nullptr)
    {
        return Arguments;
    }
    FString Current;
    bool bInArgument = false;
    bool bQuoted = false;
    for (const TCHAR* Char = Parms; *Char != 0; ++Char)
    {
        // Only a quote or another backslash can be escaped; before any other character the
        // backslash is kept, so C:\dir stays whole.
        if (*Char == TEXT('\\') && (Char[1] == TEXT('"') || Char[1] == TEXT('\\')))
        {
            Current.AppendChar(*++Char);
            bInArgument = true;
        }
        else if (*Char == TEXT('"'))
        {
            bQuoted = !bQuoted;
            // Set although no character was added, so that "" yields an empty argument.
            bInArgument = true;
        }
        else if (!bQuoted && (*Char == TEXT(' ') || *Char == TEXT('\t')))
        {
            if (bInArgument)
            {
                Arguments.Add(MoveTemp(Current));
                Current.Reset();
                bInArgument = false;
            }
        }
        else
        {
            Current.AppendChar(*Char);
            bInArgument = true;
        }
    }
    if (bInArgument)
    {
        Arguments.Add(MoveTemp(Current));
    }
    return Arguments;
}
