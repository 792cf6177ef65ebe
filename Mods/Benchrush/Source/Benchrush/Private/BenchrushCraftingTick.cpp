#include "BenchrushCraftingTick.h"

#include "BenchrushProducedCounts.h"
#include "BRX_BenchrushConfigStruct.h"
#include "BRXBPLib.h"
#include "Configuration/ConfigManager.h"
#include "Crafting/KSWorkBench.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerState.h"

namespace
{
    constexpr int32 NoLimit = 2147483647;
}

void FBenchrushCraftingTick::Run(UKSWorkBench* Bench, float DeltaTime)
{
    const FBRX_BenchrushConfigStruct Config = ReadConfiguration(Bench);
    const float Multiplier = UBRXBPLib::GetCurrentProductionMultiplier(
        int32(FBenchrushProducedCounts::Get(Bench)), Config.SpeedMultiplier, Config.MaxSpeedMultiplier);

    // A gain beyond counting (a production time of zero or too short, a multiplier beyond single precision)
    // completes what the tick allows; one that is no number (0/0, infinity times zero) makes no progress, and a
    // progress that is no number any more starts again.
    const float Gain = DeltaTime / Bench->ProductionDuration * Bench->SpeedFactor * Multiplier;
    if (FMath::IsNaN(Gain))
    {
        return;
    }
    const float Progress = Bench->CurrentProgress + Gain;
    if (FMath::IsNaN(Progress))
    {
        Bench->CurrentProgress = 0.f;
        return;
    }
    Bench->CurrentProgress = Progress;
    if (Progress < 1.f)
    {
        return;
    }

    UKSInventoryComponent* const Inventory = Bench->GetProductionInventory();
    if (Inventory == nullptr)
    {
        return;
    }

    const TSubclassOf<UKSRecipe> Recipe = Bench->GetRecipe();
    const int32 MaxItems = FMath::Min(GetItemLimit(Config.LimitPerTick), GetWholeItems(Progress));
    int32 NumMade = 0;
    while (NumMade < MaxItems && Bench->CanProduce(Recipe, Inventory))
    {
        Bench->CraftComplete();
        ++NumMade;
    }
    FBenchrushProducedCounts::Add(Bench, NumMade);

    AKSCharacterPlayer* const User = Bench->GetWorkBenchUser();
    AKSPlayerState* const PlayerState = User != nullptr ? User->GetPlayerState<AKSPlayerState>() : nullptr;
    if (PlayerState != nullptr)
    {
        PlayerState->Client_OnRecipeConstructed(Recipe, NumMade);
    }

    Bench->SpeedFactor = FMath::Pow(Bench->SpeedBase, float(Bench->SpeedExponent));
    Bench->CurrentProgress = 0.f;
}

FBRX_BenchrushConfigStruct FBenchrushCraftingTick::ReadConfiguration(const UKSWorkBench* Bench)
{
    FBRX_BenchrushConfigStruct Config;
    UWorld* World = Bench->GetWorld();
    if (World == nullptr && GEngine != nullptr)
    {
        World = GEngine->GetWorldFromContextObject(Bench, EGetWorldErrorMode::ReturnNull);
    }
    const UGameInstance* const GameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
    UConfigManager* const ConfigManager = UGameInstance::GetSubsystem<UConfigManager>(GameInstance);
    if (ConfigManager != nullptr)
    {
        ConfigManager->FillConfigurationStruct(FConfigId(TEXT("Benchrush"), TEXT("")),
                                               FDynamicStructInfo{FBRX_BenchrushConfigStruct::StaticStruct(), &Config});
    }
    return Config;
}

int32 FBenchrushCraftingTick::GetItemLimit(int32 LimitPerTick)
{
    if (LimitPerTick == 0)
    {
        return NoLimit;
    }
    return FMath::Max(LimitPerTick, 0);
}

int32 FBenchrushCraftingTick::GetWholeItems(float Progress)
{
    return Progress >= float(MaxItemsPerTick) ? MaxItemsPerTick : int32(Progress);
}
