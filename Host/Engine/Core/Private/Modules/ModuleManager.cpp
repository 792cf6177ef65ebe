/*
 * Registers module factories by name and loads, starts, finds and stops the modules they make. A
 * load needs a registered factory; without one it opens the library named after the module, whose
 * registrants are expected to call RegisterModule while it is being mapped. RegisteredModules
 * keeps the factories, and LoadedModules owns the live objects in the order that a full shutdown
 * walks backwards. Nothing here takes a lock, so callers have to keep changes to these lists from
 * overlapping.
 */
#include "Modules/ModuleManager.h"

#include "ModuleLibrary.h"
#include "Misc/AssertionMacros.h"

#include <cstdlib>

DEFINE_LOG_CATEGORY(LogModuleManager);

namespace
{
    // The name becomes part of a library path, so only ASCII letters, digits and underscores pass:
    // "Net_2" does, while "a/b", "a.b" and an empty name do not.
    bool IsValidModuleName(const FString& InName)
    {
        if (InName.IsEmpty())
        {
            return false;
        }
        for (const TCHAR Character : InName)
        {
            const bool bLetter = (Character >= 'A' && Character <= 'Z') || (Character >= 'a' && Character <= 'z');
            const bool bDigit = Character >= '0' && Character <= '9';
            if (!bLetter && !bDigit && Character != '_')
            {
                return false;
            }
        }
        return true;
    }
}

FModuleManager& FModuleManager::Get()
{
    // Never destroyed: registrants of libraries linked into a program run before main, and module objects
    // still loaded at exit must not be torn down after the statics that they use.
    static FModuleManager* const Manager = new FModuleManager();
    // The local static is built on the first call, so a registrant does not depend on the order in
    // which other files set up their statics.
    return *Manager;
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
    // A module that is still starting is listed too, so two modules that load each other in
    // startup get a pointer back instead of recursing; that module may be only partly started.
    if (IModuleInterface* const Loaded = GetModule(InModuleName))
    {
        return Loaded;
    }
    // A factory that is already registered, as for a module linked into the program, needs no
    // library file.
    if (FindFactory(InModuleName) == nullptr && !LoadModuleLibrary(InModuleName))
    {
        return nullptr;
    }

    // Listeners run before the module object exists, and also when the factory was there without
    // opening a library.
    ProcessLoadedObjectsCallback.Broadcast(InModuleName);

    // Not null here: either the test above found a factory, or LoadModuleLibrary confirmed one
    // before it returned true.
    IModuleInterface* const Module = FindFactory(InModuleName)();
    // Listed before it starts, so GetModule finds it during its own startup. The raw pointer stays
    // good when the list moves, because only the owning pointer changes place.
    LoadedModules.Add(FLoadedModule{InModuleName, std::unique_ptr<IModuleInterface>(Module)});
    UE_LOG(LogModuleManager, Verbose, TEXT("Starting module '%s'"), *InModuleName.ToString());
    Module->StartupModule();

    // Modules loaded during this startup were appended after this one; moving it last keeps stop order right.
    // A module that unloaded itself while starting is gone, and its pointer with it.
    const int32 Index = FindLoaded(InModuleName);
    // Comparing pointers also catches a module that unloaded itself and was loaded again under the
    // same name; the caller then gets the new object.
    if (Index == INDEX_NONE || LoadedModules[Index].Module.get() != Module)
    {
        return GetModule(InModuleName);
    }
    // If A loads B while starting, the list goes from A, B to B, A. Shutdown runs backwards, so A
    // stops while B is still there.
    FLoadedModule Started = MoveTemp(LoadedModules[Index]);
    LoadedModules.RemoveAt(Index);
    LoadedModules.Add(MoveTemp(Started));
    return Module;
}

// The manager keeps ownership; the pointer is good until the module is unloaded.
IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
    const int32 Index = FindLoaded(InModuleName);
    return Index == INDEX_NONE ? nullptr : LoadedModules[Index].Module.get();
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
    return FindLoaded(InModuleName) != INDEX_NONE;
}

// Ends the module object only. Its factory stays registered, so a later LoadModule can build a new
// one.
bool FModuleManager::UnloadModule(const FName InModuleName)
{
    const int32 Index = FindLoaded(InModuleName);
    if (Index == INDEX_NONE)
    {
        return false;
    }
    // Out of the list first, so a module that asks for itself while stopping is told it is gone.
    std::unique_ptr<IModuleInterface> Module = MoveTemp(LoadedModules[Index].Module);
    // The slot holds an empty pointer by now, so removing it destroys nothing; the object dies
    // when the local owner goes out of scope, after ShutdownModule.
    LoadedModules.RemoveAt(Index);
    UE_LOG(LogModuleManager, Verbose, TEXT("Shutting down module '%s'"), *InModuleName.ToString());
    Module->ShutdownModule();
    return true;
}

