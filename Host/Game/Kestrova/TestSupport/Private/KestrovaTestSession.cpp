/*
 * Sets up and tears down the process-wide state that one test needs. The constructor first clears
 * what an earlier test may have left, then gives the loader its content, loads the modules and
 * only then starts the engine and the world. The destructor shuts the modules down while the
 * engine is still running, stops the engine and clears the same state again. Both ends share one
 * reset function, so a new process-wide registry has to be added in that one place.
 */
#include "KestrovaTestSession.h"

#include "Async/TaskGraphInterfaces.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Loader/ModLoader.h"
#include "Modules/ModuleManager.h"
#include "Patching/NativeHookManager.h"
#include "SessionSettings/SessionSettingsManager.h"
#include "UObject/GarbageCollection.h"

FKestrovaTestSession::FKestrovaTestSession(const TArray<FName>& ModuleNames, const TArray<FModContent>& Mods,
                                           ENetMode NetMode)
{
    ResetProcessState();
    for (const FModContent& Content : Mods)
    {
        // verifyf evaluates its expression even in builds that drop checks, so the load itself is
        // not lost there.
        verifyf(FModLoader::Get().LoadModContent(Content), TEXT("content of %s refused"), *Content.ModReference);
    }
    for (const FName& ModuleName : ModuleNames)
    {
        verifyf(FModuleManager::Get().LoadModule(ModuleName) != nullptr, TEXT("module %s did not load"),
                *ModuleName.ToString());
    }
    UEngine* const Engine = UEngine::StartEngine();
    GameInstance = Engine->CreateGameInstance();
    World = UWorld::CreateWorld(GameInstance, NetMode);
    World->BeginPlay();
}

FKestrovaTestSession::~FKestrovaTestSession()
{
    FModuleManager::Get().ShutdownModules();
    UEngine::StopEngine();
    ResetProcessState();
    // Garbage is collected last, when the engine and the registries have already been torn down.
    CollectGarbage();
}

void FKestrovaTestSession::Tick(float DeltaSeconds)
{
    GEngine->Tick(DeltaSeconds);
}

void FKestrovaTestSession::ResetProcessState()
{
    // Hooks outlive their modules in the game; a test's hooks must not outlive the test.
    FNativeHookManagerInternal::ResetForTests();
    FModLoader::Get().ResetForTests();
    FModConfigurationRegistry::Get().ResetForTests();
    USessionSettingsManager::ResetInitialOptionValuesForTests();
    FGameThreadTaskQueue::ResetForTests();
}
