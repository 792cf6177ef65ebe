#pragma once

// Loads modules by name, owns their module objects and stops them in reverse order. Game thread only.
//
// A module's library carries IMPLEMENT_MODULE, whose static registrant records the module's name and factory
// here while the library loads; nothing is created then. LoadModule(Name) maps "lib<Name>.so" from the module
// directory unless the name is already registered (a library linked straight into a program), broadcasts
// OnProcessLoadedObjectsCallback() with the name so the object system registers the library's reflected types
// under "/Script/<Name>", then creates the module object and calls its StartupModule.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Logging/LogMacros.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <memory>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogModuleManager, Log, All);

using FModuleFactory = IModuleInterface* (*)();

class CORE_API FModuleManager
{
public:
    // Runs before each module object is created, also for a name seen before, and for libraries linked into
    // the program as well as mapped ones: a listener registers whatever reflected types are still pending.
    DECLARE_MULTICAST_DELEGATE_OneParam(FProcessLoadedObjectsEvent, FName);

    static FModuleManager& Get();

    // Null when the library cannot be mapped, registers no module of that name, or the name is not one
    // (letters, digits and underscores only, so a name never reaches outside the module directory).
    // A loaded module is returned as it is.
    IModuleInterface* LoadModule(const FName InModuleName);

    IModuleInterface* GetModule(const FName InModuleName) const;
    bool IsModuleLoaded(const FName InModuleName) const;

    // Stops and destroys the module object; its library stays mapped, so a later load makes a fresh object.
    bool UnloadModule(const FName InModuleName);

    // Every module that supports automatic shutdown gets PreUnloadCallback, then all are stopped and destroyed,
    // last loaded first. Also the clean slate between tests.
    void ShutdownModules();

    // In load order. A module counts as loaded once its StartupModule has returned, so a module that another
    // loads while starting comes first and stops last.
    TArray<FName> GetLoadedModuleNames() const;

    // Where "lib<Name>.so" is looked for: the directory set here, else the environment's KESTROVA_BINARIES,
    // else the directory of the Core library.
    void SetModuleDirectory(const FString& InDirectory);
    FString GetModuleDirectory() const;

    FProcessLoadedObjectsEvent& OnProcessLoadedObjectsCallback() { return ProcessLoadedObjectsCallback; }

    // Called by IMPLEMENT_MODULE's registrant. The first registration of a name wins.
    void RegisterModule(const FName InModuleName, FModuleFactory InFactory);

    template <typename TModuleInterface>
    static TModuleInterface* LoadModulePtr(const FName InModuleName)
    {
        return static_cast<TModuleInterface*>(Get().LoadModule(InModuleName));
    }

    template <typename TModuleInterface>
    static TModuleInterface& LoadModuleChecked(const FName InModuleName)
    {
        return static_cast<TModuleInterface&>(CheckedModule(Get().LoadModule(InModuleName), InModuleName));
    }

    template <typename TModuleInterface>
    static TModuleInterface* GetModulePtr(const FName InModuleName)
    {
        return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
    }

    template <typename TModuleInterface>
    static TModuleInterface& GetModuleChecked(const FName InModuleName)
    {
        return static_cast<TModuleInterface&>(CheckedModule(Get().GetModule(InModuleName), InModuleName));
    }

private:
    struct FRegisteredModule
    {
        FName Name;
        FModuleFactory Factory = nullptr;
    };

    struct FLoadedModule
    {
        FName Name;
        std::unique_ptr<IModuleInterface> Module;
    };

    FModuleManager() = default;

    // A missing module is fatal for the checked accessors.
    static IModuleInterface& CheckedModule(IModuleInterface* InModule, const FName InModuleName);

    FModuleFactory FindFactory(const FName InModuleName) const;
    bool LoadModuleLibrary(const FName InModuleName);
    int32 FindLoaded(const FName InModuleName) const;

    TArray<FRegisteredModule> RegisteredModules;
    TArray<FLoadedModule> LoadedModules;
    FString ModuleDirectory;
    FProcessLoadedObjectsEvent ProcessLoadedObjectsCallback;
};

// Records the module's name and factory when its library loads.
struct FModuleRegistrant
{
    FModuleRegistrant(const TCHAR* InModuleName, FModuleFactory InFactory)
    {
        FModuleManager::Get().RegisterModule(FName(InModuleName), InFactory);
    }
};

namespace UE::Core::Private
{
    constexpr bool ModuleNamesMatch(const char* A, const char* B)
    {
        while (*A != '\0' && *A == *B)
        {
            ++A;
            ++B;
        }
        return *A == *B;
    }
}

// Inside a module library the registered name must be the library's own, or LoadModule would never find it.
#ifdef UE_MODULE_NAME
#define UE_CHECK_MODULE_NAME(ModuleName) \
    static_assert(UE::Core::Private::ModuleNamesMatch(#ModuleName, UE_MODULE_NAME), \
                  "IMPLEMENT_MODULE names " #ModuleName " but the library is " UE_MODULE_NAME);
#else
#define UE_CHECK_MODULE_NAME(ModuleName)
#endif

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
    UE_CHECK_MODULE_NAME(ModuleName) \
    static FModuleRegistrant ModuleRegistrant##ModuleName( \
        TEXT(#ModuleName), []() -> IModuleInterface* { return new ModuleImplClass(); });

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
    virtual bool IsGameModule() const override { return true; }
};
