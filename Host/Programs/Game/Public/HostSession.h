#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogHost, Log, All);

class UGameInstance;
class UWorld;

// One run of the game process: the engine starts, modules start, a game instance plays a standalone world, the
// loop ticks, and it all stops again. The loader's life-cycle and scripted content join here as the host grows.
class FHostSession
{
public:
    // Starts the engine, then loads the modules in order and stops at the first that fails, which is logged;
    // the modules loaded before it stay loaded until Shutdown. Once they all loaded, the game instance and its
    // world are made and the world begins play.
    bool Startup(const TArray<FName>& InModuleNames);

    // The host tick (UEngine::Tick): the game thread's tasks, then the world.
    void Tick(float InDeltaSeconds);

    // Tears the world and the engine down, then stops every loaded module, last loaded first.
    void Shutdown();

    UGameInstance* GetGameInstance() const
    {
        return GameInstance;
    }
    UWorld* GetWorld() const
    {
        return World;
    }

private:
    int32 TickCount = 0;
    UGameInstance* GameInstance = nullptr;
    UWorld* World = nullptr;
};
