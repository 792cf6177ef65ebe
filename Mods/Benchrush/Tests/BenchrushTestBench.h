#pragma once

#include "CoreMinimal.h"
#include "KestrovaTestSession.h"
#include "Loader/ModContent.h"

class AKSCharacterPlayer;
class AKSPlayerState;
class UKSWorkBench;

// A crafting bench in a test world, with a user who carries ore; its recipe takes one ore per item.
struct FBenchrushTestBench
{
    // The mod's content: the configuration's keys, all zero by default.
    static FModContent Content();

    // The mod's configuration as the user set it.
    static void Configure(float SpeedMultiplier, float MaxSpeedMultiplier, int32 LimitPerTick);

    explicit FBenchrushTestBench(const FKestrovaTestSession& Session, int32 NumOre = 1000);

    // Content's classes, made once per process.
    static UClass* Ore();
    static UClass* OneOreRecipe();

    // A bench component on a building of its own, without user or recipe.
    static UKSWorkBench* MakeBench(const FKestrovaTestSession& Session);

    int32 GetOre() const;
    // The counts the player state was told of, in order.
    TArray<int32> GetReports() const;

    UKSWorkBench* Bench = nullptr;
    AKSCharacterPlayer* User = nullptr;
    AKSPlayerState* PlayerState = nullptr;
};
