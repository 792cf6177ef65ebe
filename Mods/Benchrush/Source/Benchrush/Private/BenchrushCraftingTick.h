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

    // The most items one tick completes, whatever the progress and the configured limit: all that the bench's
    // count of items in a row can hold. It ends the tick of a gain beyond counting when nothing runs out.
    static constexpr int32 MaxItemsPerTick = 65535;

private:
    // Zero stands for no limit; a negative limit lets nothing complete.
    static int32 GetItemLimit(int32 LimitPerTick);
    // The whole items in the progress, at most MaxItemsPerTick, also where single precision can no longer count
    // them down one by one.
    static int32 GetWholeItems(float Progress);
};
