/*
 * Creates a module object for each loaded mod that names a game-instance module class, and takes
 * the modules through their start phases. Construction reaches all modules before initialization
 * begins, and the last phase waits for PostInitialize. The list of loaded mods is read once, in
 * Initialize, so a mod loaded later gets no module in this game instance.
 */
#include "Loader/GameInstanceModuleManager.h"

#include "Configuration/ConfigManager.h"
#include "Engine/GameInstance.h"
#include "Loader/ModLoader.h"
#include "LoaderLog.h"
#include "Module/GameInstanceModule.h"
#include "Network/ModNetworkHandler.h"

void UGameInstanceModuleManager::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // Modules read their configuration as early as their first phase.
    Collection.InitializeDependency<UConfigManager>();

    UGameInstance* GameInstance = GetGameInstance();
    for (const FModContent& Mod : FModLoader::Get().GetLoadedMods())
    {
        if (!Mod.GameInstanceModuleClass)
        {
            continue;
        }
        UGameInstanceModule* Module = NewObject<UGameInstanceModule>(GameInstance, Mod.GameInstanceModuleClass.Get());
        if (!Module)
        {
            UE_LOG(LogModLoader, Error, TEXT("Cannot create the game-instance module of '%s' from %s"),
                   *Mod.ModReference, *Mod.GameInstanceModuleClass->GetName());
            continue;
        }
        Modules.Add(Module);
        // Added together with the module, so an index found in one array is valid in the other, as
        // FindModule needs.
        ModReferences.Add(Mod.ModReference);
    }
    Dispatch(ELifecyclePhase::CONSTRUCTION);
    Dispatch(ELifecyclePhase::INITIALIZATION);
}

void UGameInstanceModuleManager::PostInitialize()
{
    if (bPostInitialized)
    {
        return;
    }
    // Set before dispatching, so a module that leads back here does not start the phase again.
    bPostInitialized = true;
    Dispatch(ELifecyclePhase::POST_INITIALIZATION);
}

UGameInstanceModule* UGameInstanceModuleManager::FindModule(const FString& ModReference) const
{
    const int32 Index = ModReferences.IndexOfByKey(ModReference);
    return Index == INDEX_NONE ? nullptr : Modules[Index].Get();
}

void UGameInstanceModuleManager::Dispatch(ELifecyclePhase Phase)
{
    // Message types that modules register during a phase are filed under this game instance.
    UModNetworkHandler::FScopedSide Side(GetGameInstance());
    for (UGameInstanceModule* Module : Modules)
    {
        Module->DispatchLifecycleEvent(Phase);
    }
}
