#pragma once

#include "CoreMinimal.h"

struct FBRX_BenchrushConfigStruct;
class UKSWorkBench;

// The bench's production tick as the mod runs it in place of the game's: each item made in a row speeds up
// the next, several items may finish in one tick, and progress left after the tick's last item is dropped.
class FBenchrushCraftingTick
{
public:
    static void Run(UKSWorkBench* Bench, float DeltaTime);

    // The mod's configuration as it stands now; all zero without a world, game instance or manager.
    static FBRX_BenchrushConfigStruct ReadConfiguration(const UKSWorkBench* Bench);

private:
    // Zero stands for no limit; a negative limit lets nothing complete.
    static int32 GetItemLimit(int32 LimitPerTick);
    // The whole items in the progress, also where single precision can no longer count them down one by one.
    static int32 GetWholeItems(float Progress);
};
