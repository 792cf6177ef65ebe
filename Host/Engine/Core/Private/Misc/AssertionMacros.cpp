/*
 * Builds one text from a failed check or ensure and the caller's message, then logs it as fatal
 * for the first and as an error for the second.
 */
#include "Misc/AssertionMacros.h"

#include "Logging/LogMacros.h"

#include <cstdarg>

DEFINE_LOG_CATEGORY_STATIC(LogOutputDevice, Log, All);

namespace
{
    // "<Prefix>: <Expr> [File:<File>] [Line: <Line>]", then the caller's message on its own line if it has one.
    FString Describe(const TCHAR* Prefix, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
                     va_list Args)
    {
        FString Text = FString::Printf(TEXT("%s: %hs [File:%hs] [Line: %d]"), Prefix, Expr, File, Line);
        // A null Format becomes an empty one, which gives an empty message and so no second line.
        const FString Message = FString::PrintfVarArgs(Format ? Format : TEXT(""), Args);
        if (!Message.IsEmpty())
        {
            Text += TEXT("\n");
            Text += Message;
        }
        return Text;
    }
}

void FDebug::AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Text = Describe(TEXT("Assertion failed"), Expr, File, Line, Format, Args);
    va_end(Args);
    UE::Logging::Private::WriteFatalLog(LogOutputDevice, File, Line, Text);
}

void FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Text = Describe(TEXT("Ensure condition failed"), Expr, File, Line, Format, Args);
    va_end(Args);
    // Text is passed as an argument and not as the format, since an expression such as A % B would
    // otherwise be read as a format specifier.
    UE_LOG(LogOutputDevice, Error, TEXT("%s"), *Text);
}
