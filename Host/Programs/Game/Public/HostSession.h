#pragma once

#include "CoreMinimal.h"
#include "HostCommandLine.h"
#include "HostContentScript.h"

DECLARE_LOG_CATEGORY_EXTERN(LogHost, Log, All);

class UGameInstance;
class UWorld;

// One run of the game process: the engine starts, the mod loader and the modules start, a game instance plays a
// standalone world (the loader running its mods' life-cycle in both), the loop ticks, and it all stops again.
// The loaded mods' content is scripted (HostContentScript.h): it reaches the loader before the user's
// configuration is read, acts in the world once it plays and after every tick, and goes before the world does.
class FHostSession
{
public:
    // Starts the engine and the mod loader, then loads the modules in order and stops at the first that fails,
    // which is logged; the modules loaded before it stay loaded until Shutdown. Once they all loaded, the user's
    // mod configuration is read (a bad file leaves the mods on their defaults, which the loader logs), the
    // session settings are set, the game instance and its world are made and the world begins play.
    bool Startup(const FHostOptions& InOptions);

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
    TArray<TUniquePtr<IHostContentScript>> ContentScripts;
    UGameInstance* GameInstance = nullptr;
    UWorld* World = nullptr;
};
