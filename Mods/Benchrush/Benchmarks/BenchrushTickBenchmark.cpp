// The mod's crafting tick through its hook, filling its configuration on every tick, against the game's own tick
// of the same benches.

#include "Buildables/KSBuildable.h"
#include "Crafting/KSRecipe.h"
#include "Crafting/KSWorkBench.h"
#include "Inventory/KSInventoryComponent.h"
#include "Inventory/KSItemDescriptor.h"
#include "KestrovaTestSession.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerState.h"
#include "UObject/ScriptClass.h"

#include <benchmark/benchmark.h>

namespace
{
    // One timed iteration ticks all of these benches once, so the reported item rate divides by
    // bench and not by round.
    constexpr int32 NumBenches = 100;
    constexpr float TickSeconds = 1.f / 60.f;

    // With these values the multiplier reaches its cap after ten items in a row (10 * 0.1 + 1 =
    // 2), and a limit of 0 lets a tick finish every whole item it has.
    FModContent BenchrushContent()
    {
        FModContent Content;
        Content.ModReference = TEXT("Benchrush");
        Content.ConfigurationDefaults = TEXT(R"({"SpeedMultiplier": 0.1, "MaxSpeedMultiplier": 2.0,
                                                 "LimitPerTick": 0, "MaxVfxSparkCount": 8})");
        return Content;
    }

    UClass* Ore()
    {
        static UClass* const Class =
            CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Ore"), CreatePackage(TEXT("/Game/Bench")));
        return Class;
    }

    // One ore makes one item in half a second.
    UClass* Recipe()
    {
        static UClass* const Class = [] {
            UClass* const Recipe =
                CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Ore"), CreatePackage(TEXT("/Game/Bench")));
            // Benches take a recipe as a class, so its values have to be set on the class's
            // default object; no recipe instance is ever made here.
            UKSRecipe* const Defaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
            Defaults->Ingredients = {FItemAmount(Ore(), 1)};
            Defaults->ManualManufacturingDuration = 0.5f;
            return Recipe;
        }();
        return Class;
    }

    // Every bench has its own user, with ore for far more items than any run makes.
    TArray<UKSWorkBench*> MakeBenches(const FKestrovaTestSession& Session)
    {
        TArray<UKSWorkBench*> Benches;
        for (int32 Index = 0; Index < NumBenches; ++Index)
        {
            AKSCharacterPlayer* const User = Session.Spawn<AKSCharacterPlayer>();
            User->SetPlayerState(Session.Spawn<AKSPlayerState>());
            // The amount is close to the top of int32 (2147483647), so a larger one could overflow
            // the stack's count.
            User->GetInventory()->AddItems(FItemAmount(Ore(), 2000000000));
            UKSWorkBench* const Bench = NewObject<UKSWorkBench>(Session.Spawn<AKSBuildable>());
            Bench->RegisterComponent();
            Bench->SetRecipe(Recipe());
            Bench->SetWorkBenchUser(User);
            Benches.Add(Bench);
        }
        return Benches;
    }

    // Items processed are bench ticks, not crafted items. At 1/60 s a tick and 0.5 s an item, a
    // bench finishes one about every 30 ticks at multiplier 1, so the cost of crafting is spread
    // over many ticks that only add progress.
    void TickBenches(benchmark::State& State, const TArray<UKSWorkBench*>& Benches)
    {
        for (auto _ : State)
        {
            for (UKSWorkBench* Bench : Benches)
            {
                Bench->TickProducing(TickSeconds);
            }
        }
        State.SetItemsProcessed(State.iterations() * NumBenches);
    }

    void BM_BenchrushTickThroughHook(benchmark::State& State)
    {
        // Session and benches are built before the timed loop starts, and the session stays alive
        // until the loop has ended.
        FKestrovaTestSession Session({TEXT("Benchrush")}, {BenchrushContent()});
        TickBenches(State, MakeBenches(Session));
    }

    // Where the time goes: the same tick with no configuration to fill.
    void BM_BenchrushTickThroughHookWithoutConfiguration(benchmark::State& State)
    {
        // The record stays all zero, which gives multiplier 1 and no limit per tick.
        FKestrovaTestSession Session({TEXT("Benchrush")});
        TickBenches(State, MakeBenches(Session));
    }

    // The costliest tick there is: a production time of zero on a recipe that uses nothing, with no limit, so
    // only the bound on one tick's items ends it.
    void BM_BenchrushBoundedTick(benchmark::State& State)
    {
        FKestrovaTestSession Session({TEXT("Benchrush")});
        static UClass* const FreeRecipe =
            CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Free"), CreatePackage(TEXT("/Game/Bench")));
        AKSCharacterPlayer* const User = Session.Spawn<AKSCharacterPlayer>();
        User->SetPlayerState(Session.Spawn<AKSPlayerState>());
        UKSWorkBench* const Bench = NewObject<UKSWorkBench>(Session.Spawn<AKSBuildable>());
        Bench->RegisterComponent();
        Bench->SetRecipe(FreeRecipe);
        Bench->SetWorkBenchUser(User);
        for (auto _ : State)
        {
            Bench->ProductionDuration = 0.f;
            Bench->TickProducing(TickSeconds);
        }
    }

    void BM_GameTick(benchmark::State& State)
    {
        // No mod is named, so TickProducing runs without the mod's hook.
        FKestrovaTestSession Session;
        TickBenches(State, MakeBenches(Session));
    }
}

BENCHMARK(BM_BenchrushTickThroughHook);
BENCHMARK(BM_BenchrushTickThroughHookWithoutConfiguration);
BENCHMARK(BM_BenchrushBoundedTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameTick);
