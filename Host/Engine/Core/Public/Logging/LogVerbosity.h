#pragma once

// How much a log line matters, from Fatal (stops the process) to VeryVerbose. A category lets a line through when
// the line's verbosity is at most the category's.

#include "CoreTypes.h"

namespace ELogVerbosity
{
    enum Type : uint8
    {
        NoLogging = 0,
        Fatal,
        Error,
        Warning,
        Display,
        Log,
        Verbose,
        VeryVerbose,
        All = VeryVerbose,
        NumVerbosity,
        VerbosityMask = 0xf,
    };
}

static_assert(ELogVerbosity::NumVerbosity - 1 < ELogVerbosity::VerbosityMask, "verbosities must fit the mask");

// "Error", "Warning", ...; "Unknown" for a value outside the enumeration.
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

// Host API: the verbosity named by Text, ignoring case ("verbose", "All"); false for anything else.
CORE_API bool ParseLogVerbosityFromString(const TCHAR* Text, ELogVerbosity::Type& OutVerbosity);
