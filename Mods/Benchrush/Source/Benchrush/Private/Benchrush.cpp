/*
 * Hooks three workbench functions when the module starts. Setting a recipe or user first clears
 * the bench's count and then goes on to the game's function, while the production tick is
 * cancelled and handed to FBenchrushCraftingTick.
 */
#include "Benchrush.h"

#include "BenchrushCraftingTick.h"
#include "BenchrushProducedCounts.h"
#include "Crafting/KSWorkBench.h"
#include "Modules/ModuleManager.h"
#include "Patching/HookMacros.h"

DEFINE_LOG_CATEGORY(LogBenchrush);

void FBenchrushModule::StartupModule()
{
    const UKSWorkBench* const WorkBenchDefaults = GetMutableDefault<UKSWorkBench>();
    // Nothing is compared here, so setting the same recipe again also clears the count.
    HOOK_OF(UKSWorkBench::SetRecipe)::AddBefore(
        WorkBenchDefaults,
        [](auto& /*Scope*/, UKSWorkBench* Bench, TSubclassOf<UKSRecipe>) { FBenchrushProducedCounts::Reset(Bench); });
    HOOK_OF(UKSWorkBench::SetWorkBenchUser)::AddBefore(
        WorkBenchDefaults,
        [](auto& /*Scope*/, UKSWorkBench* Bench, AKSCharacterPlayer*) { FBenchrushProducedCounts::Reset(Bench); });
    HOOK_OF(UKSWorkBench::TickProducing)::AddBefore(WorkBenchDefaults,
                                                    [](auto& Scope, UKSWorkBench* Bench, float DeltaTime) {
                                                        // Without this the game's own tick would run as
                                                        // well.
                                                        Scope.Cancel();
                                                        FBenchrushCraftingTick::Run(Bench, DeltaTime);
                                                    });
}

IMPLEMENT_GAME_MODULE(FBenchrushModule, Benchrush)
