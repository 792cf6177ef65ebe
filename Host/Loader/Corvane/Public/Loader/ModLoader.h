#pragma once

// Host API: the mods the loader knows and the order in which it starts them.
//
// For every game instance, when it initialises, the loader creates each mod's game-instance module (outer: the
// game instance) and dispatches CONSTRUCTION, then INITIALIZATION, to all of them in the order the mods were
// loaded. When the game instance's world begins play the loader dispatches POST_INITIALIZATION to them (once
// per game instance, so the modules find their world), then creates each mod's world module (outer: the world)
// and dispatches the three phases, each to all world modules before the next, and last spawns the mod
// subsystems that the world's role calls for and calls Init on each. When the world goes away, before its
// actors end play, the world modules are destroyed (their BeginDestroy runs) and the mod subsystems with them.
// A mod loaded after a game instance or world started joins only the ones that start later.

#include "CoreMinimal.h"
#include "Loader/ModContent.h"

class AModSubsystem;
class UGameInstance;
class UGameInstanceModule;
class UGameWorldModule;
class UWorld;

class CORVANE_API FModLoader
{
public:
    static FModLoader& Get();

    // Replaces a mod of the same reference. Registers the mod's configuration defaults, if it has any; false
    // (and the mod not loaded) when they are rejected.
    bool LoadModContent(const FModContent& Content);
    const TArray<FModContent>& GetLoadedMods() const
    {
        return Mods;
    }

    // Runs the world's unload step ahead of the world's teardown; the world's teardown runs it otherwise.
    void UnloadWorld(UWorld* World);

    UGameInstanceModule* FindGameInstanceModule(const UGameInstance* GameInstance, const FString& ModReference) const;
    UGameWorldModule* FindGameWorldModule(const UWorld* World, const FString& ModReference) const;
    TArray<AModSubsystem*> GetModSubsystems(const UWorld* World) const;

    void ResetForTests();

private:
    TArray<FModContent> Mods;
};
