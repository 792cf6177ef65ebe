/*
 * Brings up one run of the engine, drives it tick by tick and takes it down again. Startup makes
 * the content scripts from the modules loaded by then, and the same array is walked at each later
 * stage: before the configuration, after BeginPlay and after each engine tick. Shutdown also
 * serves a Startup that returned early, when World is still null and no script has been made.
 */
#include "HostSession.h"

#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Loader/ModLoader.h"
#include "Modules/ModuleManager.h"
#include "SessionSettings/SessionSettingsManager.h"

DEFINE_LOG_CATEGORY(LogHost);

namespace
{
    bool LoadModule(const FName& ModuleName)
    {
        if (FModuleManager::Get().LoadModule(ModuleName) == nullptr)
        {
            UE_LOG(LogHost, Error, TEXT("Module '%s' could not be loaded"), *ModuleName.ToString());
            return false;
        }
        return true;
    }
}

bool FHostSession::Startup(const FHostOptions& InOptions)
{
    // Modules find GEngine and the loader at start, as they do in the game.
    UEngine* Engine = UEngine::StartEngine();
    if (!LoadModule(FName(TEXT("Corvane"))))
    {
        return false;
    }
    for (const FName& ModuleName : InOptions.ModuleNames)
    {
        if (!LoadModule(ModuleName))
        {
            return false;
        }
    }
    ContentScripts = MakeHostContentScripts();
    for (const TUniquePtr<IHostContentScript>& Script : ContentScripts)
    {
        Script->OnModulesLoaded();
    }
    if (!InOptions.ConfigFile.IsEmpty())
    {
        FModConfigurationRegistry::Get().LoadUserConfigurationFile(InOptions.ConfigFile);
    }
    // These are initial values, so they are set before the world exists; a key given twice is set
    // twice, in the order given.
    for (const TPair<FString, FVariant>& Setting : InOptions.SessionSettings)
    {
        USessionSettingsManager::SetInitialOptionValue(Setting.Key, Setting.Value);
    }
    GameInstance = Engine->CreateGameInstance();
    World = UWorld::CreateWorld(GameInstance, NM_Standalone);
    World->BeginPlay();
    for (const TUniquePtr<IHostContentScript>& Script : ContentScripts)
    {
        Script->OnWorldBegunPlay(*World);
    }
    return true;
}

void FHostSession::Tick(float InDeltaSeconds)
{
    ++TickCount;
    UE_LOG(LogHost, Verbose, TEXT("Tick %d (%.4f s)"), TickCount, InDeltaSeconds);
    // Needs a Startup that returned true: neither GEngine nor World is checked here.
    GEngine->Tick(InDeltaSeconds);
    for (const TUniquePtr<IHostContentScript>& Script : ContentScripts)
    {
        Script->OnTick(*World, TickCount);
    }
}

void FHostSession::Shutdown()
{
    UE_LOG(LogHost, Display, TEXT("Session ends after %d ticks"), TickCount);
    // Scripts hold the world's objects.
    ContentScripts.Reset();
    // The mods' world modules go while the world's actors are still there, as they do when a game world closes.
    if (World != nullptr)
    {
        FModLoader::Get().UnloadWorld(World);
    }
    UEngine::StopEngine();
    World = nullptr;
    GameInstance = nullptr;
    // Modules go last, because unloading the world and stopping the engine may still run code that
    // lives in them.
    FModuleManager::Get().ShutdownModules();
}
