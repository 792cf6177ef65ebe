#pragma once

// Log categories and UE_LOG, as the engine has them.
//
//     DECLARE_LOG_CATEGORY_EXTERN(LogMyModule, Log, All);    // header: default Log, lines up to All compiled in
//     DEFINE_LOG_CATEGORY(LogMyModule);                       // one source file
//     UE_LOG(LogMyModule, Warning, TEXT("%s is %d"), *Name, Value);
//
// A line more verbose than the category's compile-time verbosity is not compiled in; one more verbose than the
// category's current verbosity is neither formatted nor written. Fatal lines are always written, then the process
// aborts. Formats are TCHAR with C varargs, as for FString::Printf.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#include <type_traits>

namespace UE::Logging::Private
{
    // Hands a line to the console and the host's sinks. Any thread.
    CORE_API void WriteLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);

    // Writes the line, where it came from, and aborts.
    [[noreturn]] CORE_API void WriteFatalLog(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line,
                                             const FString& Message);

    template <typename CategoryType>
    constexpr bool IsCompiledIn(ELogVerbosity::Type Verbosity)
    {
        return (Verbosity & ELogVerbosity::VerbosityMask) <= std::remove_cvref_t<CategoryType>::CompileTimeVerbosity;
    }

    constexpr bool IsFatal(ELogVerbosity::Type Verbosity)
    {
        return (Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal;
    }
}

#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                              \
    do                                                                                                            \
    {                                                                                                             \
        if constexpr (UE::Logging::Private::IsFatal(ELogVerbosity::Verbosity))                                    \
        {                                                                                                         \
            UE::Logging::Private::WriteFatalLog(CategoryName, __FILE__, __LINE__,                                 \
                                                FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__));              \
        }                                                                                                         \
        else if constexpr (UE::Logging::Private::IsCompiledIn<decltype(CategoryName)>(ELogVerbosity::Verbosity))  \
        {                                                                                                         \
            if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                             \
            {                                                                                                     \
                UE::Logging::Private::WriteLog(CategoryName, ELogVerbosity::Verbosity,                            \
                                               FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__));               \
            }                                                                                                     \
        }                                                                                                         \
    } while (false)

// Like the engine's, the condition is evaluated only when the category lets the line through.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                                  \
    do                                                                                                            \
    {                                                                                                             \
        if (UE::Logging::Private::IsFatal(ELogVerbosity::Verbosity) ||                                            \
            !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                 \
        {                                                                                                         \
            if (Condition)                                                                                        \
            {                                                                                                     \
                UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);                               \
            }                                                                                                     \
        }                                                                                                         \
    } while (false)

// True when a line of that verbosity would be written now.
#define UE_LOG_ACTIVE(CategoryName, Verbosity)                                                                    \
    (UE::Logging::Private::IsCompiledIn<decltype(CategoryName)>(ELogVerbosity::Verbosity) &&                      \
     !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

#define UE_LOG_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                                \
    struct FLogCategory##CategoryName                                                                             \
        : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>               \
    {                                                                                                             \
        FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                       \
    }

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                         \
    extern UE_LOG_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity) CategoryName

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName

// A category private to one source file.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                          \
    static UE_LOG_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity) CategoryName

// A category that belongs to a class: declared inside it, defined once with DEFINE_LOG_CATEGORY_CLASS.
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                          \
    UE_LOG_CATEGORY_TYPE(CategoryName, DefaultVerbosity, CompileTimeVerbosity);                                   \
    static FLogCategory##CategoryName CategoryName

#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
