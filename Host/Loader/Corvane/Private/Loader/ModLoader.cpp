/*
 * Holds the content of the loaded mods for the whole process, and forwards lookups to the module
 * managers of a given game instance or world. Loading only records the content and registers its
 * configuration defaults; the managers create the objects when they read the list, at
 * game-instance initialisation and at a world's begin play. Loading a mod therefore adds nothing
 * to a world that is already playing.
 */
#include "Loader/ModLoader.h"

#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Loader/GameInstanceModuleManager.h"
#include "Loader/GameWorldModuleManager.h"

FModLoader& FModLoader::Get()
{
    static FModLoader Loader;
    return Loader;
}

bool FModLoader::LoadModContent(const FModContent& Content)
{
    // Registered first, so refused defaults leave the mod list unchanged. Empty defaults skip
    // registration and do not fail the load.
    if (!Content.ConfigurationDefaults.IsEmpty() &&
        !FModConfigurationRegistry::Get().RegisterConfiguration(FConfigId(Content.ModReference, FString()),
                                                                Content.ConfigurationDefaults))
    {
        return false;
    }
    const int32 Existing = Mods.IndexOfByPredicate(
        [&Content](const FModContent& Mod) { return Mod.ModReference == Content.ModReference; });
    if (Existing == INDEX_NONE)
    {
        Mods.Add(Content);
    }
    else
    {
        // Replacing in place keeps the mod's position, and with it the order in which modules are
        // created and started.
        Mods[Existing] = Content;
    }
    return true;
}

void FModLoader::UnloadWorld(UWorld* World)
{
    if (UGameWorldModuleManager* WorldModules = UWorld::GetSubsystem<UGameWorldModuleManager>(World))
    {
        WorldModules->Unload();
    }
}

UGameInstanceModule* FModLoader::FindGameInstanceModule(const UGameInstance* GameInstance,
                                                        const FString& ModReference) const
{
    const UGameInstanceModuleManager* InstanceModules =
        UGameInstance::GetSubsystem<UGameInstanceModuleManager>(GameInstance);
    // A missing manager gives null, just like a mod without a module.
    return InstanceModules ? InstanceModules->FindModule(ModReference) : nullptr;
}

UGameWorldModule* FModLoader::FindGameWorldModule(const UWorld* World, const FString& ModReference) const
{
    const UGameWorldModuleManager* WorldModules = UWorld::GetSubsystem<UGameWorldModuleManager>(World);
    return WorldModules ? WorldModules->FindModule(ModReference) : nullptr;
}

TArray<AModSubsystem*> FModLoader::GetModSubsystems(const UWorld* World) const
{
    const UGameWorldModuleManager* WorldModules = UWorld::GetSubsystem<UGameWorldModuleManager>(World);
    return WorldModules ? WorldModules->GetModSubsystems() : TArray<AModSubsystem*>();
}

void FModLoader::ResetForTests()
{
    Mods.Empty();
}
