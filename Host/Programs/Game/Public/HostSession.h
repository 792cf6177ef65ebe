#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogHost, Log, All);

// One run of the game process: modules start, the loop ticks, modules stop. The world, the loader's
// life-cycle and scripted content join here as the host grows.
class FHostSession
{
public:
    // Loads the modules in order and stops at the first that fails, which is logged; the modules loaded
    // before it stay loaded until Shutdown.
    bool Startup(const TArray<FName>& InModuleNames);

    void Tick(float InDeltaSeconds);

    // Stops every loaded module, last loaded first.
    void Shutdown();

private:
    int32 TickCount = 0;
};
