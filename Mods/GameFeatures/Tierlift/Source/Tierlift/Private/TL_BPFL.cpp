/*
 * Gives Blueprint scripts static functions that repeat parts of a building's start-up: its
 * begin-play, production cycle time, battery set-up or power production. The begin-play functions
 * differ only in the type they accept and share RunBeginPlay. The library keeps no state, so each
 * call works only on the object it is given.
 */
#include "TL_BPFL.h"

#include "Buildables/KSBuildableGeneratorFuel.h"
#include "Buildables/KSBuildablePowerStorage.h"
#include "Buildables/KSBuildableResourceExtractor.h"
#include "Power/KSBatteryInfo.h"
#include "Power/KSPowerInfoComponent.h"

void UTL_BPFL::CalculateProductionCycleTime(AKSBuildableResourceExtractor* extractor)
{
    if (extractor != nullptr)
    {
        extractor->CalculateProductionCycleTime();
    }
}

void UTL_BPFL::FactoryBeginPlay(AKSBuildableFactory* factory)
{
    RunBeginPlay(factory);
}

void UTL_BPFL::FuelGenBeginPlay(AKSBuildableGeneratorFuel* fuelGen)
{
    RunBeginPlay(fuelGen);
}

void UTL_BPFL::PowerStorageBeginPlay(AKSBuildablePowerStorage* powerStorage)
{
    RunBeginPlay(powerStorage);
}

void UTL_BPFL::PowerStorageRestart(AKSBuildablePowerStorage* powerStorage)
{
    UKSPowerInfoComponent* const PowerInfo = powerStorage != nullptr ? powerStorage->GetPowerInfo() : nullptr;
    if (PowerInfo == nullptr)
    {
        return;
    }
    // Runs before GetBatteryInfo below, so that the battery written to is the one in place after
    // the rebuild.
    PowerInfo->InitializeBatteryInfo(powerStorage->PowerStoreCapacity, powerStorage->PowerInputCapacity);
    // Unwired, the storage has no circuit to hand its energy to.
    if (powerStorage->PowerConnection == nullptr)
    {
        return;
    }
    UKSBatteryInfo* const BatteryInfo = PowerInfo->GetBatteryInfo();
    // With a capacity of 100, a store of 150 drops to 100 and one of 40 stays. An unwired storage
    // returned above and keeps its value.
    powerStorage->PowerStore = FMath::Min(powerStorage->PowerStoreCapacity, powerStorage->PowerStore);
    if (BatteryInfo != nullptr)
    {
        BatteryInfo->PowerStore = powerStorage->PowerStore;
        BatteryInfo->bPowerStoreOverridden = true;
    }
    // Comes after the clamp, so the indicator level is worked out with the corrected store in
    // place.
    powerStorage->UpdatePropertiesOnGameThread(EBatteryStatus(0), powerStorage->CalculateIndicatorLevel());
}

void UTL_BPFL::StartPowerProduction(AKSBuildableGenerator* generator)
{
    if (generator == nullptr)
    {
        return;
    }
    const AKSBuildableGeneratorFuel* const FuelGenerator = Cast<AKSBuildableGeneratorFuel>(generator);
    // Other generators give null in the cast and skip the fuel check.
    if (FuelGenerator != nullptr && !FuelGenerator->HasFuel())
    {
        return;
    }
    generator->StartProducing();
}

UObject* UTL_BPFL::GetCDOQuiet(UClass* Class)
{
    return Class != nullptr ? Class->GetDefaultObject(true) : nullptr;
}

void UTL_BPFL::RunBeginPlay(AKSBuildableFactory* Building)
{
    if (Building != nullptr)
    {
        // Does not ask whether the building has already begun play, so everything its begin-play
        // does happens again on each call, hooks included.
        Building->BeginPlay();
    }
}
