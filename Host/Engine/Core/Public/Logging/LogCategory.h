#pragma once

// A log category: its name, the verbosity it lets through at run time, and the verbosity above which UE_LOG does
// not even compile a line in. Categories register themselves while they exist, so the host can set verbosities
// by name, for categories in libraries loaded later too.

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

struct CORE_API FLogCategoryBase
{
    FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
                     ELogVerbosity::Type InCompileTimeVerbosity);
    ~FLogCategoryBase();

    FLogCategoryBase(const FLogCategoryBase&) = delete;
    FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

    // Any thread.
    bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
    {
        return (VerbosityLevel & ELogVerbosity::VerbosityMask) > Verbosity.load(std::memory_order_relaxed);
    }

    const FName& GetCategoryName() const { return CategoryName; }
    ELogVerbosity::Type GetVerbosity() const { return Verbosity.load(std::memory_order_relaxed); }
    ELogVerbosity::Type GetDefaultVerbosity() const { return DefaultVerbosity; }
    ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }

    // Lines more verbose than the compile-time verbosity do not exist, so the setting never goes above it.
    void SetVerbosity(ELogVerbosity::Type NewVerbosity);

private:
    const FName CategoryName;
    const ELogVerbosity::Type DefaultVerbosity;
    const ELogVerbosity::Type CompileTimeVerbosity;
    std::atomic<ELogVerbosity::Type> Verbosity;
};

template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
    static_assert((InDefaultVerbosity & ELogVerbosity::VerbosityMask) < ELogVerbosity::NumVerbosity,
                  "invalid default verbosity");
    static_assert(InCompileTimeVerbosity < ELogVerbosity::NumVerbosity, "invalid compile-time verbosity");

    static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

    explicit FLogCategory(const TCHAR* InCategoryName)
        : FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
    {
    }
};

// Host API: verbosities by category name, as the engine's "log <Category> <Verbosity>" command sets them.
struct CORE_API FLogCategoryRegistry
{
    // Sets every category of that name now and every one that registers later. False for a name that no
    // category has yet (the setting is kept for when one arrives).
    static bool SetVerbosity(FName CategoryName, ELogVerbosity::Type Verbosity);

    // The verbosity of the first registered category of that name; false when there is none.
    static bool GetVerbosity(FName CategoryName, ELogVerbosity::Type& OutVerbosity);

    // Forgets every setting and puts every category back to its default verbosity.
    static void ResetForTests();
};
