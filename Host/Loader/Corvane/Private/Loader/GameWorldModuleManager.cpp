/*
 * Gives a world its mod objects when play begins and takes them away when the world is torn down.
 * At begin play the game-instance modules are brought through their last phase, then the world
 * modules are created and run through their phases, and only then are the mod subsystems spawned
 * and initialised. Removal can start from the teardown delegate, from Deinitialize or from an
 * outside call to Unload, and a flag lets only the first one act.
 */
#include "Loader/GameWorldModuleManager.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Loader/GameInstanceModuleManager.h"
#include "Loader/ModLoader.h"
#include "LoaderLog.h"
#include "Module/GameWorldModule.h"
#include "Network/ModNetworkHandler.h"
#include "Subsystem/ModSubsystem.h"

namespace
{
    // A listen server is neither a client nor a dedicated server, so it passes both tests, as does
    // a standalone game. Policies without a case of their own spawn everywhere.
    bool ShouldSpawn(ESubsystemReplicationPolicy Policy, ENetMode NetMode)
    {
        switch (Policy)
        {
        case ESubsystemReplicationPolicy::SpawnOnServer:
            return NetMode != NM_Client;
        case ESubsystemReplicationPolicy::SpawnOnClient:
            return NetMode != NM_DedicatedServer;
        default:
            return true;
        }
    }

    // CreateModules dispatches in array order, so reordering these changes how modules start.
    const ELifecyclePhase Phases[] = {ELifecyclePhase::CONSTRUCTION, ELifecyclePhase::INITIALIZATION,
                                      ELifecyclePhase::POST_INITIALIZATION};
}

void UGameWorldModuleManager::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    TearDownHandle =
        FWorldDelegates::OnWorldBeginTearDown.AddUObject(this, &UGameWorldModuleManager::OnWorldBeginTearDown);
}

void UGameWorldModuleManager::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    UGameInstance* GameInstance = InWorld.GetGameInstance();
    if (UGameInstanceModuleManager* InstanceModules =
            UGameInstance::GetSubsystem<UGameInstanceModuleManager>(GameInstance))
    {
        // Comes before CreateModules, so world modules start when the game-instance modules have
        // been through their last phase.
        InstanceModules->PostInitialize();
    }
    // Held across both calls below, so message types registered by a world module or by a
    // subsystem's Init are filed under this game instance.
    UModNetworkHandler::FScopedSide Side(GameInstance);
    CreateModules();
    SpawnModSubsystems();
}

void UGameWorldModuleManager::Deinitialize()
{
    FWorldDelegates::OnWorldBeginTearDown.Remove(TearDownHandle);
    // Covers a world that goes away without the teardown event; after one, this does nothing.
    Unload();
    Super::Deinitialize();
}

void UGameWorldModuleManager::Unload()
{
    if (bUnloaded)
    {
        return;
    }
    // Set before anything is destroyed, so a call that leads back here during the loops returns at
    // once.
    bUnloaded = true;
    UModNetworkHandler::FScopedSide Side(GetWorldRef().GetGameInstance());
    for (UGameWorldModule* Module : Modules)
    {
        Module->MarkAsGarbage();
        Module->ConditionalBeginDestroy();
    }
    Modules.Empty();
    ModReferences.Empty();
    for (AModSubsystem* ModSubsystem : ModSubsystems)
    {
        // An actor may already have been destroyed by other code while still being listed here.
        if (IsValid(ModSubsystem))
        {
            ModSubsystem->Destroy();
        }
    }
    ModSubsystems.Empty();
}

void UGameWorldModuleManager::OnWorldBeginTearDown(UWorld* TearingDownWorld)
{
    // The delegate fires for other worlds too, such as a second world in the same process, and
    // their teardown must leave this one's modules alone.
    if (TearingDownWorld == GetWorld())
    {
        Unload();
    }
}

UGameWorldModule* UGameWorldModuleManager::FindModule(const FString& ModReference) const
{
    const int32 Index = ModReferences.IndexOfByKey(ModReference);
    return Index == INDEX_NONE ? nullptr : Modules[Index].Get();
}

TArray<AModSubsystem*> UGameWorldModuleManager::GetModSubsystems() const
{
    TArray<AModSubsystem*> Result;
    for (AModSubsystem* ModSubsystem : ModSubsystems)
    {
        if (IsValid(ModSubsystem))
        {
            Result.Add(ModSubsystem);
        }
    }
    return Result;
}

void UGameWorldModuleManager::CreateModules()
{
    UWorld& World = GetWorldRef();
    for (const FModContent& Mod : FModLoader::Get().GetLoadedMods())
    {
        if (!Mod.GameWorldModuleClass)
        {
            continue;
        }
        UGameWorldModule* Module = NewObject<UGameWorldModule>(&World, Mod.GameWorldModuleClass.Get());
        if (!Module)
        {
            UE_LOG(LogModLoader, Error, TEXT("Cannot create the world module of '%s' from %s"), *Mod.ModReference,
                   *Mod.GameWorldModuleClass->GetName());
            continue;
        }
        Modules.Add(Module);
        ModReferences.Add(Mod.ModReference);
    }
    // Phases form the outer loop: modules A and B are both constructed before either is
    // initialised. The list is complete by now, so FindModule works for the other modules from the
    // first phase on.
    for (const ELifecyclePhase Phase : Phases)
    {
        for (UGameWorldModule* Module : Modules)
        {
            Module->DispatchLifecycleEvent(Phase);
        }
    }
}

void UGameWorldModuleManager::SpawnModSubsystems()
{
    UWorld& World = GetWorldRef();
    for (const FModContent& Mod : FModLoader::Get().GetLoadedMods())
    {
        for (const TSubclassOf<AModSubsystem>& SubsystemClass : Mod.ModSubsystemClasses)
        {
            // The policy is read from the class default object because no actor exists yet.
            if (!SubsystemClass ||
                !ShouldSpawn(SubsystemClass.GetDefaultObject()->ReplicationPolicy, World.GetNetMode()))
            {
                continue;
            }
            AModSubsystem* ModSubsystem = World.SpawnActor<AModSubsystem>(SubsystemClass.Get());
            if (!ModSubsystem)
            {
                UE_LOG(LogModLoader, Error, TEXT("Cannot spawn the mod subsystem %s of '%s'"),
                       *SubsystemClass->GetName(), *Mod.ModReference);
                continue;
            }
            ModSubsystems.Add(ModSubsystem);
        }
    }
    // All are spawned first, so each Init can find the others.
    for (AModSubsystem* ModSubsystem : ModSubsystems)
    {
        ModSubsystem->Init();
    }
}
