/*
 * Tracks the live log categories and lets their verbosity be changed by name. Each category
 * registers with one process-wide registry when constructed and leaves it when destroyed. A level
 * set by name is both applied and remembered, so a category constructed later takes it on. The
 * registry's mutex guards the list and the settings, while a category's own level is atomic and is
 * clamped to its compile-time limit whenever it is stored.
 */
#include "Logging/LogCategory.h"

#include "Containers/Array.h"
#include "Containers/Map.h"

#include <mutex>

namespace
{
    // Categories come and go with their libraries; settings by name outlive them.
    class FRegistry
    {
    public:
        static FRegistry& Get()
        {
            // Built when first needed, whatever order static initialisers run in. A static
            // category's constructor completes after the registry's, so the registry is destroyed
            // later and is still there for Unregister.
            static FRegistry Registry;
            return Registry;
        }

        void Register(FLogCategoryBase& Category)
        {
            std::lock_guard Lock(Mutex);
            Categories.Add(&Category);
            // A setting made before this category existed replaces its default.
            if (const ELogVerbosity::Type* Setting = Settings.Find(Category.GetCategoryName()))
            {
                Category.SetVerbosity(*Setting);
            }
        }

        void Unregister(FLogCategoryBase& Category)
        {
            std::lock_guard Lock(Mutex);
            // The last entry fills the gap, so the list keeps no order. If several categories
            // share a name, GetVerbosity reports whichever comes first.
            Categories.RemoveSingleSwap(&Category);
        }

        // False means that no live category has the name; the setting is kept all the same. The
        // loop does not stop at a match, as several categories may share a name.
        bool SetVerbosity(FName CategoryName, ELogVerbosity::Type Verbosity)
        {
            std::lock_guard Lock(Mutex);
            Settings.Add(CategoryName, Verbosity);
            bool bFound = false;
            for (FLogCategoryBase* Category : Categories)
            {
                if (Category->GetCategoryName() == CategoryName)
                {
                    Category->SetVerbosity(Verbosity);
                    bFound = true;
                }
            }
            return bFound;
        }

        bool GetVerbosity(FName CategoryName, ELogVerbosity::Type& OutVerbosity)
        {
            std::lock_guard Lock(Mutex);
            for (const FLogCategoryBase* Category : Categories)
            {
                if (Category->GetCategoryName() == CategoryName)
                {
                    OutVerbosity = Category->GetVerbosity();
                    return true;
                }
            }
            return false;
        }

        void Reset()
        {
            std::lock_guard Lock(Mutex);
            // Without this, a category registered after the reset would still take an old setting.
            Settings.Empty();
            for (FLogCategoryBase* Category : Categories)
            {
                Category->SetVerbosity(Category->GetDefaultVerbosity());
            }
        }

    private:
        std::mutex Mutex;
        TArray<FLogCategoryBase*> Categories;
        TMap<FName, ELogVerbosity::Type> Settings;
    };

    // Larger values are more talkative, so the smaller one wins: with a limit of Warning, Verbose
    // becomes Warning and Error stays Error.
    ELogVerbosity::Type Clamp(ELogVerbosity::Type Verbosity, ELogVerbosity::Type CompileTimeVerbosity)
    {
        const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
        return Level < CompileTimeVerbosity ? Level : CompileTimeVerbosity;
    }
}

FLogCategoryBase::FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
                                   ELogVerbosity::Type InCompileTimeVerbosity)
    : CategoryName(InCategoryName),
      DefaultVerbosity(Clamp(InDefaultVerbosity, InCompileTimeVerbosity)),
      CompileTimeVerbosity(InCompileTimeVerbosity),
      Verbosity(DefaultVerbosity)
{
    // Registering comes last because it reads the name and may call SetVerbosity, which needs the
    // compile-time limit.
    FRegistry::Get().Register(*this);
}

FLogCategoryBase::~FLogCategoryBase()
{
    FRegistry::Get().Unregister(*this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
    Verbosity.store(Clamp(NewVerbosity, CompileTimeVerbosity), std::memory_order_relaxed);
}

bool FLogCategoryRegistry::SetVerbosity(FName CategoryName, ELogVerbosity::Type Verbosity)
{
    return FRegistry::Get().SetVerbosity(CategoryName, Verbosity);
}

bool FLogCategoryRegistry::GetVerbosity(FName CategoryName, ELogVerbosity::Type& OutVerbosity)
{
    return FRegistry::Get().GetVerbosity(CategoryName, OutVerbosity);
}

void FLogCategoryRegistry::ResetForTests()
{
    FRegistry::Get().Reset();
}
