#include "HostSession.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogHost);

bool FHostSession::Startup(const TArray<FName>& InModuleNames)
{
    // Modules find GEngine at start, as they do in the game.
    UEngine* Engine = UEngine::StartEngine();
    for (const FName& ModuleName : InModuleNames)
    {
        if (FModuleManager::Get().LoadModule(ModuleName) == nullptr)
        {
            UE_LOG(LogHost, Error, TEXT("Module '%s' could not be loaded"), *ModuleName.ToString());
            return false;
        }
    }
    GameInstance = Engine->CreateGameInstance();
    World = UWorld::CreateWorld(GameInstance, NM_Standalone);
    World->BeginPlay();
    return true;
}

void FHostSession::Tick(float InDeltaSeconds)
{
    ++TickCount;
    UE_LOG(LogHost, Verbose, TEXT("Tick %d (%.4f s)"), TickCount, InDeltaSeconds);
    GEngine->Tick(InDeltaSeconds);
}

void FHostSession::Shutdown()
{
    UE_LOG(LogHost, Display, TEXT("Session ends after %d ticks"), TickCount);
    UEngine::StopEngine();
    World = nullptr;
    GameInstance = nullptr;
    FModuleManager::Get().ShutdownModules();
}
