/*
 * Logs a failed null check and hands the result back, so a caller can test and report in one
 * condition.
 */
#include "ArcwrightLog.h"

bool ArcwrightLog::LogIfNull(bool bIsNull, const TCHAR* Expression, uint32 Line)
{
    if (bIsNull)
    {
        UE_LOG(LogArcwright, Error, TEXT("(%u) '%s' is null"), Line, Expression);
    }
    return bIsNull;
}