// Works from a list of names, newest first, because a callback may unload other modules and shift
// the indices. All the callbacks run before the first module stops. Modules that decline automatic
// shutdown stay loaded.
void FModuleManager::ShutdownModules()
{
    TArray<FName> Stopping;
    for (int32 Index = LoadedModules.Num() - 1; Index >= 0; --Index)
    {
        if (LoadedModules[Index].Module->SupportsAutomaticShutdown())
        {
            Stopping.Add(LoadedModules[Index].Name);
        }
    }
    for (const FName& Name : Stopping)
    {
        // Null when an earlier callback has already unloaded this module.
        if (IModuleInterface* const Module = GetModule(Name))
        {
            Module->PreUnloadCallback();
        }
    }
    for (const FName& Name : Stopping)
    {
        UnloadModule(Name);
    }
}

TArray<FName> FModuleManager::GetLoadedModuleNames() const
{
    TArray<FName> Names;
    for (const FLoadedModule& Loaded : LoadedModules)
    {
        Names.Add(Loaded.Name);
    }
    return Names;
}

// An empty string brings back the defaults in GetModuleDirectory.
void FModuleManager::SetModuleDirectory(const FString& InDirectory)
{
    ModuleDirectory = InDirectory;
}

// The folder that was set wins, then a non-empty environment variable, then the folder of the core
// library. It is worked out on each call, so a change applies to the next library opened.
FString FModuleManager::GetModuleDirectory() const
{
    if (!ModuleDirectory.IsEmpty())
    {
        return ModuleDirectory;
    }
    const char* const FromEnvironment = std::getenv("KESTROVA_BINARIES");
    if (FromEnvironment != nullptr && FromEnvironment[0] != '\0')
    {
        return FString::FromUtf8(FromEnvironment);
    }
    return FString::FromUtf8(FModuleLibrary::GetCoreDirectory());
}

// Stores the factory without calling it. For a repeated name the first factory stays, so
// FindFactory has one answer per name.
void FModuleManager::RegisterModule(const FName InModuleName, FModuleFactory InFactory)
{
    if (FindFactory(InModuleName) != nullptr)
    {
        UE_LOG(LogModuleManager, Warning, TEXT("Module '%s' is registered twice; the first registration stays"),
               *InModuleName.ToString());
        return;
    }
    RegisteredModules.Add(FRegisteredModule{InModuleName, InFactory});
}

IModuleInterface& FModuleManager::CheckedModule(IModuleInterface* InModule, const FName InModuleName)
{
    checkf(InModule != nullptr, TEXT("Module '%s' is required but not loaded"), *InModuleName.ToString());
    return *InModule;
}

FModuleFactory FModuleManager::FindFactory(const FName InModuleName) const
{
    for (const FRegisteredModule& Registered : RegisteredModules)
    {
        if (Registered.Name == InModuleName)
        {
            return Registered.Factory;
        }
    }
    return nullptr;
}

// True means that a factory for the name is now registered, which LoadModule relies on when it
// calls the result of FindFactory unchecked.
bool FModuleManager::LoadModuleLibrary(const FName InModuleName)
{
    const FString Name = InModuleName.ToString();
    if (!IsValidModuleName(Name))
    {
        UE_LOG(LogModuleManager, Error, TEXT("Unable to load module '%s': not a module name"), *Name);
        return false;
    }
    // A module called Foo is looked for as libFoo.so in the module directory.
    const FString Path = GetModuleDirectory() / FString::Printf(TEXT("lib%s.so"), *Name);
    std::string Reason;
    if (!FModuleLibrary::Open(Path.ToUtf8(), Reason))
    {
        // The loader's reason names the file.
        UE_LOG(LogModuleManager, Error, TEXT("Unable to load module '%s': %hs"), *Name, Reason.c_str());
        return false;
    }
    // Opening the file is not enough: its registrants must have used this very name. On a mismatch
    // the load fails, though the library stays mapped.
    if (FindFactory(InModuleName) == nullptr)
    {
        UE_LOG(LogModuleManager, Error,
               TEXT("Unable to load module '%s': library '%s' registers no module of that name"), *Name, *Path);
        return false;
    }
    return true;
}

// The index holds only until LoadedModules next changes.
int32 FModuleManager::FindLoaded(const FName InModuleName) const
{
    for (int32 Index = 0; Index < LoadedModules.Num(); ++Index)
    {
        if (LoadedModules[Index].Name == InModuleName)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}
