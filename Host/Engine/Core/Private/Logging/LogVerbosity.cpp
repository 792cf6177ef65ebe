/*
 * Converts log verbosities to names and back through one table, where the first matching entry
 * wins.
 */
#include "Logging/LogVerbosity.h"

#include "Misc/CString.h"

namespace
{
    struct FVerbosityName
    {
        ELogVerbosity::Type Verbosity;
        const TCHAR* Name;
    };

    // All is the same value as VeryVerbose, so it is only ever parsed, never printed.
    constexpr FVerbosityName VerbosityNames[] = {
        {ELogVerbosity::NoLogging, TEXT("NoLogging")}, {ELogVerbosity::Fatal, TEXT("Fatal")},
        {ELogVerbosity::Error, TEXT("Error")},         {ELogVerbosity::Warning, TEXT("Warning")},
        {ELogVerbosity::Display, TEXT("Display")},     {ELogVerbosity::Log, TEXT("Log")},
        {ELogVerbosity::Verbose, TEXT("Verbose")},     {ELogVerbosity::VeryVerbose, TEXT("VeryVerbose")},
        {ELogVerbosity::All, TEXT("All")},
    };
}

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
    for (const FVerbosityName& Entry : VerbosityNames)
    {
        // Bits outside the mask are ignored, so a level that carries extra flags still gets its
        // plain name.
        if (Entry.Verbosity == (Verbosity & ELogVerbosity::VerbosityMask))
        {
            return Entry.Name;
        }
    }
    return TEXT("Unknown");
}

// Letter case does not matter: "warning" gives Warning. For null or unknown text the result is
// false and OutVerbosity keeps its value.
bool ParseLogVerbosityFromString(const TCHAR* Text, ELogVerbosity::Type& OutVerbosity)
{
    for (const FVerbosityName& Entry : VerbosityNames)
    {
        // Text is tested first so that Stricmp is not called with null.
        if (Text && FCString::Stricmp(Text, Entry.Name) == 0)
        {
            OutVerbosity = Entry.Verbosity;
            return true;
        }
    }
    return false;
}
