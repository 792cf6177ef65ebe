#pragma once

// The engine's assertions. check, checkf, verify and their kin stop the process in every build: this host exists
// to find faults, so it never carries on past a broken invariant, and the expressions are always evaluated.
// ensure reports a broken expectation once per call site and hands the condition back so the caller can recover.
//
// Formats are TCHAR with C varargs, as for FString::Printf: pass strings as const TCHAR* (*MyString).

#include "CoreTypes.h"

#include <atomic>

struct CORE_API FDebug
{
    // Logs "Assertion failed: <Expr> [File:<File>] [Line: <Line>]" and the message as a Fatal line, then aborts.
    [[noreturn]] static void AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
                                          const TCHAR* Format = TEXT(""), ...);

    // Logs "Ensure condition failed: <Expr> [File:<File>] [Line: <Line>]" and the message as an Error line.
    static void EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format = TEXT(""),
                             ...);
};

#define UE_CHECK_IMPL(Expr, ExprText, ...)                                                                            \
    do                                                                                                                \
    {                                                                                                                 \
        if (!(Expr)) [[unlikely]]                                                                                     \
        {                                                                                                             \
            FDebug::AssertFailed(ExprText, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__);                            \
        }                                                                                                             \
    } while (false)

#define check(Expr) UE_CHECK_IMPL(Expr, #Expr)
#define checkf(Expr, Format, ...) UE_CHECK_IMPL(Expr, #Expr, Format __VA_OPT__(, ) __VA_ARGS__)
#define verify(Expr) UE_CHECK_IMPL(Expr, #Expr)
#define verifyf(Expr, Format, ...) UE_CHECK_IMPL(Expr, #Expr, Format __VA_OPT__(, ) __VA_ARGS__)
// The engine drops these outside debug builds; the host keeps them, it has no build where speed matters more.
#define checkSlow(Expr) UE_CHECK_IMPL(Expr, #Expr)
#define checkfSlow(Expr, Format, ...) UE_CHECK_IMPL(Expr, #Expr, Format __VA_OPT__(, ) __VA_ARGS__)
#define verifySlow(Expr) UE_CHECK_IMPL(Expr, #Expr)
#define checkCode(Code)                                                                                               \
    do                                                                                                                \
    {                                                                                                                 \
        Code;                                                                                                         \
    } while (false)

#define checkNoEntry() FDebug::AssertFailed("Enclosing block should never be called", __FILE__, __LINE__)
#define unimplemented() FDebug::AssertFailed("Unimplemented function called", __FILE__, __LINE__)

// The lambda gives every call site its own flag, so each site reports once however often it fails.
#define UE_ENSURE_IMPL(bAlways, Expr, ExprText, ...)                                                                  \
    (!!(Expr) || [&]() -> bool {                                                                                      \
        static std::atomic<bool> bReported{false};                                                                    \
        if ((bAlways) || !bReported.exchange(true))                                                                   \
        {                                                                                                             \
            FDebug::EnsureFailed(ExprText, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__);                            \
        }                                                                                                             \
        return false;                                                                                                 \
    }())

#define ensure(Expr) UE_ENSURE_IMPL(false, Expr, #Expr)
#define ensureMsgf(Expr, Format, ...) UE_ENSURE_IMPL(false, Expr, #Expr, Format __VA_OPT__(, ) __VA_ARGS__)
#define ensureAlways(Expr) UE_ENSURE_IMPL(true, Expr, #Expr)
#define ensureAlwaysMsgf(Expr, Format, ...) UE_ENSURE_IMPL(true, Expr, #Expr, Format __VA_OPT__(, ) __VA_ARGS__)
