#pragma once

// Every message of the module begins with the source line of the statement that logs it.

#include "Arcwright.h"

// ARCWRIGHT_LOG(Error, "'%s' is null", TEXT("InBuildGun")) logs "(123) 'InBuildGun' is null".
#define ARCWRIGHT_LOG(Verbosity, Format, ...)                                                                      \
    UE_LOG(LogArcwright, Verbosity, TEXT("(%u) ") TEXT(Format), uint32(__LINE__) __VA_OPT__(, ) __VA_ARGS__)

// True when the expression is null, which is then logged as an Error under its own spelling:
// if (ARCWRIGHT_IS_NULL(this->CachedHologram)) { return; } logs "(123) 'this->CachedHologram' is null".
#define ARCWRIGHT_IS_NULL(Expression)                                                                              \
    ArcwrightLog::LogIfNull((Expression) == nullptr, TEXT(#Expression), uint32(__LINE__))

namespace ArcwrightLog
{
    bool LogIfNull(bool bIsNull, const TCHAR* Expression, uint32 Line);
}
