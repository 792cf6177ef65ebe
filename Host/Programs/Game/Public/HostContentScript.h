#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"

class UWorld;

DECLARE_LOG_CATEGORY_EXTERN(LogHostContent, Log, All);

// Stands in for one mod's content assets in the host program's session: it tells the loader what the content
// holds once the mod's module has loaded, then places and drives the game's objects as the content's scripts
// and a player would, and logs what the module made of it.
class IHostContentScript
{
public:
    virtual ~IHostContentScript() = default;

    // After the modules loaded, before the game instance is made.
    virtual void OnModulesLoaded() {}

    // Once the world has begun play.
    virtual void OnWorldBegunPlay(UWorld& /*World*/) {}

    // After each host tick; the first tick is number 1.
    virtual void OnTick(UWorld& /*World*/, int32 /*TickNumber*/) {}
};

// The scripts of the modules that are loaded.
TArray<TUniquePtr<IHostContentScript>> MakeHostContentScripts();
